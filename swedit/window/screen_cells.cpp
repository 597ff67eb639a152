// Screen bounds for the window library: windows may lie partly off the
// screen, and only their cells on it are touched.
#include "swedit/window/screen_cells.h"

#include <algorithm>

#include "swedit/window/video.h"

int mode_rows(int mode) {
    return mode == 0x48 ? 50 : 25;
}

int screen_rows() {
    int mode = 0;
    vid_state(&mode, nullptr, nullptr);
    return mode_rows(mode);
}

int screen_columns() {
    int columns = 0;
    vid_state(nullptr, &columns, nullptr);
    return columns;
}

bool cell_on_screen(int row, int col) {
    return row >= 0 && col >= 0 && row < screen_rows() && col < screen_columns();
}

bool clip_to_screen(int& top, int& left, int& bottom, int& right) {
    top = std::max(top, 0);
    left = std::max(left, 0);
    bottom = std::min(bottom, screen_rows() - 1);
    right = std::min(right, screen_columns() - 1);
    return top <= bottom && left <= right;
}

void cursor_to(int row, int col, int page) {
    vid_set_cursor(std::clamp(row, 0, screen_rows() - 1), std::clamp(col, 0, screen_columns() - 1),
                   page);
}

void put_cells(int row, int col, int ch, int count, int attribute, int page) {
    if (row < 0 || row >= screen_rows() || count < 1) return;
    long first = col, last = static_cast<long>(col) + count - 1;
    first = std::max(first, 0L);
    last = std::min(last, static_cast<long>(screen_columns() - 1));
    if (first > last) return;
    vid_set_cursor(row, static_cast<int>(first), page);
    vid_write_ca(ch, static_cast<int>(last - first + 1), attribute, page);
}

void scroll_on_screen(int top, int left, int bottom, int right, int lines, int attribute) {
    if (clip_to_screen(top, left, bottom, right))
        vid_scroll(top, left, bottom, right, lines, attribute);
}
