// Public header of the virtual PC: programs include it (the list is in README).
// Ctrl-C and Ctrl-Break as DOS handles them with BREAK OFF: noticed only at
// line input, DOS key reads and CON output. A break echoes "^C" CR LF and
// calls the program's handler on the main thread; the handler may use any
// service or end the program, and when it returns the service goes on.
// Without a handler the program ends through its exit steps, status 130.
#pragma once

#include <cstdint>

namespace pc {

constexpr uint16_t KEY_CTRL_C = 0x2E03;
constexpr uint16_t KEY_CTRL_BREAK = 0x0000;
constexpr uint16_t KEY_CTRL_F4 = 0x6100; // also <Swap> in the key script

// The program's Ctrl-C/Ctrl-Break handler; null removes it.
void set_break_handler(void (*handler)());
// No handler and no break noted.
void breaks_reset();

// True for the words of Ctrl-C (character 03h) and Ctrl-Break (0000h).
bool key_is_break(uint16_t word);

// The keyboard calls this for every keystroke before queueing it. Ctrl-F4
// swaps the diskettes and is not queued (false); Ctrl-Break is noted for the
// next break check and queued as 0000h.
bool key_arrives(uint16_t word);

// A Ctrl-Break arrived (key_arrives calls it).
void note_ctrl_break();

// At CON output: a Ctrl-C that is the next key, or a Ctrl-Break since the
// last check, is taken from the queue and breaks.
void break_check();

// Echoes "^C" CR LF, then calls the handler or ends the program.
void break_raise();

} // namespace pc
