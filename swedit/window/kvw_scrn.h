// Text windows: a rectangle of the screen with its own attribute, optional
// frame and title, output position and save-under copy.
#pragma once

#include <cstdint>

struct screen_region;

// sig of a live record: bytes 0x31, 0x30, 0x56, 0x4B in memory.
constexpr uint32_t KVW_SIGNATURE = 0x4B563031;

struct KVW_SCRN {
    uint32_t sig;
    int16_t top;            // first row of the interior
    int16_t left;           // first column of the interior
    int16_t bottom;         // last row of the interior
    int16_t right;          // last column of the interior
    int16_t attribute;      // interior text and blanks
    int16_t b_attribute;    // frame
    int16_t raw;            // 1: a line feed keeps the column
    int16_t row;            // output row, relative to top
    int16_t col;            // output column, relative to left
    int16_t page;           // always 0
    int16_t border;         // 0 none, 1 single, 2 double, 3 to 5 NUL frame
    int16_t save;           // non-zero: save-under at open, restored at close
    int16_t rowcol;         // cursor at open: row high byte, column low byte
    int16_t old_mode;       // video mode at open
    uint16_t* buff;         // save-under cell buffer, or null
    screen_region* pc_info; // save-under region, or null
};

// Frame characters by style: top line, bottom line, left edge, right edge,
// corners top-left, top-right, bottom-left, bottom-right, the marks before
// and after a title.
constexpr int BORDER_STYLES = 6;
constexpr int BORDER_PARTS = 10;
extern const uint8_t border_chars[BORDER_STYLES][BORDER_PARTS];

// A new window, cleared and framed; null when memory runs out.
KVW_SCRN* scrn_open(int top, int left, int bottom, int right, int attribute, int border,
                    int b_attribute, int raw, int save);
// Puts the screen back and frees the window. A record without the signature
// is listed and ends the program with status 1.
void scrn_close(KVW_SCRN* window);
// The report on a record without the signature: a beep and the record's
// listing. scrn_close gives it before ending the program.
void scrn_report_invalid(const KVW_SCRN* window);
// Range checks with messages at the cursor; 1 when all were in range.
int scrn_check(KVW_SCRN* window);
void scrn_border(KVW_SCRN* window);
void scrn_title(KVW_SCRN* window, const char* text);
void scrn_clear(KVW_SCRN* window);
// Row and column relative to the interior, clamped to it.
void scrn_goto(KVW_SCRN* window, int row, int col);
void scrn_putc(KVW_SCRN* window, int ch);
void scrn_puts(KVW_SCRN* window, const char* text);
void scrn_printf(KVW_SCRN* window, const char* format, ...) __attribute__((format(printf, 2, 3)));
// The record's fields on standard output, under the heading (may be null).
void scrn_dump(const KVW_SCRN* window, const char* heading);
