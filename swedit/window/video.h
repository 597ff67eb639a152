// The BIOS video calls of the window library. Each wrapper fills a register
// block and issues interrupt 10h through vid_service, the one general entry.
#pragma once

#include "pc/base/registers.h"

// Loads the registers from the block, raises interrupt 10h and returns the
// registers as the service left them.
pc::Registers vid_service(pc::Registers in);

// AH=01h: CH = start & 0x7F, CL = end (bit 5 of start hides the cursor).
void vid_set_shape(int start, int end);
// AH=02h: DH row, DL column, BH page.
void vid_set_cursor(int row, int col, int page);
// AH=03h: row * 256 + column.
int vid_get_cursor(int page);
// AH=02h to a position as vid_get_cursor returns it (row high byte, column
// low byte).
void vid_restore_cursor(int rowcol, int page);
// AH=03h: start scan line * 256 + end scan line (CH, CL).
int vid_get_shape(int page);
// AH=03h then AH=01h: the current shape with bit 5 of the start set (hide),
// or with bits 5 to 7 cleared (show).
void vid_hide_cursor(int page);
void vid_show_cursor(int page);
// AH=06h for lines >= 0, AH=07h with -lines for lines < 0; 0 lines blanks the
// rectangle; BH is the fill attribute.
void vid_scroll(int top, int left, int bottom, int right, int lines, int attribute);
// AH=08h: character in the low byte, attribute in the high byte.
int vid_read_ca(int page);
// AH=09h: count cells of character and attribute from the cursor; the
// cursor does not move.
void vid_write_ca(int ch, int count, int attribute, int page);
// AH=0Ah, only for count >= 1: count characters, the cells keep their
// attributes; the cursor does not move.
void vid_write_c(int ch, int count, int page);
// AH=0Eh with BL 7: teletype output at the cursor.
void vid_tty(int ch);
// AH=0Fh: video mode, columns, active page; any pointer may be null.
void vid_state(int* mode, int* columns, int* page);
