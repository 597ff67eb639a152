// The host terminal under the virtual PC: raw keyboard mode with a restore that
// runs exactly once on every way out, and the decoder that turns the bytes a
// terminal sends into PC key words (scan code in the high byte, character in
// the low byte; extended keys have character 0).
#pragma once

#include <cstdint>

namespace pc {

// True when standard input is a terminal.
bool terminal_is_tty();

// True when this program is in the terminal's foreground: only then may it
// set the terminal's modes or read keys from it.
bool terminal_in_foreground();

// Puts the terminal on standard input into raw mode: no echo, no line
// editing, no signal keys (Ctrl-C, Ctrl-Z and Ctrl-\ arrive as keys 0x03,
// 0x1A and 0x1C), no flow control; output processing stays on, so "\n" still
// starts a new line. The modes found are saved the first time, and putting
// them back is registered once as an exit step of the virtual PC, so it
// happens on every way out (SIGINT, SIGTERM and SIGHUP end the program
// through the exit steps too). Calling it again does nothing, also after
// terminal_restore. False when standard input is not a terminal, the program
// is not in its foreground, or its modes cannot be set.
bool terminal_enter_raw();

// True while raw mode is in force.
bool terminal_in_raw_mode();

// Puts back the modes saved by terminal_enter_raw, after writing the restore
// text (below) to standard output. Runs once: later calls do nothing. Safe to
// call from a signal handler.
void terminal_restore();

// Bytes written to standard output just before the modes are put back (for
// example to show the cursor again or leave the alternate screen). The text
// is copied (at most 255 bytes); null or "" removes it.
void terminal_set_restore_text(const char* text);

// The terminal put back when raw, then as a fresh program finds it: modes not
// saved, no restore text, raw mode may be entered again.
void terminal_reset();

// Key decoder. Looks at the first count bytes of input (count >= 1) and
// returns how many of them form the next key, storing its key word in *word:
// - a plain byte gives its key word (letters with their scan codes, Return
//   0x1C0D, Backspace 0x0E08 for both 0x7F and 0x08, Tab 0x0F09, Ctrl-letters
//   0x01..0x1A with the letter's scan code);
// - an escape sequence gives its PC key (arrows, Home, End, PgUp, PgDn, Ins,
//   Del, F1..F12 with Shift, Ctrl and Alt, Shift-Tab, Ctrl-Home, Ctrl-End,
//   Ctrl-Left, Ctrl-Right, Ctrl-PgUp, Ctrl-PgDn, Alt-letters, Alt-digits...);
// - a sequence that is well formed but means no PC key is swallowed with
//   *word = 0;
// - returns 0 when the bytes begin a sequence that is not complete yet and
//   more_may_come is true: wait a little (TERMINAL_ESC_DELAY_MS) for more
//   bytes, then call again with more_may_come false, which turns a lone Esc
//   into the Esc key 0x011B.
int terminal_decode_key(const uint8_t* bytes, int count, bool more_may_come, uint16_t* word);

// How long a lone Esc waits for the rest of an escape sequence.
constexpr int TERMINAL_ESC_DELAY_MS = 40;

} // namespace pc
