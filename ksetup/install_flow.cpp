// The installer's main sequence: the steps run once each, in order, each
// filling fields of install_answers that later steps read.
#include "ksetup/install_flow.h"

#include "ksetup/dialogue.h"
#include "ksetup/display_select.h"
#include "ksetup/dos_path.h"
#include "ksetup/install_answers.h"
#include "ksetup/install_screens.h"
#include "ksetup/install_steps.h"
#include "pc/dos/dos_drives.h"
#include "pc/dos/dos_files.h"
#include "pc/keys/breaks.h"

// Each word is judged by its first character alone, case-sensitively; an
// empty word has none and is refused too.
static void read_options(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const char first = argv[i][0];
        if (first == 'm')
            install_answers.monochrome = true;
        else if (first != 'g')
            fatal_screen("unknown command line option.");
    }
}

// Run from a diskette, the installer moves to the root of the drive that
// will hold the main directory, so that nothing it does later keeps the
// diskette drive as the current one.
static void leave_diskette_drive() {
    const int current = pc::dos_current_drive();
    if (current != 0 && current != 1) return;
    select_path_drive(install_answers.main_dir);
    pc::dos_change_directory("\\");
}

void ksetup_main(int argc, char** argv) {
    install_answers_reset();
    dialogue_start();
    pc::set_break_handler(quit_incomplete);
    read_options(argc, argv);
    set_normal_colours();
    show_title();
    pause_or_quit();
    ask_dos_version();
    ask_installation_kind();
    if (install_answers.from_diskettes) ask_install_drive();
    ask_main_directory();
    leave_diskette_drive();
    if (install_answers.from_diskettes) copy_distribution();
    ask_swap_drive();
    write_start_batch();
    ask_ps_temp_drive();
    select_display();
    select_printer();
    write_host_init();
    configure_kernel();
    pause_or_quit();
    complete_installation();
}
