// The text page: 80 by 25 cells of character and attribute, and a cursor.
#include "pc/conio.h"

#include <cstdint>
#include <cstring>

namespace pc {

// Indexed by row, then column, both from 0, then character and attribute; the 1-based positions of
// the interface lose 1 on the way in.
static uint8_t cells[25][80][2];
static bool cells_ready = false;
static int cursor_x = 1, cursor_y = 1;

// Fills the page with blanks on first use, so gettext before any puttext does not return zero
// bytes.
static void ready() {
    if (cells_ready) return;
    for (auto& row : cells)
        for (auto& cell : row) { cell[0] = ' '; cell[1] = 0x07; }
    cells_ready = true;
}

int wherex() { return cursor_x; }
int wherey() { return cursor_y; }
void gotoxy(int x, int y) {
    // A position off the page leaves the cursor where it was.
    if (x < 1 || x > 80 || y < 1 || y > 25) return;
    cursor_x = x;
    cursor_y = y;
}

static bool valid(int l, int t, int r, int b) {
    return l >= 1 && t >= 1 && r <= 80 && b <= 25 && l <= r && t <= b;
}

int gettext(int l, int t, int r, int b, void* buf) {
    ready();
    if (!valid(l, t, r, b)) return 0;
    uint8_t* out = static_cast<uint8_t*>(buf);
    for (int y = t; y <= b; ++y) {
        // Rows follow each other in buf without gaps: 3 columns by 2 rows take 12 bytes.
        std::memcpy(out, cells[y - 1][l - 1], 2 * (r - l + 1));
        out += 2 * (r - l + 1);
    }
    return 1;
}

int puttext(int l, int t, int r, int b, const void* buf) {
    ready();
    if (!valid(l, t, r, b)) return 0;
    const uint8_t* in = static_cast<const uint8_t*>(buf);
    for (int y = t; y <= b; ++y) {
        std::memcpy(cells[y - 1][l - 1], in, 2 * (r - l + 1));
        in += 2 * (r - l + 1);
    }
    return 1;
}

}  // namespace pc
