// The field editor's help screen: the keys, in a box over the screen until a
// key is pressed.
#include "swedit/window/editor_help.h"

#include "swedit/window/keys.h"
#include "swedit/window/kvw_scrn.h"
#include "swedit/window/screen.h"

namespace {

const char* const HELP_TEXT = " End        Move to end of field.\n"
                              " Ctrl-End   Move to last field.\n"
                              " Esc        Terminate without updateing.\n"
                              " Home       Move to beginning of field.\n"
                              " Ctrl-Home  Move to first field.\n"
                              " Return     Move to next field, terminate after last.\n"
                              " Tab        Move to next field.\n"
                              " Down-Arrow Move to next field.\n"
                              " Shift-Tab  Move to prevous field.\n"
                              " Up-Arrow   Move to prevous field.\n"
                              " CTRL-Y     Delete to end of line.\n";

} // namespace

void editor_help() {
    // Raw 0 lets each line feed in the text return to the left column; save 1 keeps the cells
    // under the box so that scrn_close can put them back.
    KVW_SCRN* w = scrn_open(1, 3, 13, 58, 0x17, 1, 0x4E, 0, 1);
    // Out of memory: no key is awaited, and the field edit goes on.
    if (!w) {
        beep();
        return;
    }
    scrn_title(w, " Editor Help, Press any key to continue... ");
    scrn_printf(w, "%s", HELP_TEXT);
    // The key is dropped here, so even Esc closes only the help, and the field edit that F1
    // interrupted goes on.
    get_key();
    scrn_close(w);
}
