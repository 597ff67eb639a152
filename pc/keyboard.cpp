// Keyboard queue. Without any key source the first wait gives Esc and the next
// one ends the program.
#include "pc/keyboard.h"

#include <cstdio>

#include "pc/machine.h"

namespace pc {

static bool esc_given = false;

uint16_t bios_read_key() {
    if (!esc_given) {
        esc_given = true;
        return 0x011b;
    }
    std::fputs("keyboard input ended\n", stderr);
    pc_exit(3);
}

bool bios_key_ready(uint16_t*) { return false; }
uint8_t bios_shift_flags() { return 0; }

}  // namespace pc
