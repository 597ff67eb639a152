// The program start: options, the input file, the fixed order of set-up
// steps, one run of the scanner (or the animation run), and the end.
#include "scrnps/interp/program_start.h"

#include "pc/dos/dos_stream.h"
#include "scrnps/device/animation.h"
#include "scrnps/device/screen.h"
#include "scrnps/graphics/gstate.h"
#include "scrnps/graphics/path_buffer.h"
#include "scrnps/graphics/text.h"
#include "scrnps/interp/operator_table.h"
#include "scrnps/interp/options.h"
#include "scrnps/interp/ps_object.h"
#include "scrnps/interp/scanner.h"

// Returns 1 for a usage or option error, before any set-up step has run, and 0 after a completed
// run; a fatal_error further down ends the program itself and never comes back here.
int scrnps_main(int argc, char** argv) {
    const char* bad_argument = nullptr;
    switch (parse_options(argc, argv, &bad_argument)) {
    case OptionsUsage: print_usage(argc > 0 && argv[0] ? argv[0] : "scrnps"); return 1;
    case OptionsBadOption:
        pc::dos_fprintf(pc::dos_stderr(), "ERROR -- Bad option %s!\a\n", bad_argument);
        return 1;
    case OptionsOk: break;
    }
    pc::DosStream* input = nullptr;
    // With no file name, input stays null and ends in the same "OpenError" as a failed open.
    if (!options.animation_mode) {
        if (options.input_file) input = pc::dos_fopen(options.input_file, "r");
        if (!input) fatal_error("OpenError");
    }
    path_init();
    gstate_init();
    stack_init();
    screen_open();
    text_style_init();
    // Must precede run_file, which executes names as it reads them and looks them up in this
    // table.
    register_operators();
    if (options.animation_mode) {
        animation_run();
    } else {
        run_file(input);
        pc::dos_fclose(input);
        // Waits while the screen is still open; the animation branch has no such wait here.
        wait_for_key();
    }
    screen_close();
    return 0;
}
