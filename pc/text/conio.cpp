// The console routines over the text page.
#include "pc/text/conio.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "pc/base/end_signals.h"
#include "pc/text/text_hooks.h"
#include "pc/text/text_page.h"

namespace pc {

// Writes console output into the shared text page at its cursor, in a current attribute kept apart
// from the cells. That state is one Console, zeroed by conio_reset and filled from the cell under
// the cursor by the first call that needs an attribute. cputs and cprintf pass their bytes one by
// one to putch, which draws, moves the cursor and scrolls. Callers count positions from 1, the
// page from 0. Key reads go through text_hooks and give 0 when no routine is registered.
struct Console {
    bool ready;
    uint8_t attr;
    uint8_t start_attr;
};

static Console console;

void conio_reset() {
    console = Console{};
}

// Every console call is a point where a pending signal ends the run.
static void enter() {
    end_signal_take();
    text_ready();
}

// Must run before console.attr is used: the zeroed attribute would draw black on black.
static void console_ready() {
    enter();
    if (console.ready) return;
    console.ready = true;
    console.start_attr = text_page.cells[text_page.row][text_page.col].attr;
    console.attr = console.start_attr;
}

int wherex() {
    enter();
    return text_page.col + 1;
}

int wherey() {
    enter();
    return text_page.row + 1;
}

void gotoxy(int x, int y) {
    enter();
    // Checked here because text_set_cursor would clamp: column 81 would move the cursor to the
    // last column instead of being ignored.
    if (x < 1 || x > text_page.columns || y < 1 || y > TEXT_ROWS) return;
    text_set_cursor(y - 1, x - 1);
}

// Readies the page before its column count is read; the other rectangle routines rely on that.
static bool valid(int l, int t, int r, int b) {
    enter();
    return l >= 1 && t >= 1 && r <= text_page.columns && b <= TEXT_ROWS && l <= r && t <= b;
}

// buf must hold two bytes per cell, so a full 80 by 25 screen takes 4000. Nothing is written to it
// when 0 is returned.
int gettext(int l, int t, int r, int b, void* buf) {
    if (!valid(l, t, r, b)) return 0;
    uint8_t* out = static_cast<uint8_t*>(buf);
    for (int y = t; y <= b; ++y)
        for (int x = l; x <= r; ++x) {
            *out++ = text_page.cells[y - 1][x - 1].ch;
            *out++ = text_page.cells[y - 1][x - 1].attr;
        }
    return 1;
}

int puttext(int l, int t, int r, int b, const void* buf) {
    if (!valid(l, t, r, b)) return 0;
    const uint8_t* in = static_cast<const uint8_t*>(buf);
    for (int y = t; y <= b; ++y)
        for (int x = l; x <= r; ++x, in += 2) text_put(y - 1, x - 1, in[0], in[1]);
    return 1;
}

void clrscr() {
    console_ready();
    // A scroll of 0 lines blanks the whole rectangle.
    text_scroll(0, 0, TEXT_ROWS - 1, text_page.columns - 1, 0, console.attr);
    text_set_cursor(0, 0);
}

void textattr(int attr) {
    console_ready();
    console.attr = static_cast<uint8_t>(attr);
}

void textcolor(int colour) {
    console_ready();
    // Keeps the upper four bits: attribute 0x1F with colour 4 becomes 0x14.
    console.attr = static_cast<uint8_t>((console.attr & 0xF0) | (colour & 0x0F));
}

void textbackground(int colour) {
    console_ready();
    // 0x8F keeps bit 7 and the foreground: attribute 0x07 with colour 1 becomes 0x17. Colour 9 is
    // cut to 1 and gives the same.
    console.attr = static_cast<uint8_t>((console.attr & 0x8F) | (colour & 0x07) << 4);
}

int text_attribute() {
    console_ready();
    return console.attr;
}

int text_start_attribute() {
    console_ready();
    return console.start_attr;
}

void normvideo() {
    textattr(text_start_attribute());
}

static void console_line_feed(int row, int col) {
    if (row + 1 < TEXT_ROWS) {
        text_set_cursor(row + 1, col);
    } else {
        // The new row takes the current attribute, where the BIOS teletype takes that of a cell on
        // the screen.
        text_scroll(0, 0, TEXT_ROWS - 1, text_page.columns - 1, 1, console.attr);
        text_set_cursor(row, col);
    }
}

int putch(int ch) {
    console_ready();
    const int row = text_page.row, col = text_page.col;
    switch (ch & 0xFF) {
    case '\r': text_set_cursor(row, 0); break;
    case '\n': console_line_feed(row, col); break;
    case '\b':
        if (col > 0) text_set_cursor(row, col - 1);
        break;
    case '\a': text_sound(); break;
    default:
        text_put(row, col, static_cast<uint8_t>(ch), console.attr);
        // Past column 79 of 80 the output goes on at column 0 of the next row, scrolling if that
        // was the last row.
        if (col + 1 < text_page.columns)
            text_set_cursor(row, col + 1);
        else
            console_line_feed(row, 0);
        break;
    }
    return ch & 0xFF;
}

int cputs(const char* text) {
    int last = 0;
    for (; *text; ++text) last = putch(static_cast<unsigned char>(*text));
    return last;
}

int cprintf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    // The measuring pass uses up its argument list, so it gets a copy and args stays whole for the
    // second pass.
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length < 0) {
        va_end(args);
        return -1;
    }
    // One more than the length, for the terminating zero that vsnprintf writes.
    std::vector<char> text(static_cast<size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, args);
    va_end(args);
    // Goes by length rather than to the first zero, so a zero byte from %c is also put out.
    for (int i = 0; i < length; ++i) putch(static_cast<unsigned char>(text[i]));
    return length;
}

int getch() {
    return text_hooks.read_key ? text_hooks.read_key(true) : 0;
}

int kbhit() {
    return text_hooks.key_waiting && text_hooks.key_waiting() ? 1 : 0;
}

} // namespace pc
