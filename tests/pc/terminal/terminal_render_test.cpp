// What the terminal view sends: colours, glyphs, differences, the cursor, the
// plain text left at the end and the dump snapshot.
#include <gtest/gtest.h>

#include <string>

#include "pc/terminal/terminal_render.h"
#include "pc/terminal/terminal_view.h"
#include "pc/text/cp437.h"
#include "pc/text/text_dump.h"
#include "pc/text/text_page.h"

using namespace pc;

// The low four bits of an attribute are the foreground and the high four the background. The PC
// has blue in bit 0 and red in bit 2, and SGR colours have them the other way round. For 0x1F,
// background 1 becomes 4 and gives 44, and foreground 15 is bright white, 97. For 0x9C, bright red
// text gives 91 and the bright blue background 104.
TEST(TerminalColours, AttributesBecomeSgrWithRedAndBlueSwapped) {
    struct Case {
        const char* name;
        uint8_t attr;
        const char* sgr;
    } cases[] = {
        {"grey on black", 0x07, "\x1b[37;40m"},
        {"white on blue", 0x1F, "\x1b[97;44m"},
        {"yellow on red", 0x4E, "\x1b[93;41m"},
        {"black on grey", 0x70, "\x1b[30;47m"},
        {"cyan stays cyan", 0x03, "\x1b[36;40m"},
        {"brown is dark yellow", 0x06, "\x1b[33;40m"},
        {"magenta", 0x05, "\x1b[35;40m"},
        {"bit 7 brightens the background", 0x9C, "\x1b[91;104m"},
        {"bright white on bright white", 0xFF, "\x1b[97;107m"},
    };
    for (const Case& c : cases) EXPECT_EQ(sgr_for_attribute(c.attr), c.sgr) << c.name;
}

TEST(TerminalColours, CursorLookFromTheStartLine) {
    struct Case {
        const char* name;
        uint8_t start;
        CursorLook look;
    } cases[] = {
        {"underline 6", 6, CURSOR_UNDERLINE}, {"lower half from 4", 4, CURSOR_UNDERLINE},
        {"block from 0", 0, CURSOR_BLOCK},    {"upper half 3", 3, CURSOR_BLOCK},
        {"bit 5 hides", 0x26, CURSOR_HIDDEN}, {"mono underline 11", 11, CURSOR_UNDERLINE},
    };
    for (const Case& c : cases) EXPECT_EQ(cursor_look(c.start), c.look) << c.name;
}

// Codes that are controls in ASCII have pictures in this character set, such as 0x01 and 0x7F, but
// 0x00 is sent as a plain space.
TEST(TerminalGlyphs, Cp437AsUtf8) {
    struct Case {
        uint8_t ch;
        const char* utf8;
    } cases[] = {{'A', "A"},       {0x00, " "},      {0x01, "\u263A"}, {0xC9, "\u2554"},
                 {0xCD, "\u2550"}, {0xB3, "\u2502"}, {0xDA, "\u250C"}, {0x7F, "\u2302"},
                 {0xE1, "\u00DF"}, {0xFF, "\u00A0"}};
    for (const Case& c : cases) {
        const Utf8Glyph& g = cp437_utf8(c.ch);
        // The string is built from the stored length, so the test does not need the glyph to end
        // in a zero byte. The cast makes a failure print the code as a number.
        EXPECT_EQ(std::string(g.bytes, g.length), c.utf8) << int(c.ch);
    }
}

// Starts each test with a blank 80-column page that has already been drawn once, so that out holds
// only what the test's own changes cause.
class Render : public ::testing::Test {
  protected:
    // The record of what the terminal shows at present. It must be passed to every render of a
    // test, because differences are worked out against it.
    TerminalShadow shown{};
    std::string out;
    void SetUp() override {
        text_page_reset(80);
        render_text_page(text_page, shown, out); // full redraw
        out.clear();
    }
};

TEST_F(Render, FullRedrawSendsEveryCellAndTheCursor) {
    // Marking the record as invalid forces a full redraw, which has to begin by resetting the
    // colours and clearing the screen.
    shown.valid = false;
    text_put(0, 0, 0xC9, 0x1F);
    render_text_page(text_page, shown, out);
    EXPECT_EQ(out.rfind("\x1b[0m\x1b[2J", 0), 0u);
    // The colour changes back right after the glyph because the next cell is grey on black again.
    EXPECT_NE(out.find("\x1b[97;44m\u2554\x1b[37;40m"), std::string::npos);
    EXPECT_NE(out.find("\x1b[?25h\x1b[3 q"), std::string::npos);
}

