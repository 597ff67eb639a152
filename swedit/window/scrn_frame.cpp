// A window's frame, its title on the top frame line, and clearing its
// interior.
#include <algorithm>
#include <cstring>

#include "swedit/window/kvw_scrn.h"
#include "swedit/window/screen.h"
#include "swedit/window/screen_cells.h"
#include "swedit/window/video.h"

namespace {

enum BorderPart {
    TOP,
    BOTTOM,
    LEFT,
    RIGHT,
    TOP_LEFT,
    TOP_RIGHT,
    BOTTOM_LEFT,
    BOTTOM_RIGHT,
    BEFORE_TITLE,
    AFTER_TITLE
};

// An inverted rectangle covers no cells: it gets no frame and no title, as
// its save-under copy holds nothing to put back over them.
bool inverted(const KVW_SCRN* w) {
    return w->bottom < w->top || w->right < w->left;
}

} // namespace

void scrn_border(KVW_SCRN* w) {
    if (w->border < 1 || w->border > 5 || inverted(w)) return;
    const uint8_t* c = border_chars[w->border];
    const int a = w->b_attribute, page = w->page;
    const int width = w->right - w->left + 1;
    const int cursor = vid_get_cursor(page);
    put_cells(w->top - 1, w->left - 1, c[TOP_LEFT], 1, a, page);
    put_cells(w->top - 1, w->left, c[TOP], width, a, page);
    put_cells(w->top - 1, w->right + 1, c[TOP_RIGHT], 1, a, page);
    for (int row = w->top; row <= w->bottom; ++row) {
        put_cells(row, w->left - 1, c[LEFT], 1, a, page);
        put_cells(row, w->right + 1, c[RIGHT], 1, a, page);
    }
    put_cells(w->bottom + 1, w->left - 1, c[BOTTOM_LEFT], 1, a, page);
    put_cells(w->bottom + 1, w->left, c[BOTTOM], width, a, page);
    put_cells(w->bottom + 1, w->right + 1, c[BOTTOM_RIGHT], 1, a, page);
    vid_restore_cursor(cursor, page);
}

// The title goes out by teletype, so it keeps the attribute already on the
// frame line. It stays on that line: only the part on the screen is written,
// it ends at a line end, and the teletype never wraps into the next row nor
// scrolls the screen.
void scrn_title(KVW_SCRN* w, const char* text) {
    if (!text) text = "";
    if (inverted(w)) return;
    const long length = static_cast<long>(std::strlen(text));
    long offset = (w->right - w->left) - (length + 4);
    if (offset < 0) offset = 0;
    offset /= 2;
    const int row = w->top - 1;
    const long start = w->left + offset;
    const int style = w->border >= 0 && w->border < BORDER_STYLES ? w->border : 0;
    const int cursor = vid_get_cursor(w->page);
    int rows = 0, columns = 0;
    screen_size(&rows, &columns);
    // A style without marks has a NUL first: the formatted title ends before
    // it starts, and nothing is written.
    if (border_chars[style][BEFORE_TITLE] != 0 && row >= 0 && row < rows) {
        // The marks and the text as one run: mark, blank, text, blank, mark.
        const long total = length + 4;
        long first = start < 0 ? -start : 0;
        long end = std::min<long>(total, columns - start);
        if (row == rows - 1 && end == columns - start) --end;
        if (first < end) vid_set_cursor(row, static_cast<int>(start + first), w->page);
        for (long i = first; i < end; ++i) {
            int ch = ' ';
            if (i == 0)
                ch = border_chars[style][BEFORE_TITLE];
            else if (i == total - 1)
                ch = border_chars[style][AFTER_TITLE];
            else if (i >= 2 && i < total - 2)
                ch = static_cast<unsigned char>(text[i - 2]);
            // The title is one line: a line end in it ends it there.
            if (ch == '\n' || ch == '\r') break;
            vid_tty(ch);
        }
    }
    vid_restore_cursor(cursor, w->page);
}

void scrn_clear(KVW_SCRN* w) {
    scroll_on_screen(w->top, w->left, w->bottom, w->right, 0, w->attribute);
    scrn_goto(w, 0, 0);
}
