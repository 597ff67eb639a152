// The whole screen, teletype output at the hardware cursor, and the beeps.
#include "swedit/window/screen.h"

#include <cstdarg>
#include <string>

#include "pc/dos/dos_stream.h"
#include "swedit/window/format_text.h"
#include "swedit/window/screen_cells.h"
#include "swedit/window/video.h"

// Output for the screen as a whole goes through the BIOS wrappers, so text lands at the hardware
// cursor and not in a window. Formatted text ends up in tty_puts, and bell consults this flag
// before it calls beep.
int bell_on = 1;

void window_library_reset() {
    bell_on = 1;
}

void clear_screen() {
    int mode = 0, columns = 0;
    vid_state(&mode, &columns, nullptr);
    // Modes 0 to 3 and 7 are the text modes, where 7 is light grey on black; other modes are
    // filled with 0.
    const int attribute = (mode >= 0 && mode <= 3) || mode == 7 ? 7 : 0;
    vid_scroll(0, 0, mode_rows(mode) - 1, columns - 1, 0, attribute);
    vid_set_cursor(0, 0, 0);
}

void tty_puts(const char* text) {
    if (!text) return;
    for (const char* p = text; *p; ++p) {
        if (*p == '\n') vid_tty('\r');
        vid_tty(static_cast<unsigned char>(*p));
    }
}

void tty_printf(const char* format, ...) {
    std::string text;
    va_list args;
    va_start(args, format);
    const bool formatted = format_text(&text, format, args);
    va_end(args);
    if (formatted) tty_puts(text.c_str());
}

void beep() {
    pc::dos_fputs("\a", pc::dos_stdout());
}

void bell() {
    if (bell_on == 1) beep();
}
