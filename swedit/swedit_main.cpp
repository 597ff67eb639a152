#include "swedit/swedit_main.h"

#include <vector>

#include "pc/machine.h"
#include "swedit/options.h"
#include "swedit/switch_form.h"
#include "swedit/switches.h"
#include "swedit/target_file.h"
#include "swedit/target_read.h"
#include "swedit/target_write.h"
#include "swedit/window/kvw_scrn.h"
#include "swedit/window/screen.h"
#include "swedit/window/video.h"

static const char* const VERSION = "1.2a";

static void show_version() {
    if (error_exit != 0) return;
    vid_set_cursor(20, 0, 0);
    tty_printf("swedit version %s\n", VERSION);
}

// A damaged window record found here is listed as closing it would, but the
// step goes on to its end and the program then ends with status 1, so the
// files and the other windows are still seen to.
void exit_cleanup() {
    for (target_file& t : targets)
        if (t.fp) target_close(&t);
    bool damaged = false;
    for (target_file& t : targets) {
        if (!t.win) continue;
        if (t.win->sig != KVW_SIGNATURE) {
            // Left as it is: a damaged record is not trusted to be freed.
            scrn_report_invalid(t.win);
            damaged = true;
            continue;
        }
        scrn_close(t.win);
        t.win = nullptr;
    }
    show_version();
    vid_set_cursor(23, 0, 0);
    if (damaged) pc::pc_exit(1);
}

static std::vector<target_file*> target_list() {
    if (other_selected()) return {&targets[OTHER]};
    return {&targets[KELVEXE], &targets[FLICK], &targets[LPTPS]};
}

int swedit_main(int argc, char** argv) {
    pc::pc_at_exit(exit_cleanup);
    swedit_state_reset();
    bell_on = 0;
    if (argc > 1) read_options(argc, argv);
    std::vector<target_file*> list = target_list();
    for (target_file* t : list) target_read(t);
    open_file_windows();
    for (target_file* t : list) target_show(t);
    // target_show leaves the cursor in a window; the parse messages belong
    // below the windows.
    vid_set_cursor(23, 0, 0);
    for (target_file* t : list) switches_parse(t);
    for (target_file* t : list) switches_edit(t);
    for (target_file* t : list) switches_build(t);
    for (target_file* t : list) {
        if (!target_writable(t)) continue;
        target_show(t);
        // A failed write is reported below the windows, as the parse
        // messages are, not inside the window just shown.
        vid_set_cursor(23, 0, 0);
        target_write(t);
    }
    return 0;
}
