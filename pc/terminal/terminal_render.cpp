// Difference rendering of the text page onto a terminal.
#include "pc/terminal/terminal_render.h"

#include <cstdio>
#include <cstring>

#include "pc/text/cp437.h"

namespace pc {

// Blue 1 becomes 4, red 4 becomes 1, and 6 becomes 3; green stays in place.
static int ansi_colour(int pc_colour) {
    return (pc_colour & 0x02) | (pc_colour & 0x01) << 2 | (pc_colour & 0x04) >> 2;
}

// For 0x1F the text is 90 + 7 = 97 and the background 40 + 4 = 44, giving "97;44".
std::string sgr_for_attribute(uint8_t attr) {
    const int fg = attr & 0x0F, bg = attr >> 4 & 0x0F;
    const int fg_code = (fg & 0x08 ? 90 : 30) + ansi_colour(fg & 0x07);
    const int bg_code = (bg & 0x08 ? 100 : 40) + ansi_colour(bg & 0x07);
    char text[32];
    std::snprintf(text, sizeof text, "\x1b[%d;%dm", fg_code, bg_code);
    return text;
}

// Sends nothing when the cursor is already there, so a run of neighbouring cells needs one move.
// Terminal positions count from 1, hence the added ones.
static void move_to(TerminalShadow& shown, std::string& out, int row, int col) {
    if (shown.row == row && shown.col == col) return;
    char text[32];
    std::snprintf(text, sizeof text, "\x1b[%d;%dH", row + 1, col + 1);
    out += text;
    shown.row = row;
    shown.col = col;
}

// Move and colour must precede the glyph. The shadow is updated along with the output, so the next
// cell sends only what changes.
static void send_cell(const TextPage& page, TerminalShadow& shown, std::string& out, int row,
                      int col) {
    const TextCell cell = page.cells[row][col];
    move_to(shown, out, row, col);
    if (shown.attr != cell.attr) {
        out += sgr_for_attribute(cell.attr);
        shown.attr = cell.attr;
    }
    const Utf8Glyph& glyph = cp437_utf8(cell.ch);
    out.append(glyph.bytes, glyph.length);
    shown.cells[row][col] = cell;
    // With auto-wrap off the cursor stays on the last column after it.
    shown.col = col + 1 < page.columns ? col + 1 : -1;
}

// Runs after the cells, because drawing them moves the cursor.
static void send_cursor(const TextPage& page, TerminalShadow& shown, std::string& out) {
    const CursorLook look = cursor_look(page.shape_start);
    move_to(shown, out, page.row, page.col);
    if (look == shown.look) return;
    if (look == CURSOR_HIDDEN) {
        out += "\x1b[?25l";
    } else {
        // A change between the two visible shapes needs no show sequence.
        if (shown.look == CURSOR_HIDDEN || shown.look == CURSOR_UNKNOWN) out += "\x1b[?25h";
        out += look == CURSOR_UNDERLINE ? "\x1b[3 q" : "\x1b[1 q";
    }
    shown.look = look;
}

void render_text_page(const TextPage& page, TerminalShadow& shown, std::string& out) {
    const bool full = !shown.valid;
    // Colours are reset before the clear, since many terminals erase with the current background.
    // The clear leaves the cursor where it was, so -1 forces a move for the first cell.
    if (full) {
        shown.attr = -1;
        shown.look = CURSOR_UNKNOWN;
        out += "\x1b[0m\x1b[2J";
        shown.row = shown.col = -1;
    }
    for (int row = 0; row < TEXT_ROWS; ++row)
        for (int col = 0; col < page.columns; ++col) {
            const TextCell& want = page.cells[row][col];
            const TextCell& have = shown.cells[row][col];
            if (full || want.ch != have.ch || want.attr != have.attr)
                send_cell(page, shown, out, row, col);
        }
    shown.valid = true;
    send_cursor(page, shown, out);
}

} // namespace pc
