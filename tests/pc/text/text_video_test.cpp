// The BIOS video service and the console routines on the text page.
#include <gtest/gtest.h>

#include <string>

#include "pc/text/bios_video.h"
#include "pc/text/conio.h"
#include "pc/text/text_page.h"

using namespace pc;

namespace {

// Returns the characters as raw bytes, not UTF-8. The count is cut at the page's right edge, so
// the result can be shorter than asked; the row is not checked.
std::string row_text(int row, int from = 0, int count = 80) {
    std::string text;
    for (int c = from; c < from + count && c < text_page.columns; ++c)
        text += static_cast<char>(text_page.cells[row][c].ch);
    return text;
}

uint8_t attr_at(int row, int col) {
    return text_page.cells[row][col].attr;
}

// Writes the cells directly, past the BIOS service, so that the set-up of a test does not depend
// on the calls it checks and leaves the cursor alone.
void fill_row(int row, char ch, uint8_t attr) {
    for (int c = 0; c < text_page.columns; ++c)
        text_page.cells[row][c] = {static_cast<uint8_t>(ch), attr};
}

// Runs one BIOS video call and returns the registers as the service left them. AH selects the
// function and AL holds its argument: 0x0601 is function 06h with one line. Registers not passed
// are zero, which also means page 0 in BH.
Registers call(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    Registers r{};
    r.ax = ax;
    r.bx = bx;
    r.cx = cx;
    r.dx = dx;
    bios_video_service(r);
    return r;
}

} // namespace

TEST(TextMode, StateAndStartOfEachMode) {
    struct Case {
        const char* name;
        int columns;
        // 0x5003 is 0x50 = 80 columns in mode 3; 0x2801 is 0x28 = 40 columns in mode 1.
        uint16_t state_ax; // AH columns, AL mode
    } cases[] = {{"mode 3", 80, 0x5003}, {"mode 1", 40, 0x2801}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        text_page_reset(c.columns);
        Registers r = call(0x0F00);
        EXPECT_EQ(r.ax, c.state_ax);
        EXPECT_EQ(hi(r.bx), 0);
        // Function 03h returns the cursor in DX, row in DH and column in DL, and its shape in CX.
        r = call(0x0300);
        EXPECT_EQ(r.dx, 0x0000);
        EXPECT_EQ(r.cx, 0x0607); // underline
        // A cell reads as one word with the attribute in the high byte: 0x07 and a blank, 0x20.
        EXPECT_EQ(video_read_ca(0), 0x0720);
        // The last column of the mode is the edge: positions clamp there.
        call(0x0200, 0, 0, 0x3099);
        // Asked for row 0x30 = 48 and column 0x99 = 153, the cursor stops at row 0x18 = 24 and at
        // column 79 or 39.
        r = call(0x0300);
        EXPECT_EQ(r.dx, 0x1800 | (c.columns - 1));
        // No cell was written, yet the page no longer counts as fresh after these calls.
        EXPECT_FALSE(text_page_is_fresh());
    }
}

TEST(TextMode, ShapeHidesWithBit5AndReadsBack) {
    text_page_reset(80);
    call(0x0100, 0, 0x2607);
    EXPECT_TRUE(text_cursor_hidden());
    EXPECT_EQ(call(0x0300).cx, 0x2607);
    call(0x0100, 0, 0x0007);
    EXPECT_FALSE(text_cursor_hidden());
}

TEST(TextMode, OtherPagesChangeNothingAndReadBlank) {
    text_page_reset(80);
    text_put(0, 0, 'A', 0x1F);
    call(0x0200, 0x0100, 0, 0x0505); // page 1
    EXPECT_EQ(text_page.row, 0);
    // BH is page 1, BL the attribute 0x70 and CX the count. If the page were ignored, row 0 would
    // begin with five A's.
    call(0x0941, 0x0170, 5); // write on page 1
    EXPECT_EQ(row_text(0, 0, 2), "A ");
    EXPECT_EQ(call(0x0800, 0x0100).ax, 0x0720);
    // The same read on page 0 finds the A under the cursor, which also shows that the move on page
    // 1 left it at 0,0.
    EXPECT_EQ(call(0x0800, 0x0000).ax, 0x1F41);
}

