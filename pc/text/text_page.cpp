// The text page store and its clipped cell operations.
#include "pc/text/text_page.h"

#include <algorithm>
#include <cstring>

#include "pc/text/text_hooks.h"
#include "pc/text/text_settings.h"

namespace pc {

// Keeps the one text page and the operations that change it. Drawing calls go through text_ready,
// which builds a page on first use, then keep their positions on the page, write, and end in
// text_changed, which raises the version and tells the page_changed hook. Cell, cursor and shape
// writes that alter nothing stop before that. The page and the hooks are shared state, and a null
// hook is skipped.
TextPage text_page;
TextHooks text_hooks;

// The underline cursor of an 8-line character cell.
constexpr uint8_t UNDERLINE_START = 6, UNDERLINE_END = 7;

void text_page_reset(int columns) {
    text_page.ready = true;
    // Any width other than 40 gives 80 columns and mode 3.
    text_page.columns = columns == 40 ? 40 : 80;
    text_page.mode = columns == 40 ? 1 : 3;
    for (auto& row : text_page.cells)
        for (auto& cell : row) cell = {' ', TEXT_BLANK_ATTRIBUTE};
    text_page.row = text_page.col = 0;
    text_page.shape_start = UNDERLINE_START;
    text_page.shape_end = UNDERLINE_END;
    text_page.sounds = 0;
    // Raised without calling the hook, so making the page ready does not itself set off a send.
    ++text_page.version;
}

void text_page_forget() {
    text_page = TextPage{};
}

void text_ready() {
    if (!text_page.ready) text_page_reset(text_mode_columns());
}

bool text_page_is_fresh() {
    // Sounds are not looked at: a program that has only beeped still has a fresh page.
    text_ready();
    if (text_page.row != 0 || text_page.col != 0 || text_page.shape_start != UNDERLINE_START ||
        text_page.shape_end != UNDERLINE_END)
        return false;
    for (int r = 0; r < TEXT_ROWS; ++r)
        for (int c = 0; c < text_page.columns; ++c) {
            const TextCell& cell = text_page.cells[r][c];
            if (cell.ch != ' ' || cell.attr != TEXT_BLANK_ATTRIBUTE) return false;
        }
    return true;
}

static bool on_page(int row, int col) {
    // Tests the current width, not the array's: in mode 1, columns 40 to 79 exist in the store but
    // are off the page.
    return row >= 0 && row < TEXT_ROWS && col >= 0 && col < text_page.columns;
}

void text_changed() {
    // Raised before the hook runs, so a watcher comparing versions sees the change.
    ++text_page.version;
    if (text_hooks.page_changed) text_hooks.page_changed();
}

void text_put(int row, int col, uint8_t ch, uint8_t attr) {
    text_ready();
    if (!on_page(row, col)) return;
    TextCell& cell = text_page.cells[row][col];
    if (cell.ch == ch && cell.attr == attr) return;
    cell = {ch, attr};
    text_changed();
}

void text_put_char(int row, int col, uint8_t ch) {
    text_ready();
    // Needed although text_put checks too: the attribute is read from the cell before that call.
    if (!on_page(row, col)) return;
    text_put(row, col, ch, text_page.cells[row][col].attr);
}

// Does no clipping; callers pass inclusive bounds that lie on the page.
static void blank_rows(int from, int to, int left, int right, uint8_t attr) {
    for (int r = from; r <= to; ++r)
        for (int c = left; c <= right; ++c) text_page.cells[r][c] = {' ', attr};
}

void text_scroll(int top, int left, int bottom, int right, int lines, uint8_t attr) {
    text_ready();
    top = std::max(top, 0);
    left = std::max(left, 0);
    bottom = std::min(bottom, TEXT_ROWS - 1);
    right = std::min(right, text_page.columns - 1);
    // Tested after clipping, so a rectangle wholly off the page stops here too: left 90 on 80
    // columns meets right 79.
    if (top > bottom || left > right) return;
    const int height = bottom - top + 1;
    const size_t width = static_cast<size_t>(right - left + 1) * sizeof(TextCell);
    // Past this test the shift is between 1 and height - 1 rows either way, so at least one row is
    // moved and -lines cannot overflow.
    if (lines == 0 || lines >= height || lines <= -height) {
        blank_rows(top, bottom, left, right, attr);
    } else if (lines > 0) {
        // Runs from the top so that each row is read before it is overwritten. For 25 rows and 2
        // lines, row 0 takes row 2, row 22 takes row 24, and rows 23 and 24 are blanked.
        for (int r = top; r + lines <= bottom; ++r)
            std::memmove(&text_page.cells[r][left], &text_page.cells[r + lines][left], width);
        blank_rows(bottom - lines + 1, bottom, left, right, attr);
    } else {
        const int down = -lines;
        // Runs from the bottom for the same reason: from the top, rows already overwritten would
        // be copied again.
        for (int r = bottom; r - down >= top; --r)
            std::memmove(&text_page.cells[r][left], &text_page.cells[r - down][left], width);
        blank_rows(top, top + down - 1, left, right, attr);
    }
    text_changed();
}

void text_set_cursor(int row, int col) {
    text_ready();
    row = std::clamp(row, 0, TEXT_ROWS - 1);
    col = std::clamp(col, 0, text_page.columns - 1);
    if (row == text_page.row && col == text_page.col) return;
    text_page.row = row;
    text_page.col = col;
    text_changed();
}

void text_set_shape(uint8_t start, uint8_t end) {
    text_ready();
    if (start == text_page.shape_start && end == text_page.shape_end) return;
    text_page.shape_start = start;
    text_page.shape_end = end;
    text_changed();
}

CursorLook cursor_look(uint8_t shape_start) {
    if (shape_start & CURSOR_START_HIDDEN) return CURSOR_HIDDEN;
    // The low five bits are the start line: 6 gives an underline, 0 a block. 0x26 has bit 5 set
    // and was already reported hidden.
    return (shape_start & 0x1F) >= 4 ? CURSOR_UNDERLINE : CURSOR_BLOCK;
}

bool text_cursor_hidden() {
    return (text_page.shape_start & CURSOR_START_HIDDEN) != 0;
}

void text_sound() {
    text_ready();
    // The version stays as it is, so a sound alone causes no redraw; it is passed on by its own
    // hook.
    ++text_page.sounds;
    if (text_hooks.sound) text_hooks.sound();
}

} // namespace pc
