// Break handling and the keys the program never sees.
#include "pc/keys/breaks.h"

#include "pc/base/exit.h"
#include "pc/keys/keyboard.h"
#include "pc/text/bios_video.h"

namespace pc {

struct Breaks {
    void (*handler)();
    bool in_handler; // a break while the handler runs waits for the next check
    int ctrl_breaks; // Ctrl-Breaks since the last check
};

static Breaks breaks;

void breaks_reset() {
    breaks = Breaks{};
}

void set_break_handler(void (*handler)()) {
    breaks.handler = handler;
}

bool key_is_break(uint16_t word) {
    return word == KEY_CTRL_BREAK || (word & 0xFF) == 0x03;
}

void note_ctrl_break() {
    ++breaks.ctrl_breaks;
}

void break_raise() {
    breaks.ctrl_breaks = 0;
    for (const char* p = "^C\r\n"; *p; ++p) video_tty(static_cast<uint8_t>(*p));
    if (!breaks.handler) pc_exit(130);
    breaks.in_handler = true;
    breaks.handler();
    breaks.in_handler = false;
}

void break_check() {
    if (breaks.in_handler) return;
    uint16_t word = 0;
    const bool next_is_break = bios_key_ready(&word) && key_is_break(word);
    if (next_is_break) bios_read_key();
    if (next_is_break || breaks.ctrl_breaks > 0) break_raise();
}

} // namespace pc
