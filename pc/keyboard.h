// The BIOS keyboard service of the virtual PC: a queue of (scan code, character)
// words fed by the scripted keys, the window or the terminal.
#pragma once

#include <cstdint>

namespace pc {

uint16_t bios_read_key();                // waits; scan code in the high byte
bool bios_key_ready(uint16_t* word);     // peeks without removing
uint8_t bios_shift_flags();              // insert state in bit 7

}  // namespace pc
