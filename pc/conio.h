// Text-console routines over the virtual PC's text page (1-based positions).
#pragma once

namespace pc {

int wherex();
int wherey();
void gotoxy(int x, int y);
// Copies the rectangle left..right, top..bottom (inclusive, 1-based) to or from
// buf as character/attribute byte pairs; 0 when the rectangle is off screen.
int gettext(int left, int top, int right, int bottom, void* buf);
int puttext(int left, int top, int right, int bottom, const void* buf);

}  // namespace pc
