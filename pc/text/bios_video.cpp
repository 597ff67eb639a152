// Interrupt 10h over the text page.
#include "pc/text/bios_video.h"

#include <algorithm>

#include "pc/base/end_signals.h"
#include "pc/text/text_page.h"

namespace pc {

// Every call of the service is a point where a pending signal ends the run.
static void enter() {
    end_signal_take();
    // Needed before any read of text_page: a page not yet ready has 0 columns.
    text_ready();
}

void video_set_shape(uint8_t start, uint8_t end) {
    enter();
    text_set_shape(start, end);
}

void video_set_cursor(int row, int col, int page) {
    enter();
    // Checked after enter, so a call for another page still takes a pending signal.
    if (page != 0) return;
    text_set_cursor(row, col);
}

void video_get_cursor(int page, int* row, int* col, uint8_t* start, uint8_t* end) {
    // Another page reports position 0,0, but the cursor shape is shared by all pages.
    enter();
    *row = page == 0 ? text_page.row : 0;
    *col = page == 0 ? text_page.col : 0;
    *start = text_page.shape_start;
    *end = text_page.shape_end;
}

void video_scroll(int top, int left, int bottom, int right, int lines, uint8_t attr) {
    enter();
    text_scroll(top, left, bottom, right, lines, attr);
}

uint16_t video_read_ca(int page) {
    enter();
    // The blank cell reads as 0x0720: attribute 07 in the high byte, a space in the low one.
    if (page != 0) return static_cast<uint16_t>(TEXT_BLANK_ATTRIBUTE << 8 | ' ');
    const TextCell& cell = text_page.cells[text_page.row][text_page.col];
    return static_cast<uint16_t>(cell.attr << 8 | cell.ch);
}

// Writes count cells from the cursor on; attr < 0 keeps each cell's attribute.
static void write_cells(uint8_t ch, int attr, int count, int page) {
    enter();
    if (page != 0 || count <= 0) return;
    const int columns = text_page.columns;
    // Cells are numbered row by row. At row 24, column 78 of 80 columns, first is 1998; a count of
    // 5 is cut at 2000, so only cells 1998 and 1999 are written.
    const int first = text_page.row * columns + text_page.col;
    const int last = std::min(TEXT_ROWS * columns, first + count);
    for (int i = first; i < last; ++i) {
        // attr is an int so that -1 lies outside the 0 to 255 of real attributes.
        if (attr < 0)
            text_put_char(i / columns, i % columns, ch);
        else
            text_put(i / columns, i % columns, ch, static_cast<uint8_t>(attr));
    }
}

void video_write_ca(uint8_t ch, uint8_t attr, int count, int page) {
    write_cells(ch, attr, count, page);
}

void video_write_c(uint8_t ch, int count, int page) {
    write_cells(ch, -1, count, page);
}

// A new line at the bottom scrolls the whole screen up, the new row taking the
// attribute of the cell the cursor stands on.
static void tty_line_feed(int row, int col) {
    if (row < TEXT_ROWS - 1) {
        text_set_cursor(row + 1, col);
        return;
    }
    // The cursor moves before the attribute is read. After a wrap col is 0, so the new row takes
    // its attribute from the first cell of the bottom row, not from the cell just written.
    text_set_cursor(row, col);
    const uint8_t attr = text_page.cells[row][col].attr;
    text_scroll(0, 0, TEXT_ROWS - 1, text_page.columns - 1, 1, attr);
}

void video_tty(uint8_t ch) {
    enter();
    // Taken before any write, since the cursor moves below are worked out from the old position.
    const int row = text_page.row, col = text_page.col;
    switch (ch) {
    case 0x07: text_sound(); return;
    case 0x08:
        if (col > 0) text_set_cursor(row, col - 1);
        return;
    case 0x0D: text_set_cursor(row, 0); return;
    case 0x0A: tty_line_feed(row, col); return;
    default: break;
    }
    text_put_char(row, col, ch);
    // At row 24, column 79 of 80, the character is drawn, then the line feed gets column 0: the
    // cursor lands on 24,0 and the screen scrolls one row.
    if (col + 1 < text_page.columns)
        text_set_cursor(row, col + 1);
    else
        tty_line_feed(row, 0);
}

void video_state(int* mode, int* columns, int* page) {
    enter();
    *mode = text_page.mode;
    *columns = text_page.columns;
    *page = 0;
}

void bios_video_service(Registers& r) {
    int row = 0, col = 0, mode = 0, columns = 0, page = 0;
    uint8_t start = 0, end = 0;
    switch (hi(r.ax)) {
    case 0x01: video_set_shape(hi(r.cx), lo(r.cx)); break;
    case 0x02: video_set_cursor(hi(r.dx), lo(r.dx), hi(r.bx)); break;
    case 0x03:
        video_get_cursor(hi(r.bx), &row, &col, &start, &end);
        // Row 5, column 10 gives DX = 0x050A.
        r.dx = static_cast<uint16_t>(row << 8 | col);
        r.cx = static_cast<uint16_t>(start << 8 | end);
        break;
    case 0x06:
    case 0x07: {
        const int lines = lo(r.ax);
        // The count is unsigned, 0 to 255, and the function number gives the sign. 0 stays 0
        // either way and blanks the rectangle.
        video_scroll(hi(r.cx), lo(r.cx), hi(r.dx), lo(r.dx), hi(r.ax) == 0x06 ? lines : -lines,
                     hi(r.bx));
        break;
    }
    case 0x08: r.ax = video_read_ca(hi(r.bx)); break;
    // CX is the count, so 0 writes nothing and 65535 is cut at the end of the screen.
    case 0x09: video_write_ca(lo(r.ax), lo(r.bx), r.cx, hi(r.bx)); break;
    case 0x0A: video_write_c(lo(r.ax), r.cx, hi(r.bx)); break;
    case 0x0E: video_tty(lo(r.ax)); break;
    case 0x0F:
        video_state(&mode, &columns, &page);
        // In mode 3 with 80 columns AX becomes 0x5003.
        r.ax = static_cast<uint16_t>(columns << 8 | mode);
        // Only BH is replaced; BL keeps the caller's value.
        set_hi(r.bx, static_cast<uint8_t>(page));
        break;
    default: break;
    }
}

} // namespace pc
