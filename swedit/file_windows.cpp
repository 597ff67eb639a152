/*
 * Gives each processed target its own window on the screen and writes the target's switch text
 * there. open_file_windows chooses between one window for the other target and three for the
 * default targets, and keeps each handle in the target itself. target_show later finds the window
 * through that handle, so the windows have to be opened first.
 */
#include <cstring>

#include "pc/machine.h"
#include "swedit/exe_blocks.h"
#include "swedit/messages.h"
#include "swedit/switch_form.h"
#include "swedit/window/kvw_scrn.h"
#include "swedit/window/screen.h"
#include "swedit/window/video.h"

const window_desc kelvexe_window = {1, 29, 3, 78, 0x0F, 2, 0x0D, 0, 0};
const window_desc flick_window = {6, 29, 8, 78, 0x0F, 2, 0x0D, 0, 0};
const window_desc lptps_window = {11, 29, 13, 78, 0x0F, 2, 0x0D, 0, 0};

// A refused name counts as well. With the name alone tested, a refused -o would fall back to the
// three default targets.
bool other_selected() {
    return targets[OTHER].name[0] != '\0' || targets[OTHER].refused != nullptr;
}

KVW_SCRN* open_window(const window_desc& w) {
    return scrn_open(w.top, w.left, w.bottom, w.right, w.attribute, w.border, w.b_attribute, w.raw,
                     w.save);
}

static void open_file_window(target_file* t, const window_desc& w, const char* what) {
    t->win = open_window(w);
    if (!t->win) {
        // Set before the exit, because the exit step writes the version line while error_exit is
        // 0.
        error_exit = 1;
        say(" Out of memory, open %s.win\n", what);
        pc::pc_exit(1);
    }
    scrn_title(t->win, t->name);
}

void open_file_windows() {
    clear_screen();
    if (other_selected()) {
        open_file_window(&targets[OTHER], kelvexe_window, "other");
    } else {
        open_file_window(&targets[KELVEXE], kelvexe_window, "kelvexe");
        open_file_window(&targets[FLICK], flick_window, "flick");
        open_file_window(&targets[LPTPS], lptps_window, "lptps");
    }
    vid_set_cursor(23, 0, 0);
}

void target_show(target_file* t) {
    if (!t->win) return;
    scrn_clear(t->win);
    if (t->err_code != 0) scrn_printf(t->win, "%s\n", t->err_text);
    char text[SWITCH_TEXT + 1];
    switch_text(t, text);
    scrn_printf(t->win, " %s", text);
}
