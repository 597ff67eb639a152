// The screen's size as the window library sees it, and cell writes that
// never reach a cell off the screen.
#pragma once

// Text rows of a video mode: 50 in the 50-line mode 0x48, 25 otherwise.
int mode_rows(int mode);
// Rows, and columns as the video state reports them, from one video state
// call; either pointer may be null.
void screen_size(int* rows, int* columns);
// Cuts the rectangle to its part on the screen; false when none of it is.
bool clip_to_screen(int& top, int& left, int& bottom, int& right);
// Sets the cursor to (row, col), clamped onto the screen.
void cursor_to(int row, int col, int page);
// count cells of ch in attribute from (row, col) along the row: only the
// cells on the screen are written, the run never continues into the next
// row. The cursor is left where the run starts.
void put_cells(int row, int col, int ch, int count, int attribute, int page);
// vid_scroll of the part of the rectangle that lies on the screen.
void scroll_on_screen(int top, int left, int bottom, int right, int lines, int attribute);
