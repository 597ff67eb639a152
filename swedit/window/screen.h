// The whole screen, output at the hardware cursor, and the beeps.
#pragma once

// 1: bell sounds; the program may silence it at start.
extern int bell_on;

// Blanks the whole screen; cursor to row 0, column 0 of page 0.
void clear_screen();
// Output at the hardware cursor through teletype; a line feed is sent as
// carriage return and line feed.
void tty_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void tty_puts(const char* text);
// BEL on standard output; bell only while bell_on is 1.
void beep();
void bell();

// The window library's state as at program start (bell_on 1).
void window_library_reset();
