// The console device CON as the DOS handle layer reaches it. The handle layer
// owns handles, names and files; everything CON does on the screen and the
// keyboard (teletype output, the line editor, key reads, breaks, the terminal
// view) is done behind these routines.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pc {

// Output to CON (handle writes, DOS 02h): teletype on the text screen,
// unbuffered and in order with BIOS output; checks for a break first.
// Returns the number of bytes taken (n unless the program ended meanwhile).
size_t con_write(const char* data, size_t n);

// Input from CON as a DOS handle read takes it: a line is read with the line
// editor (Enter gives CR LF) and handed out over as many reads as it takes.
// Returns the bytes stored (at most n), 0 at the end of input.
size_t con_read(char* data, size_t n);

// DOS 08h: one key's character, without echo, with the break check.
uint8_t con_read_key();

// DOS 0Ah: buffered line input into a DOS input buffer (byte 0: capacity
// counting Enter, byte 1: characters read, then the characters and CR).
void con_line_input(uint8_t* buffer);

// True when the host file descriptor is the terminal that shows the text
// screen: DOS handles 0 to 2 on it are CON, else they are the host files.
bool con_on_terminal(int host_fd);

// Called at the start of every DOS service: the screen is brought up to date
// and a pending end of the program is taken.
void con_service_start();

// Around a child program: the terminal in its normal mode while the child
// runs, then back, with the whole screen sent again.
void con_child_begin();
void con_child_end();

// Keeps the terminal's modes as the program found them, for the children
// (pc_start calls it, before any raw mode).
void con_note_normal_modes();

// No line read ahead and no modes kept, as before the start.
void con_reset();

} // namespace pc
