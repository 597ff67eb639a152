// A small program on the window library for the tests that run through a
// binary on the virtual PC. The first argument picks what it does:
//   form         a framed window with a three-field form; each field shows
//                its help in a window below while it is edited; "Size" takes
//                digits only and says so in a message box. The values and the
//                ending key are printed at the end, after the windows close.
//   ask MESSAGE  the message box; prints the key's code.
//   wait [TEXT]  the plain wait for a key after a message.
//   help         the editor's help screen.
//   open         opens and closes a window with save-under; prints whether
//                it opened (for planned allocation failures).
//   damaged      closes a window whose record is damaged (status 1).
//   keys N       edits one field N times in a row (for timing runs).
//   order        teletype output and standard output by turns, then a wait:
//                on the terminal both appear at the cursor in program order.
// An exit step writes "exit step" on standard error, so a test sees that it
// runs exactly once.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "pc/dos/dos_stream.h"
#include "pc/machine.h"
#include "swedit/window/editor_help.h"
#include "swedit/window/field_edit.h"
#include "swedit/window/form_edit.h"
#include "swedit/window/keys.h"
#include "swedit/window/kvw_scrn.h"
#include "swedit/window/message_box.h"
#include "swedit/window/screen.h"

namespace {

char name[13] = "sample";
char size[6] = "64";
char mode[4] = "on";
int16_t last_key;

// The field keeps its open help window until the edit ends.
void field_help(form_field* f, int on) {
    if (on) {
        f->help_win = scrn_open(18, 2, 20, 77, 0x70, 1, 0x70, 0, 1);
        if (!f->help_win) return;
        scrn_title(f->help_win, "Help");
        scrn_printf(f->help_win, "%s: help for this field", f->help_name);
    } else if (f->help_win) {
        scrn_close(f->help_win);
        f->help_win = nullptr;
    }
}

int size_check(form_field* f) {
    for (const char* p = f->value; *p; ++p)
        if (!std::isdigit(static_cast<unsigned char>(*p))) {
            ask_key("Size must be a number");
            return 1;
        }
    return 0;
}

form_field make_field(KVW_SCRN* w, const char* label, int row, char* value, int bytes,
                      const char* help_name) {
    form_field f{};
    f.win = w;
    f.label = label;
    f.label_row = static_cast<uint8_t>(row);
    f.label_col = 1;
    f.value = value;
    f.value_row = static_cast<uint8_t>(row);
    f.value_col = 8;
    f.size = static_cast<int16_t>(bytes);
    f.last_key = &last_key;
    f.start_at_end = 1;
    f.show_value = 1;
    f.has_help = 1;
    f.help_name = help_name;
    f.help = field_help;
    return f;
}

int run_form() {
    KVW_SCRN* w = scrn_open(3, 5, 9, 40, 0x1F, 2, 0x1E, 0, 1);
    if (!w) return 2;
    scrn_title(w, "Probe");
    form_field fields[4] = {
        make_field(w, "Name:", 1, name, sizeof name, "Name"),
        make_field(w, "Size:", 3, size, sizeof size, "Size"),
        make_field(w, "Mode:", 5, mode, sizeof mode, "Mode"),
        {},
    };
    fields[1].validate = size_check;
    const int key = form_edit(fields);
    scrn_close(w);
    pc::dos_fprintf(pc::dos_stdout(), "key %02X name \"%s\" size \"%s\" mode \"%s\"\n", key, name,
                    size, mode);
    return 0;
}

int run_open() {
    KVW_SCRN* w = scrn_open(5, 5, 10, 30, 0x17, 1, 0x1E, 0, 1);
    pc::dos_fputs(w ? "opened\n" : "not opened\n", pc::dos_stdout());
    if (w) scrn_close(w);
    return 0;
}

int run_damaged() {
    KVW_SCRN* w = scrn_open(5, 5, 10, 30, 0x17, 1, 0x1E, 0, 1);
    if (!w) return 2;
    w->sig ^= 0x00010000;
    scrn_close(w);
    return 0; // not reached
}

// The number of rounds the keys test runs: 1 to 1000, 1 for anything else.
int rounds_of(const char* text) {
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && n >= 1 && n <= 1000 ? static_cast<int>(n) : 1;
}

int run_keys(int rounds) {
    KVW_SCRN* w = scrn_open(3, 5, 9, 40, 0x1F, 2, 0x1E, 0, 1);
    if (!w) return 2;
    char value[21] = "";
    for (int i = 0; i < rounds; ++i) field_edit(w, value, sizeof value, 1, 1, nullptr, 1, 0);
    scrn_close(w);
    pc::dos_fprintf(pc::dos_stdout(), "value \"%s\"\n", value);
    return 0;
}

int run_order() {
    tty_puts("one ");
    pc::dos_fputs("two ", pc::dos_stdout());
    tty_puts("three ");
    pc::dos_fputs("four\n", pc::dos_stdout());
    wait_key("five");
    return 0;
}

void exit_step() {
    pc::dos_fputs("exit step\n", pc::dos_stderr());
}

} // namespace

int main(int argc, char** argv) {
    pc::pc_start();
    pc::pc_at_exit(exit_step);
    const char* what = argc > 1 ? argv[1] : "";
    const char* arg = argc > 2 ? argv[2] : nullptr;
    int status = 2;
    if (std::strcmp(what, "form") == 0) {
        status = run_form();
    } else if (std::strcmp(what, "ask") == 0) {
        const int key = ask_key(arg ? arg : "");
        pc::dos_fprintf(pc::dos_stdout(), "key %02X\n", key);
        status = 0;
    } else if (std::strcmp(what, "wait") == 0) {
        pc::dos_fprintf(pc::dos_stdout(), "key %02X\n", wait_key(arg));
        status = 0;
    } else if (std::strcmp(what, "help") == 0) {
        editor_help();
        status = 0;
    } else if (std::strcmp(what, "open") == 0) {
        status = run_open();
    } else if (std::strcmp(what, "damaged") == 0) {
        status = run_damaged();
    } else if (std::strcmp(what, "order") == 0) {
        status = run_order();
    } else if (std::strcmp(what, "keys") == 0) {
        status = run_keys(arg ? rounds_of(arg) : 1);
    }
    pc::pc_exit(status);
}
