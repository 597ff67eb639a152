// Reading keys as one-byte codes, the insert state, and the exit keys.
#include "swedit/window/keys.h"
#include "pc/keys/keyboard.h"

int key_code(uint16_t word) {
    const int ch = word & 0xFF;
    return ch != 0 ? ch : key_map[word >> 8];
}

int get_key() {
    return key_code(pc::bios_read_key());
}

int kb_insert() {
    return (pc::bios_shift_flags() & pc::SHIFT_FLAG_INSERT) != 0 ? 1 : 0;
}

bool is_exit_key(int code) {
    if (code == 0) return true;
    for (uint8_t key : exit_keys)
        if (key == code) return true;
    return false;
}