TEST(BiosVideo, ScrollRectangles) {
    struct Case {
        const char* name;
        // AH 06h scrolls up and 07h down, with the number of lines in AL. Corners hold the row in
        // the high byte and the column in the low one: 0x0302 is row 3, column 2.
        uint16_t ax, cx, dx; // function and lines, top-left, bottom-right
        // In "up one" the rectangle covers columns 0 to 2, so the fourth letter of each row stays:
        // row 0 takes bbb from row 1 and keeps its own a.
        const char* rows[4]; // rows 0..3, columns 0..3 afterwards
    } cases[] = {
        {"up one", 0x0601, 0x0000, 0x0302, {"bbba", "cccb", "dddc", "   d"}},
        {"down two", 0x0702, 0x0101, 0x0303, {"aaaa", "b   ", "c   ", "dbbb"}},
        {"zero lines blanks", 0x0600, 0x0101, 0x0202, {"aaaa", "b  b", "c  c", "dddd"}},
        {"more lines than rows blanks", 0x0609, 0x0000, 0x0103, {"    ", "    ", "cccc", "dddd"}},
        {"inverted does nothing", 0x0601, 0x0303, 0x0000, {"aaaa", "bbbb", "cccc", "dddd"}},
        {"bottom-right past the screen clips",
         0x0601,
         0x0200,
         0xFFFF,
         {"aaaa", "bbbb", "dddd", "eeee"}},
        {"top-left past the screen does nothing",
         0x0601,
         0x1A00,
         0xFFFF,
         {"aaaa", "bbbb", "cccc", "dddd"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        text_page_reset(80);
        // Each row gets its own letter, a to y, so the text shows which row a cell came from.
        for (int r = 0; r < 25; ++r) fill_row(r, static_cast<char>('a' + r), 0x07);
        call(c.ax, 0x1E00, c.cx, c.dx);
        for (int r = 0; r < 4; ++r) EXPECT_EQ(row_text(r, 0, 4), c.rows[r]) << "row " << r;
    }
    // The freed cells take the fill attribute.
    text_page_reset(80);
    // The rectangle is the whole screen, as 0x184F is row 24, column 79. Row 23 receives the old
    // row 24 with its 0x07; only the freed row gets 0x4E.
    call(0x0601, 0x4E00, 0x0000, 0x184F);
    EXPECT_EQ(attr_at(24, 79), 0x4E);
    EXPECT_EQ(attr_at(23, 79), 0x07);
}

TEST(BiosVideo, WriteCountsRunOnAndStopAtTheEnd) {
    struct Case {
        const char* name;
        // 0x0958 is function 09h with X, 0x58. From cursor 0x004F, row 0 column 79, three cells
        // run on to row 1, columns 0 and 1.
        uint16_t ax, bx, cx, dx; // function and character, attribute, count, cursor
        // Not looked at when no cell is written.
        int last_row, last_col;  // last cell written
        int cells;               // cells written
        uint8_t attr;            // attribute of the written cells
    } cases[] = {
        {"09h into the next row", 0x0958, 0x001E, 3, 0x004F, 1, 1, 3, 0x1E},
        {"0Ah keeps the attribute", 0x0A58, 0x001E, 2, 0x0000, 0, 1, 2, 0x07},
        {"a huge count stops at the last cell", 0x0958, 0x0070, 0xFFFF, 0x1800, 24, 79, 80, 0x70},
        {"count 0 writes nothing", 0x0958, 0x0070, 0, 0x0000, 0, 0, 0, 0x07},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        text_page_reset(80);
        call(0x0200, 0, 0, c.dx);
        call(c.ax, c.bx, c.cx, c.dx);
        // Counting over the whole page also catches an X written outside the expected run.
        int written = 0;
        for (int r = 0; r < 25; ++r)
            for (int col = 0; col < 80; ++col)
                if (text_page.cells[r][col].ch == 'X') {
                    ++written;
                    EXPECT_EQ(attr_at(r, col), c.attr);
                }
        EXPECT_EQ(written, c.cells);
        if (c.cells > 0) {
            EXPECT_EQ(text_page.cells[c.last_row][c.last_col].ch, 'X');
        }
        EXPECT_EQ(call(0x0300).dx, c.dx) << "the cursor does not move";
    }
}

TEST(Teletype, ControlsWrapAndScroll) {
    struct Case {
        const char* name;
        int row, col; // cursor before
        const char* text;
        int end_row, end_col;
        int sounds;
    } cases[] = {
        {"plain text advances", 3, 3, "ab", 3, 5, 0},
        {"CR returns to column 0", 3, 7, "\r", 3, 0, 0},
        {"LF keeps the column", 3, 7, "\n", 4, 7, 0},
        {"BS moves left without erasing", 3, 7, "\b", 3, 6, 0},
        {"BS at column 0 stays", 3, 0, "\b", 3, 0, 0},
        {"BEL sounds and draws nothing", 3, 3, "\a", 3, 3, 1},
        {"the last column wraps", 3, 79, "x", 4, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        text_page_reset(80);
        text_set_cursor(c.row, c.col);
        for (const char* p = c.text; *p; ++p) video_tty(static_cast<uint8_t>(*p));
        EXPECT_EQ(text_page.row, c.end_row);
        EXPECT_EQ(text_page.col, c.end_col);
        EXPECT_EQ(text_page.sounds, static_cast<uint32_t>(c.sounds));
    }
    // Backspace moves from column 6 to 5 and leaves the P standing; Q then replaces it, and R
    // lands on the cell coloured 0x4E.
    text_page_reset(80);
    text_put(3, 5, 'P', 0x07);
    text_put(3, 6, ' ', 0x4E);
    text_set_cursor(3, 6);
    video_tty('\b');
    EXPECT_EQ(text_page.cells[3][5].ch, 'P');
    video_tty('Q');
    video_tty('R');
    EXPECT_EQ(row_text(3, 5, 2), "QR");
    EXPECT_EQ(attr_at(3, 6), 0x4E) << "teletype keeps the cell's attribute";
}

// The new bottom row takes the attribute under the cursor when the scroll
// happens: the LF's column, or column 0 after a wrap.
TEST(Teletype, ScrollTakesTheAttributeAtTheCursor) {
    struct Case {
        const char* name;
        int col;
        const char* text;
        uint8_t new_row_attr;
        int end_col;
    } cases[] = {
        {"LF on the last row", 5, "\n", 0x4F, 5},
        {"wrap off the last cell", 79, "Z", 0x1E, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        text_page_reset(80);
        fill_row(24, 'w', 0x1E);
        // One cell of another colour tells the two cases apart: the line feed scrolls with the
        // cursor on it, the wrap with the cursor at column 0, which is 0x1E.
        text_page.cells[24][5].attr = 0x4F;
        text_set_cursor(24, c.col);
        for (const char* p = c.text; *p; ++p) video_tty(static_cast<uint8_t>(*p));
        EXPECT_EQ(text_page.row, 24);
        EXPECT_EQ(text_page.col, c.end_col);
        EXPECT_EQ(text_page.cells[23][0].ch, 'w');
        // Column 10 is under the cursor in neither case, so it shows the fill of the whole row and
        // not a single cell.
        EXPECT_EQ(text_page.cells[24][10].ch, ' ');
        EXPECT_EQ(attr_at(24, 10), c.new_row_attr);
    }
}

TEST(Console, OutputAttributesAndPositions) {
    text_page_reset(80);
    normvideo();
    textattr(0x1F);
    clrscr();
    EXPECT_EQ(attr_at(24, 79), 0x1F);
    EXPECT_EQ(wherex(), 1);
    // Console positions count from 1 with the column first: this is row 24, column 78 of the page.
    gotoxy(79, 25);
    cputs("ab"); // wraps off the last cell: the screen scrolls
    // The two letters fill the last two cells, and the scroll that follows lifts them to row 23.
    EXPECT_EQ(row_text(23, 78, 2), "ab");
    EXPECT_EQ(attr_at(24, 0), 0x1F);
    EXPECT_EQ(wherey(), 25);
    EXPECT_EQ(wherex(), 1);
    gotoxy(10, 5);
    textcolor(14);
    textbackground(4);
    // 42 takes columns 9 and 10, the line feed goes straight down to column 11, and the tab fills
    // one cell like a letter. The cursor ends at column 14, which wherex reports as 15.
    cprintf("%d\n%s", 42, "x\ty"); // LF keeps the column; a tab is drawn
    EXPECT_EQ(row_text(4, 9, 2), "42");
    EXPECT_EQ(row_text(5, 11, 3), "x\ty");
    // Background 4 in the high digit and colour 14 in the low one make 0x4E.
    EXPECT_EQ(attr_at(5, 11), 0x4E);
    gotoxy(0, 5); // off the screen: ignored
    gotoxy(81, 5);
    EXPECT_EQ(wherex(), 15);
    normvideo();
    EXPECT_EQ(text_attribute(), text_start_attribute());
}

TEST(Console, RectanglesRoundTripAndRefuseBadOnes) {
    // The narrow page makes column 41 a bad position, though it would be a good one at 80 columns.
    text_page_reset(40);
    // The buffer holds a character and an attribute for each cell, so two cells take four bytes.
    unsigned char in[4] = {'A', 0x1f, 'B', 0x70}, out[4] = {};
    ASSERT_EQ(puttext(39, 25, 40, 25, in), 1);
    ASSERT_EQ(gettext(39, 25, 40, 25, out), 1);
    EXPECT_EQ(0, memcmp(in, out, 4));
    struct Case {
        const char* name;
        int l, t, r, b;
    } bad[] = {{"left 0", 0, 1, 2, 1},
               {"past 40 columns", 40, 1, 41, 1},
               {"past row 25", 1, 25, 1, 26},
               {"inverted", 3, 1, 2, 1},
               {"inverted rows", 1, 5, 1, 4}};
    // A refused rectangle is reported by 0, a copied one by 1.
    for (const Case& c : bad) EXPECT_EQ(gettext(c.l, c.t, c.r, c.b, out), 0) << c.name;
}
