// Keys the program never sees, or sees only after the virtual PC noted them.
#include "pc/keys/breaks.h"
#include "pc/keys/key_hooks.h"

namespace pc {

bool key_arrives(uint16_t word) {
    if (word == KEY_CTRL_F4) {
        if (key_hooks.swap_diskettes) key_hooks.swap_diskettes();
        return false;
    }
    if (word == KEY_CTRL_BREAK) note_ctrl_break();
    return true;
}

} // namespace pc
