// The text page of the virtual PC: 25 rows of 80 (mode 3) or 40 (mode 1)
// cells of character and attribute, the hardware cursor and its shape. It is
// the one store of the text screen; the BIOS video service, the console
// routines and the terminal view all work on it.
#pragma once

#include <cstdint>

namespace pc {

constexpr int TEXT_ROWS = 25;
constexpr int TEXT_MAX_COLUMNS = 80;
constexpr uint8_t TEXT_BLANK_ATTRIBUTE = 0x07;
constexpr uint8_t CURSOR_START_HIDDEN = 0x20; // bit 5 of the start line

struct TextCell {
    uint8_t ch;
    uint8_t attr;
};

struct TextPage {
    bool ready;
    uint8_t mode; // 3 or 1
    int columns;  // 80 or 40
    TextCell cells[TEXT_ROWS][TEXT_MAX_COLUMNS];
    int row, col;                   // cursor, 0-based, always on the screen
    uint8_t shape_start, shape_end; // as the last set-shape call gave them
    uint32_t sounds;                // speaker sounds so far
    uint64_t version;               // bumped at every change of cells, cursor or shape
};

extern TextPage text_page;

enum CursorLook : int8_t { CURSOR_UNKNOWN = -1, CURSOR_HIDDEN, CURSOR_UNDERLINE, CURSOR_BLOCK };

// How the cursor looks: hidden by bit 5 of the start line; an underline when
// the start line lies in the lower half of the 8-line cell, else a block.
CursorLook cursor_look(uint8_t shape_start);

// Makes the page ready on first use, in the mode DOSPC_TEXTMODE names.
void text_ready();
// Blank page in attribute 07, underline cursor at 0,0, in mode 3 (80
// columns) or 1 (40 columns).
void text_page_reset(int columns);
// Not ready, as before first use: the next use starts a page in the mode
// DOSPC_TEXTMODE names then.
void text_page_forget();

// True when cells, cursor and shape are still as a fresh page has them.
bool text_page_is_fresh();

// The cell writes clip to the page: a cell off the page is not written.
void text_put(int row, int col, uint8_t ch, uint8_t attr);
void text_put_char(int row, int col, uint8_t ch); // keeps the attribute
// Scrolls the rectangle (inclusive, clipped to the page) up by lines (down
// when negative); the freed rows take blanks in attr. 0 lines, or as many
// as the rectangle has rows, blanks it. An inverted rectangle does nothing.
void text_scroll(int top, int left, int bottom, int right, int lines, uint8_t attr);
// Cursor moves clamp to the page.
void text_set_cursor(int row, int col);
void text_set_shape(uint8_t start, uint8_t end);
bool text_cursor_hidden();
// One speaker sound: counted, and a BEL on the terminal.
void text_sound();

// Marks a change: the version goes up and the watcher (the terminal view,
// which sends it at most 30 times a second) is told.
void text_changed();

} // namespace pc
