// Screen bounds for the window library: windows may lie partly off the
// screen, and only their cells on it are touched.
#include "swedit/window/screen_cells.h"

#include <algorithm>

#include "swedit/window/video.h"

// Keeps window output on the screen. The clipping functions ask for the current mode and columns
// through screen_size on every call, so a change of mode counts from the next call on. A cursor
// position is clamped to the nearest cell, while rectangles and runs are cut, and those wholly
// outside are dropped.
int mode_rows(int mode) {
    return mode == 0x48 ? 50 : 25;
}

void screen_size(int* rows, int* columns) {
    int mode = 0;
    vid_state(&mode, columns, nullptr);
    if (rows) *rows = mode_rows(mode);
}

bool clip_to_screen(int& top, int& left, int& bottom, int& right) {
    int rows = 0, columns = 0;
    screen_size(&rows, &columns);
    top = std::max(top, 0);
    left = std::max(left, 0);
    bottom = std::min(bottom, rows - 1);
    right = std::min(right, columns - 1);
    return top <= bottom && left <= right;
}

void cursor_to(int row, int col, int page) {
    int rows = 0, columns = 0;
    screen_size(&rows, &columns);
    vid_set_cursor(std::clamp(row, 0, rows - 1), std::clamp(col, 0, columns - 1), page);
}

void put_cells(int row, int col, int ch, int count, int attribute, int page) {
    int rows = 0, columns = 0;
    screen_size(&rows, &columns);
    if (row < 0 || row >= rows || count < 1) return;
    long first = col, last = static_cast<long>(col) + count - 1;
    first = std::max(first, 0L);
    // With col -3 and count 10 on 80 columns, first becomes 0 and last stays 6, so seven cells are
    // written from column 0.
    last = std::min(last, static_cast<long>(columns - 1));
    if (first > last) return;
    vid_set_cursor(row, static_cast<int>(first), page);
    vid_write_ca(ch, static_cast<int>(last - first + 1), attribute, page);
}

void scroll_on_screen(int top, int left, int bottom, int right, int lines, int attribute) {
    if (clip_to_screen(top, left, bottom, right))
        vid_scroll(top, left, bottom, right, lines, attribute);
}
