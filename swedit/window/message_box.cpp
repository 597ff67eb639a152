// The message box that asks for one key, and the plain wait for a key.
#include "swedit/window/message_box.h"

#include <cstring>

#include "pc/dos/dos_stream.h"
#include "swedit/window/keys.h"
#include "swedit/window/kvw_scrn.h"
#include "swedit/window/screen.h"

namespace {

const char* const PRESS_ANY_KEY = "Press any key to continue...";

} // namespace

// The box is centred on the message or on its title, whichever is longer.
// For short messages the title's closing mark lands on the top-right corner.
int ask_key(const char* message) {
    if (!message) message = "";
    const size_t length = std::strlen(message);
    const size_t title = std::strlen(PRESS_ANY_KEY);
    const int width = static_cast<int>(length > title ? (length > 1000 ? 1000 : length) : title);
    const int left = (77 - width) / 2;
    const int right = left + width + 2;
    KVW_SCRN* w = scrn_open(9, left, 13, right, 0x17, 1, 0x4E, 1, 1);
    if (w) {
        scrn_printf(w, "\r\n\r\n%s", message);
        scrn_title(w, PRESS_ANY_KEY);
    } else {
        pc::dos_fprintf(pc::dos_stdout(), "\n\n%s", message);
    }
    const int key = get_key();
    if (w) scrn_close(w);
    return key & 0xFF;
}

int wait_key(const char* message) {
    tty_puts(message ? message : "Strike a key when ready...");
    return get_key();
}
