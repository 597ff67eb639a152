// The dump written from the text page reads back cell for cell, in both
// widths; a dump that breaks its format fails the reading test at the line
// that breaks it and keeps only the snapshots before it.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

#include "pc/text/text_dump.h"
#include "pc/text/text_page.h"
#include "tests/support/text_dump_reader.h"

using namespace pc;
using test_support::read_text_dump;
using test_support::TextSnapshot;

namespace {

// A page with a box corner, a character 0 and coloured cells at both ends.
void draw_page(int columns) {
    // The reset comes first so that cells not drawn below hold their starting blanks in the asked
    // width.
    text_page_reset(columns);
    text_put(0, 0, 0xC9, 0x1F);
    text_put(0, 1, 0xCD, 0x4E);
    text_put(0, 2, 'A', 0x70);
    text_put(3, 5, 0, 0x07); // character 0 shows as a blank
    // The last cell's column depends on the width, so a reader that mixed up 80 and 40 columns
    // would miss it.
    text_put(24, columns - 1, 0xB3, 0xFF);
    text_set_cursor(24, columns - 1);
    text_set_shape(0x00, 0x07);
    text_page.sounds = 3;
}

} // namespace

TEST(TextDumpReader, ReadsWhatThePageWrote) {
    for (const int columns : {80, 40}) {
        SCOPED_TRACE(columns);
        draw_page(columns);
        // Both snapshots show the same page and differ only in number and reason, so the reader
        // has to split the joined text at the right place.
        const std::vector<TextSnapshot> shots = read_text_dump(
            text_snapshot(text_page, 1, "dos-key") + text_snapshot(text_page, 2, "exit"));
        // This must stop the test, because shots[0] and shots[1] are used below.
        ASSERT_EQ(shots.size(), 2u);
        const TextSnapshot& s = shots[0];
        EXPECT_EQ(s.number, 1);
        EXPECT_EQ(s.reason, "dos-key");
        EXPECT_EQ(shots[1].number, 2);
        EXPECT_EQ(shots[1].reason, "exit");
        EXPECT_EQ(s.columns, columns);
        EXPECT_EQ(s.cursor_row, 24);
        EXPECT_EQ(s.cursor_col, columns - 1);
        EXPECT_EQ(s.shape(), "00 07 block");
        EXPECT_EQ(s.sounds, 3);
        ASSERT_EQ(s.rows.size(), 25u);
        ASSERT_EQ(s.attributes.size(), 25u);
        // Lengths count cells, not bytes: these four cells read back as eight bytes of UTF-8,
        // three for each box glyph.
        EXPECT_EQ(s.text(0, 0, 4), "╔═A ");
        EXPECT_EQ(s.cell(3, 5), " ");
        EXPECT_EQ(s.cell(24, columns - 1), "│");
        EXPECT_EQ(s.text(24, columns - 1, 5), "│") << "a text stops at the row's end";
        EXPECT_EQ(s.cell_attribute(0, 0), 0x1F);
        EXPECT_EQ(s.cell_attribute(0, 1), 0x4E);
        EXPECT_EQ(s.cell_attribute(24, columns - 1), 0xFF);
        // Nothing was drawn here, so the cell still carries the attribute of the reset.
        EXPECT_EQ(s.cell_attribute(12, 7), 0x07);
        // Attributes are held one per cell, although the dump spends two hex digits on each: 160
        // digits for 80 columns.
        EXPECT_EQ(s.attributes[0].size(), static_cast<size_t>(columns));
        EXPECT_FALSE(s.shows("╔═A\n")) << "rows keep their trailing blanks";
        // Trimming drops the 77 blanks after the A (37 in the narrow mode), so the line feed
        // follows it directly.
        EXPECT_NE(s.trimmed_text().find("╔═A\n"), std::string::npos);
        EXPECT_FALSE(s.blank());
        // Only the cells are compared; the differing numbers and reasons do not matter.
        EXPECT_TRUE(s.same_cells(shots[1]));
    }
}

