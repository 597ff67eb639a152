// Public header of the virtual PC: programs include it (the list is in README).
// The BIOS keyboard service of the virtual PC: a queue of (scan code,
// character) words fed by the scripted keys (DOSPC_KEYS, the only source when
// set), the window and the terminal (or a standard input that is not a
// terminal, read as plain characters).
//
// Nothing ever waits for a key that cannot come: when no source can deliver a
// key any more, the first wait gives Esc and every later wait ends the program
// with "keyboard input ended" and status 3.
#pragma once

#include <cstdint>

namespace pc {

// Key words: scan code in the high byte, character in the low byte.
constexpr uint16_t KEY_ESC = 0x011B;
constexpr uint16_t KEY_ENTER = 0x1C0D;
constexpr uint16_t KEY_INS = 0x5200;
constexpr uint8_t SHIFT_FLAG_INSERT = 0x80;

uint16_t bios_read_key();            // waits; scan code in the high byte
bool bios_key_ready(uint16_t* word); // peeks without removing; word may be null
uint8_t bios_shift_flags();          // insert state in bit 7

// Puts a key word at the end of the queue, as a keystroke does: Ins toggles
// the insert state here. A full queue (15 words, as the BIOS keeps) drops it.
void key_push(uint16_t word);

// Waits up to timeout_ms (0: just look, negative: no limit) for a key while
// keeping the window and terminal served. True when bios_read_key would now
// return at once: a key is queued, or no source can deliver one any more.
bool key_wait(int timeout_ms);

// Reads and checks DOSPC_KEYS (pc_start calls it); a bad value ends the
// program with status 2.
void keyboard_settings_check();

} // namespace pc
