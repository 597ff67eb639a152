// DOS key reads: characters from the BIOS queue, an extended key as 0 and
// then its scan code.
#include "pc/dos/dos_keys.h"

#include "pc/base/end_signals.h"
#include "pc/keys/breaks.h"
#include "pc/keys/keyboard.h"
#include "pc/terminal/terminal_view.h"

namespace pc {

struct DosKeys {
    bool scan_pending;
    uint8_t scan;
};

static DosKeys dos_keys;

void dos_keys_reset() {
    dos_keys = DosKeys{};
}

// Waits in short slices so that a signal ends the program at once.
uint16_t dos_wait_key() {
    for (;;) {
        end_signal_take();
        text_view_flush();
        if (key_wait(100)) {
            text_dos_read(true);
            const uint16_t word = bios_read_key();
            text_dos_read(false);
            return word;
        }
    }
}

uint8_t dos_read_key(bool check_break) {
    if (dos_keys.scan_pending) {
        dos_keys.scan_pending = false;
        return dos_keys.scan;
    }
    text_key_request("dos-key");
    for (;;) {
        const uint16_t word = dos_wait_key();
        if (check_break && key_is_break(word)) {
            break_raise();
            continue;
        }
        const uint8_t ch = word & 0xFF;
        if (ch == 0x00 || (ch == 0xE0 && (word >> 8) != 0)) {
            dos_keys.scan_pending = true;
            dos_keys.scan = static_cast<uint8_t>(word >> 8);
            return 0;
        }
        return ch;
    }
}

bool dos_key_waiting() {
    return dos_keys.scan_pending || bios_key_ready(nullptr);
}

} // namespace pc
