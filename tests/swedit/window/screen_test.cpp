// The whole-screen clear, teletype output at the cursor and the beeps.
#include "swedit/window/screen.h"
#include "window_test_support.h"

using namespace window_test;

TEST(Screen, ClearBlanksEverythingAndHomesTheCursor) {
    start();
    // The pattern's characters run from '!' to 'z' and include no blank, so a cell that the clear
    // misses is found.
    pattern_screen();
    pc::text_page.row = 20;
    pc::text_page.col = 40;
    clear_screen();
    for (int r = 0; r < pc::TEXT_ROWS; ++r) {
        EXPECT_EQ(row_text(r), std::string(80, ' ')) << r;
        for (int c = 0; c < 80; ++c) ASSERT_EQ(attr_at(r, c), 0x07) << r << "," << c;
    }
    EXPECT_EQ(cursor_row(), 0);
    EXPECT_EQ(cursor_col(), 0);
}

TEST(Screen, TeletypeLineFeedStartsTheNextRow) {
    start();
    pc::text_page.row = 4;
    pc::text_page.col = 10;
    // Set before the output, in the cell where the second row will start. The line feed must bring
    // the cursor back to column 0, not keep column 12.
    pc::text_page.cells[5][0].attr = 0x4E;
    tty_printf("%s\n%d%%", "ab", 7);
    EXPECT_EQ(row_text(4, 10, 3), "ab ");
    EXPECT_EQ(row_text(5, 0, 3), "7% ");
    EXPECT_EQ(attr_at(5, 0), 0x4E) << "teletype keeps the cell's attribute";
    EXPECT_EQ(cursor_row(), 5);
    EXPECT_EQ(cursor_col(), 2);
    tty_puts("\nx");
    EXPECT_EQ(char_at(6, 0), 'x');
}

TEST(Screen, BeepAlwaysBellOnlyWhileOn) {
    // The setting counts as on for 1 alone: with 2 the bell stays silent and just the beep is
    // heard.
    struct Case {
        const char* name;
        int bell_setting;
        int beeps; // one beep and one bell
    } cases[] = {{"bell_on", 1, 2}, {"bell_off", 0, 1}, {"bell_other_value", 2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        bell_on = c.bell_setting;
        StdoutCapture out;
        beep();
        bell();
        EXPECT_EQ(out.beeps(), c.beeps);
    }
    // The last case left the setting at 2, so this shows that the reset restores 1.
    window_library_reset();
    EXPECT_EQ(bell_on, 1);
}
