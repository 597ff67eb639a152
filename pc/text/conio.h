// Public header of the virtual PC: programs include it (the list is in README).
// Text-console routines over the virtual PC's text page (1-based positions),
// as the C library offers them: output goes straight to the screen in the
// current attribute at the cursor.
#pragma once

namespace pc {

int wherex();
int wherey();
void gotoxy(int x, int y); // a position off the screen is ignored
// Copies the rectangle left..right, top..bottom (inclusive, 1-based) to or from
// buf as character/attribute byte pairs; 0 when the rectangle is off screen.
int gettext(int left, int top, int right, int bottom, void* buf);
int puttext(int left, int top, int right, int bottom, const void* buf);

// Blanks the screen in the current attribute; cursor to 1,1.
void clrscr();
// The attribute of the following output: whole, or its colour halves.
void textattr(int attr);
void textcolor(int colour);      // low four bits
void textbackground(int colour); // bits 4 to 6
int text_attribute();
// The attribute found under the cursor when the console was first used, and
// putting it back as the current one.
int text_start_attribute();
void normvideo();

// Output at the cursor: CR, LF (one row down, same column), BS and BEL act,
// every other byte is drawn; past the last column the output wraps, past the
// last row the screen scrolls up with the new row in the current attribute.
int putch(int ch);
int cputs(const char* text);
int cprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A key without echo, as DOS function 08h reads it (an extended key gives 0,
// then its scan code); breaks are checked.
int getch();
// True when a key is waiting.
int kbhit();

} // namespace pc