TEST(TextDumpReader, BlankPageAndCursorLooks) {
    text_page_reset(80);
    const struct {
        const char* name;
        uint8_t start;
        const char* shape;
    } cases[] = {
        {"underline", 0x06, "06 07 underline"},
        {"block", 0x00, "00 07 block"},
        {"hidden", 0x26, "26 07 hidden"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        text_set_shape(c.start, 0x07);
        const std::vector<TextSnapshot> shots =
            read_text_dump(text_snapshot(text_page, 1, "bios-key"));
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_EQ(shots[0].shape(), c.shape);
        // The cursor is not content: a page without characters stays blank under each of the
        // looks.
        EXPECT_TRUE(shots[0].blank());
    }
}

// Each case changes the first occurrence of `from` (the last, for a case
// about the end) in a dump of two snapshots into `to`.
TEST(TextDumpReader, AFaultInTheFormatFailsAndStopsTheReading) {
    text_page_reset(80);
    // The x sets row 0 apart from the other rows, so a search for a full blank or grey row skips
    // it and first matches row 1.
    text_put(0, 0, 'x', 0x1F);
    const std::string first = text_snapshot(text_page, 1, "bios-key");
    // With two blocks the number kept tells where reading stopped: 0 in the first block, 1 in or
    // before the second, 2 after both.
    const std::string two = first + text_snapshot(text_page, 2, "exit");
    const std::string blank_row = std::string(80, ' ') + "\n";
    // Row 0 has 1F and then only 79 times 07, too few for this pattern of 80.
    const std::string grey_row = [] {
        std::string r;
        for (int i = 0; i < 80; ++i) r += "07";
        return r + "\n";
    }();
    struct Case {
        const char* name;
        std::string from, to;
        // Part of the failure text the reader must report.
        const char* message;
        // Snapshots completed before the fault, which the reader still returns.
        size_t kept;
        bool at_end = false;
    } cases[] = {
        {"second block numbered 3", "snapshot 2", "snapshot 3", "snapshots out of order", 1},
        {"unknown reason", "bios-key", "mouse", "unknown reason", 0},
        {"no shape on the cursor line", " shape 06 07 underline", "", "not a cursor line", 0},
        {"unknown look", "underline", "bar", "unknown cursor look", 0},
        {"cursor below the last row", "cursor 0 0", "cursor 25 0", "not a cursor line", 0},
        {"cursor past column 79", "cursor 0 0", "cursor 0 80", "not a cursor line", 0},
        {"shape in lower case", "shape 06", "shape 0a", "not a cursor line", 0},
        {"sounds beyond an int", "sounds 0", "sounds 99999999999", "not a sounds line", 0},
        {"sounds not a number", "sounds 0", "sounds 0x", "not a sounds line", 0},
        {"a row one glyph short", blank_row, std::string(79, ' ') + "\n",
         "not as wide as the first", 0},
        {"a first row one glyph short", "x" + std::string(79, ' '), "x" + std::string(78, ' '),
         "neither 80 nor 40", 0},
        {"a row too many", "rows\n", "rows\n" + blank_row, "no attributes line", 0},
        {"a row broken in UTF-8", blank_row, "\xE2\x95 " + std::string(78, ' ') + "\n", "not UTF-8",
         0},
        {"lower-case hex", "1F07", "1f07", "upper-case hex", 0},
        {"an attribute row short", grey_row, "07\n", "two digits a cell", 0},
        {"an attribute row too many", "attributes\n", "attributes\n" + grey_row, "no end line", 0},
        {"stray line between blocks", "end\nsnapshot 2", "end\nnote\nsnapshot 2",
         "not a snapshot line", 1},
        {"the last block cut off", "end\n", "", "no end line", 1, true},
        {"no line feed at the end", "end\n", "end", "no line feed", 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string dump = two;
        const size_t at = c.at_end ? dump.rfind(c.from) : dump.find(c.from);
        // If the dump's wording changes, a case whose text is gone stops the test here instead of
        // passing npos to replace.
        ASSERT_NE(at, std::string::npos);
        dump.replace(at, c.from.size(), c.to);
        std::vector<TextSnapshot> shots;
        // The macro wants exactly one non-fatal failure with this text, so the reader must stop at
        // the first fault and not report follow-on errors.
        EXPECT_NONFATAL_FAILURE(shots = read_text_dump(dump), c.message);
        EXPECT_EQ(shots.size(), c.kept);
    }
    // Column 40 is valid on a cursor line, since 80-column dumps use it; only comparison with the
    // width of the rows shows that it is wrong here.
    SCOPED_TRACE("cursor right of 40 columns");
    text_page_reset(40);
    std::string forty = text_snapshot(text_page, 1, "exit");
    forty.replace(forty.find("cursor 0 0"), 10, "cursor 0 40");
    EXPECT_NONFATAL_FAILURE(read_text_dump(forty), "the cursor is right of the rows");
}

// An empty dump and a file that cannot be opened both give an empty list without failing the test.
TEST(TextDumpReader, NoDumpMeansNoSnapshots) {
    EXPECT_TRUE(read_text_dump("").empty());
    EXPECT_TRUE(test_support::read_text_dump_file("/nonexistent/dump").empty());
    EXPECT_FALSE(TextSnapshot{}.blank()) << "no screen is not a blank screen";
}
