// Save-under: stacked windows closed in reverse order leave the screen and
// the cursor exactly as before; windows partly off the screen touch only the
// cells on it; a damaged record ends the program with its listing.
#include <gmock/gmock.h>

#include <cstring>

#include "swedit/window/kvw_scrn.h"
#include "swedit/window/screen_region.h"
#include "window_test_support.h"

using namespace window_test;

namespace {

struct Snapshot {
    pc::TextCell cells[pc::TEXT_ROWS][pc::TEXT_MAX_COLUMNS];
    int row, col;
};

Snapshot snapshot() {
    Snapshot s;
    std::memcpy(s.cells, pc::text_page.cells, sizeof s.cells);
    s.row = cursor_row();
    s.col = cursor_col();
    return s;
}

// The number of cells that differ, and the first of them in the message.
::testing::AssertionResult same_screen(const Snapshot& a, const Snapshot& b) {
    int differ = 0;
    std::string first;
    for (int r = 0; r < pc::TEXT_ROWS; ++r)
        for (int c = 0; c < pc::TEXT_MAX_COLUMNS; ++c)
            if (a.cells[r][c].ch != b.cells[r][c].ch || a.cells[r][c].attr != b.cells[r][c].attr) {
                if (differ++ == 0) first = std::to_string(r) + "," + std::to_string(c);
            }
    if (differ == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differ << " cells differ, first at " << first;
}

} // namespace

TEST(SaveUnder, StackedWindowsClosedInReverseLeaveNoTrace) {
    start();
    pattern_screen();
    pc::text_page.row = 17;
    pc::text_page.col = 33;
    const Snapshot before = snapshot();

    KVW_SCRN* form = scrn_open(3, 5, 15, 60, 0x17, 2, 0x1E, 0, 1);
    ASSERT_NE(form, nullptr);
    scrn_title(form, "Form");
    for (int i = 0; i < 20; ++i) scrn_printf(form, "line %d of the form, scrolling\n", i);
    const Snapshot with_form = snapshot();

    KVW_SCRN* box = scrn_open(9, 20, 13, 50, 0x4F, 1, 0x4E, 1, 1);
    ASSERT_NE(box, nullptr);
    scrn_puts(box, "\r\n\r\nmessage box text that wraps round the box and scrolls it\n\n\n");
    EXPECT_FALSE(same_screen(with_form, snapshot()));
    scrn_close(box);
    EXPECT_TRUE(same_screen(with_form, snapshot()));

    scrn_close(form);
    const Snapshot after = snapshot();
    EXPECT_TRUE(same_screen(before, after));
    EXPECT_EQ(after.row, 17);
    EXPECT_EQ(after.col, 33);
}

TEST(SaveUnder, WithoutSaveTheLastContentsStay) {
    start();
    pattern_screen();
    KVW_SCRN* w = scrn_open(3, 5, 4, 20, 0x17, 1, 0x1E, 0, 0);
    ASSERT_NE(w, nullptr);
    scrn_puts(w, "kept");
    scrn_close(w);
    EXPECT_EQ(row_text(3, 4, 6), "\xB3kept ");
    EXPECT_EQ(char_at(2, 4), 0xDA);
}

// Windows partly or wholly off the screen, and inverted ones: only cells on
// the screen are saved, cleared, drawn and restored.
TEST(SaveUnder, WindowsOffTheScreenTouchOnlyCellsOnIt) {
    struct Case {
        const char* name;
        int top, left, bottom, right, border;
    } cases[] = {
        {"over_the_top_left_corner", -3, -10, 2, 5, 1},
        {"over_the_bottom_right_corner", 22, 70, 30, 200, 2},
        {"wholly_below", 40, 10, 45, 20, 1},
        {"inverted", 10, 40, 5, 20, 1},
        {"huge", -30000, -30000, 30000, 30000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        pattern_screen();
        // The range messages go by teletype to rows 12 to 16.
        pc::text_page.row = 12;
        pc::text_page.col = 0;
        const Snapshot before = snapshot();
        KVW_SCRN* w = scrn_open(c.top, c.left, c.bottom, c.right, 0x17, c.border, 0x4E, 0, 1);
        ASSERT_NE(w, nullptr);
        scrn_title(w, "A title of some length");
        for (int i = 0; i < 30; ++i) scrn_puts(w, "text\ttext\n");
        scrn_close(w);
        Snapshot after = snapshot();
        for (int r = 12; r <= 16; ++r)
            for (int col = 0; col < 80; ++col) after.cells[r][col] = before.cells[r][col];
        EXPECT_TRUE(same_screen(before, after));
    }
}

TEST(SaveUnder, RegionsRoundTripCellsInRowOrder) {
    start();
    pattern_screen();
    uint16_t cells[6];
    screen_region* region = region_save(2, 3, 3, 5, cells);
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->count, 6);
    EXPECT_EQ(cells[0], pc::text_page.cells[2][3].attr << 8 | pc::text_page.cells[2][3].ch);
    EXPECT_EQ(cells[5], pc::text_page.cells[3][5].attr << 8 | pc::text_page.cells[3][5].ch);
    const Snapshot before = snapshot();
    for (int r = 2; r <= 3; ++r)
        for (int c = 3; c <= 5; ++c) pc::text_page.cells[r][c] = {'x', 0x70};
    region_restore(region);
    Snapshot after = snapshot();
    after.row = before.row;
    EXPECT_TRUE(same_screen(before, after));
    region->cells = nullptr; // the cells are on the stack here
    region_free(region);
    region_restore(nullptr);
    region_free(nullptr);
}

TEST(SaveUnderDeathTest, DamagedSignatureListsTheRecordAndEndsWithStatus1) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    start();
    KVW_SCRN* w = scrn_open(5, 10, 8, 30, 0x17, 1, 0x4E, 1, 0);
    ASSERT_NE(w, nullptr);
    w->sig = 0x12345678;
    w->rowcol = 0x0304;
    const char* listing = "\a\n\nKVW_SCRN:: Invalid window signature.\n\n"
                          "sig         -:12345678\n"
                          "top         -:5\n"
                          "left        -:10\n"
                          "bottom      -:8\n"
                          "right       -:30\n"
                          "attribute   -:23\n"
                          "b_attribute -:78\n"
                          "raw         -:1\n"
                          "row         -:0\n"
                          "col         -:0\n"
                          "page        -:0\n"
                          "border      -:1\n"
                          "save        -:0\n"
                          "rowcol      -:3  -:4\n"
                          "old_mode    -:3\n"
                          "buff        -:0\n"
                          "pc_info     -:0\n";
    // Standard output is a host file here: its line feeds stay line feeds.
    const std::string expected = listing;
    // The listing goes to standard output; the death test watches standard
    // error, so the child sends one to the other.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            scrn_close(w);
        },
        ::testing::ExitedWithCode(1), ::testing::HasSubstr(expected));
    w->sig = KVW_SIGNATURE; // the parent still owns the record
    scrn_close(w);
}
