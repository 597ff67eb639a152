// Public header of the virtual PC: programs include it (the list is in README).
// The BIOS video service of the virtual PC (interrupt 10h) in the text modes
// 3 and 1: typed routines, and the service entry that takes the registers as
// a program's interrupt call fills them. Only page 0 exists: calls for other
// pages change nothing and read as a blank page.
#pragma once

#include <cstdint>

#include "pc/base/registers.h"

namespace pc {

// AH=01h: cursor shape, start and end scan line; bit 5 of start hides it.
void video_set_shape(uint8_t start, uint8_t end);
// AH=02h, 03h: cursor position (0-based; clamped to the screen) and shape.
void video_set_cursor(int row, int col, int page);
void video_get_cursor(int page, int* row, int* col, uint8_t* start, uint8_t* end);
// AH=06h for lines >= 0, AH=07h (down) for lines < 0; 0 lines blanks the
// rectangle. Clipped to the screen; an inverted rectangle does nothing.
void video_scroll(int top, int left, int bottom, int right, int lines, uint8_t attr);
// AH=08h: character in the low byte, attribute in the high byte.
uint16_t video_read_ca(int page);
// AH=09h, 0Ah: count cells from the cursor on, into the following rows, and
// no further than the last cell of the screen; the cursor does not move.
void video_write_ca(uint8_t ch, uint8_t attr, int count, int page);
void video_write_c(uint8_t ch, int count, int page);
// AH=0Eh: teletype output at the cursor. CR, LF, BS act and BEL sounds; any
// other character is written keeping the cell's attribute. Past the last
// column the cursor wraps; past the last row the screen scrolls up, the new
// row taking the attribute found at the cursor.
void video_tty(uint8_t ch);
// AH=0Fh: video mode, columns, active page.
void video_state(int* mode, int* columns, int* page);

// The service entry: dispatches on AH; unknown functions change nothing.
void bios_video_service(Registers& regs);

} // namespace pc
