// Output into a window: the output position, characters with their control
// meanings, wrap at the right edge and scroll at the bottom.
#include <algorithm>
#include <cstdarg>
#include <string>

#include "swedit/window/format_text.h"
#include "swedit/window/kvw_scrn.h"
#include "swedit/window/screen_cells.h"
#include "swedit/window/video.h"

namespace {

// Writes count cells at the stored position, only those inside the interior
// and on the screen.
void write_at_position(KVW_SCRN* w, int ch, int count) {
    const int row = w->top + w->row;
    if (row > w->bottom) return;
    const int first = w->left + w->col;
    const int last = std::min(first + count - 1, static_cast<int>(w->right));
    if (first > last) return;
    put_cells(row, first, ch, last - first + 1, w->attribute, w->page);
}

} // namespace

void scrn_goto(KVW_SCRN* w, int row, int col) {
    row = std::max(std::min(row, w->bottom - w->top), 0);
    col = std::max(std::min(col, w->right - w->left), 0);
    w->row = static_cast<int16_t>(row);
    w->col = static_cast<int16_t>(col);
    cursor_to(w->top + row, w->left + col, w->page);
}

void scrn_putc(KVW_SCRN* w, int ch) {
    scrn_goto(w, w->row, w->col);
    int row = w->row, col = w->col;
    switch (ch & 0xFF) {
    case 0x00:
    case 0xFF: break;
    case '\n':
        if (!w->raw) col = 0;
        ++row;
        break;
    case '\r': col = 0; break;
    case '\b':
        if (col > 0) --col;
        break;
    case '\a': vid_tty('\a'); break;
    case '\t': {
        const int left = w->right - (w->left + col) + 1;
        write_at_position(w, ' ', std::min(left, 8));
        col += 8;
        break;
    }
    default:
        write_at_position(w, ch & 0xFF, 1);
        ++col;
        break;
    }
    if (w->left + col > w->right) {
        col = 0;
        ++row;
    }
    if (w->top + row > w->bottom) {
        col = 0;
        row = w->bottom - w->top;
        scroll_on_screen(w->top, w->left, w->bottom, w->right, 1, w->attribute);
    }
    // The fields are 16 bits; the position stays within the interior.
    w->row = static_cast<int16_t>(row);
    w->col = static_cast<int16_t>(col);
    scrn_goto(w, row, col);
}

void scrn_puts(KVW_SCRN* w, const char* text) {
    if (!text) return;
    for (const char* p = text; *p; ++p) scrn_putc(w, static_cast<unsigned char>(*p));
}

void scrn_printf(KVW_SCRN* w, const char* format, ...) {
    std::string text;
    va_list args;
    va_start(args, format);
    const bool formatted = format_text(&text, format, args);
    va_end(args);
    if (formatted) scrn_puts(w, text.c_str());
}
