// Public header of the virtual PC: programs include it (the list is in README).
// The DOS keyboard reads and line input over the BIOS keyboard queue.
#pragma once

#include <cstdint>

namespace pc {

// DOS 07h/08h: one character without echo (08h checks breaks). An extended
// key gives 0, then its scan code at the next read.
uint8_t dos_read_key(bool check_break);
// DOS 0Bh: true when a character is waiting (a pending scan code counts).
bool dos_key_waiting();

// The next key word for a DOS read: the screen is brought up to date and a
// signal noted meanwhile ends the program.
uint16_t dos_wait_key();

// No scan code of an extended key left for the next read.
void dos_keys_reset();

// DOS 0Ah: buffered line input into a DOS input buffer: byte 0 the capacity
// counting Enter, byte 1 set to the characters read, then the characters
// and CR. The echo goes to the screen at the cursor through teletype
// output; breaks are checked.
void dos_line_input(uint8_t* buffer);

// The line editor under dos_line_input, one key at a time, for whoever
// feeds it keys.
struct LineEditor {
    uint8_t* buffer;
    int capacity;        // buffer[0]
    int count;           // characters so far
    uint8_t widths[255]; // screen cells each character's echo took
    int start_col;       // where the line began, for a restart after Esc
    bool done;
};
void line_editor_start(LineEditor& editor, uint8_t* buffer);
// Takes one key word (not a break): edits, echoes, and sets done at Enter.
void line_editor_key(LineEditor& editor, uint16_t word);

} // namespace pc