TEST_F(Render, OnlyChangedCellsAreSent) {
    render_text_page(text_page, shown, out);
    EXPECT_EQ(out, "") << "nothing changed";
    text_put(3, 10, 'Z', 0x07);
    render_text_page(text_page, shown, out);
    // Page positions count from 0 and terminal positions from 1, so row 3, column 10 becomes 4;11.
    // No colour is sent as 0x07 is already in force, and the last move returns the cursor to its
    // place on the page.
    EXPECT_EQ(out, "\x1b[4;11HZ\x1b[1;1H");
    out.clear();
    text_put(3, 11, 'a', 0x4E);
    text_put(3, 12, 'b', 0x4E);
    // This is where the terminal's cursor stands after writing "b", so no closing move is
    // expected. The two neighbouring cells also share one move and one colour.
    text_set_cursor(3, 13);
    render_text_page(text_page, shown, out);
    EXPECT_EQ(out, "\x1b[4;12H\x1b[93;41mab");
}

TEST_F(Render, CursorShapeChangesAreSentOnce) {
    // Start value 0x20 has bit 5 set, so only the hiding sequence is sent. The later value 0 shows
    // the cursor again and selects a block.
    text_set_shape(0x20, 7);
    render_text_page(text_page, shown, out);
    EXPECT_EQ(out, "\x1b[?25l");
    out.clear();
    text_set_shape(0, 7);
    render_text_page(text_page, shown, out);
    EXPECT_EQ(out, "\x1b[?25h\x1b[1 q");
}

TEST_F(Render, LastColumnForgetsTheCursorPosition) {
    text_put(0, 79, 'x', 0x07);
    text_put(1, 0, 'y', 0x07);
    render_text_page(text_page, shown, out);
    // After a character in column 80 terminals differ on where the cursor is, since many delay the
    // wrap. The next cell therefore gets an explicit move, although it directly follows on the
    // page.
    EXPECT_EQ(out, "\x1b[1;80Hx\x1b[2;1Hy\x1b[1;1H");
}

// The number of rows is the larger of the last text row plus one and the cursor row. Text on row 2
// with the cursor on row 1 gives three lines; text on row 0 with the cursor on row 2 gives two.
TEST(PlainText, RowsDownToTheLastTextOrAboveTheCursor) {
    struct Case {
        const char* name;
        int text_row; // -1: none
        int cursor_row;
        const char* text;
    } cases[] = {
        {"blank screen, cursor on top", -1, 0, ""},
        {"blank screen, cursor on row 3", -1, 3, "\n\n\n"},
        {"text below the cursor", 2, 1, "\n\n  \u2554\u2550 x\n"},
        {"text above the cursor", 0, 2, "  \u2554\u2550 x\n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        text_page_reset(80);
        if (c.text_row >= 0) {
            text_put(c.text_row, 2, 0xC9, 0x1F);
            text_put(c.text_row, 3, 0xCD, 0x1F);
            text_put(c.text_row, 5, 'x', 0x07);
            text_put(c.text_row, 9, ' ', 0x70); // a coloured blank is still blank
        }
        text_set_cursor(c.cursor_row, 5);
        EXPECT_EQ(text_plain_rows(text_page), c.text);
    }
}

// Checks the dump piece by piece: the heading, the first row of characters, the first row of
// attributes and the closing line.
TEST(Dump, SnapshotFormat) {
    text_page_reset(40);
    text_put(0, 0, 0xB3, 0x4E);
    text_set_cursor(2, 7);
    text_set_shape(0x26, 7);
    text_page.sounds = 2;
    const std::string snap = text_snapshot(text_page, 3, "line-input");
    const std::string head =
        "snapshot 3 line-input\ncursor 2 7 shape 26 07 hidden\nsounds 2\nrows\n";
    ASSERT_EQ(snap.rfind(head, 0), 0u);
    // Rows keep their trailing blanks here, unlike the plain text, so a row always fills the 40
    // columns.
    const std::string row0 = "\u2502" + std::string(39, ' ') + "\n";
    EXPECT_EQ(snap.substr(head.size(), row0.size()), row0);
    const size_t attrs = snap.find("attributes\n");
    ASSERT_NE(attrs, std::string::npos);
    std::string attr_row0 = "4E";
    for (int i = 1; i < 40; ++i) attr_row0 += "07";
    // "attributes\n" is 11 bytes long, and a row of 40 cells takes two hexadecimal digits for each
    // cell plus the line feed, 81 in all.
    EXPECT_EQ(snap.substr(attrs + 11, 81), attr_row0 + "\n");
    EXPECT_EQ(snap.substr(snap.size() - 4), "end\n");
}
