// Windows over the text screen: frames, titles, output with its control
// characters, wrap and scroll, and the range checks, read back cell by cell.
#include <functional>

#include "swedit/window/kvw_scrn.h"
#include "window_test_support.h"

using namespace window_test;

namespace {

// The arguments of scrn_open in its own order, without the last one, which the test passes as 0.
// The rectangle is the interior: a frame lies one cell outside it, so top 5 and left 10 put the
// corner at row 4, column 9. The cases fill the fields by position, so their order matters.
struct Open {
    int top, left, bottom, right, attribute, border, b_attribute, raw;
};

// Text expected on the screen from (row, col) on.
struct Cells {
    // Counted from 0 on the whole screen, not from the window's corner.
    int row, col;
    // Its length sets how many cells are compared. A blank at the end of a text therefore also
    // checks that nothing was written behind it. NUL cells need the count constructor, since a
    // plain literal would end at the first NUL.
    std::string text;
};

struct WindowCase {
    const char* name;
    Open open;
    std::function<void(KVW_SCRN*)> write;
    std::vector<Cells> expect;
    // Counted from 0 inside the window, unlike the positions in Cells.
    int out_row, out_col; // output position afterwards
};

// The marks on either side of a title count towards its width when it is centred. "Title" takes 2
// + 5 + 2 = 9 of 30 columns; of the 21 left over, 10 line cells go before it and 11 behind.
const std::string TITLE_BEFORE = "\xB4 ", TITLE_AFTER = " \xC3";

// A title that stops at a line end is still centred by its full length: "ab\ncd" counts 5
// characters, so its mark stands at column 20 as for "Title", and the closing mark is not written.
// A tab moves eight columns on from where it stands, not to a fixed stop: after "ab" the next
// character lands in column 10.
const WindowCase WINDOW_CASES[] = {
    {"border_7_is_reported_and_drawn_single",
     {5, 10, 8, 30, 0x17, 7, 0x4E, 0},
     [](KVW_SCRN*) {},
     {{0, 0, " KVW_SCRN::border value out of range, 7, defaulting to 1."},
      {4, 9, "\xDA\xC4\xC4"},
      {5, 9, "\xB3"},
      {9, 30, "\xC4\xD9"}},
     0,
     0},
    {"border_3_is_a_frame_of_nul_cells",
     {5, 10, 8, 30, 0x17, 3, 0x4E, 0},
     [](KVW_SCRN*) {},
     {{4, 9, std::string(23, '\0')}, {6, 9, std::string(1, '\0')}, {9, 9, std::string(23, '\0')}},
     0,
     0},
    {"double_frame",
     {5, 10, 6, 12, 0x17, 2, 0x4E, 0},
     [](KVW_SCRN*) {},
     {{4, 9, "\xC9\xCD\xCD\xCD\xBB"}, {5, 9, "\xBA   \xBA"}, {7, 9, "\xC8\xCD\xCD\xCD\xBC"}},
     0,
     0},
    {"title_centred_on_the_top_line",
     {5, 10, 8, 39, 0x17, 1, 0x4E, 0},
     [](KVW_SCRN* w) { scrn_title(w, "Title"); },
     {{4, 9,
       std::string("\xDA") + std::string(10, '\xC4') + TITLE_BEFORE + "Title" + TITLE_AFTER +
           std::string(11, '\xC4') + "\xBF"}},
     0,
     0},
    {"title_longer_than_the_window_starts_behind_the_corner",
     {5, 10, 8, 19, 0x17, 1, 0x4E, 0},
     [](KVW_SCRN* w) { scrn_title(w, "A much longer title"); },
     {{4, 9, "\xDA" + TITLE_BEFORE + "A much longer title" + TITLE_AFTER}, {5, 9, "\xB3 "}},
     0,
     0},
    {"title_ends_at_a_line_end",
     {5, 10, 8, 39, 0x17, 1, 0x4E, 0},
     [](KVW_SCRN* w) { scrn_title(w, "ab\ncd"); },
     {{4, 19, "\xC4\xB4 ab\xC4\xC4"}, {5, 10, std::string(30, ' ')}},
     0,
     0},
    {"title_of_a_style_without_marks_is_not_written",
     {5, 10, 8, 39, 0x17, 3, 0x4E, 0},
     [](KVW_SCRN* w) { scrn_title(w, "Title"); },
     {{4, 9, std::string(32, '\0')}},
     0,
     0},
    {"51_characters_in_50_columns_wrap_once",
     {2, 10, 10, 59, 0x17, 0, 0, 0},
     [](KVW_SCRN* w) {
         // Fifty characters fill columns 10 to 59 of the first row, and the 51st must land at the
         // start of the second.
         for (int i = 0; i < 5; ++i) scrn_puts(w, "0123456789");
         scrn_puts(w, "Z");
     },
     {{2, 10, "0123456789"}, {2, 50, "0123456789"}, {2, 60, " "}, {3, 10, "Z "}},
     1,
     1},
    {"past_the_last_row_scrolls_and_goes_on_at_column_0",
     {2, 10, 4, 29, 0x17, 0, 0, 0},
     [](KVW_SCRN* w) { scrn_puts(w, "a\nb\nc\nd\ne"); },
     {{2, 10, "c "}, {3, 10, "d "}, {4, 10, "e "}},
     2,
     1},
    {"raw_line_feed_keeps_the_column",
     {2, 10, 4, 29, 0x17, 0, 0, 1},
     [](KVW_SCRN* w) { scrn_puts(w, "ab\ncd"); },
     {{2, 10, "ab  "}, {3, 10, "  cd"}},
     1,
     4},
    {"raw_cr_lf_starts_the_next_row",
     {2, 10, 4, 29, 0x17, 0, 0, 1},
     [](KVW_SCRN* w) { scrn_puts(w, "ab\r\ncd"); },
     {{2, 10, "ab  "}, {3, 10, "cd  "}},
     1,
     2},
    {"plain_line_feed_starts_the_next_row",
     {2, 10, 4, 29, 0x17, 0, 0, 0},
     [](KVW_SCRN* w) { scrn_puts(w, "ab\ncd"); },
     {{3, 10, "cd  "}},
     1,
     2},
    {"tab_two_columns_before_the_edge_writes_two_blanks_and_wraps",
     {2, 10, 4, 29, 0x17, 0, 0, 0},
     [](KVW_SCRN* w) {
         // The 20 letters fill row 0. The tab from column 18 then blanks the s and t and stops at
         // the edge: its other six columns are not carried into the next row, so X lands in column
         // 0 there.
         scrn_puts(w, "abcdefghijklmnopqrst");
         scrn_goto(w, 0, 18);
         scrn_puts(w, "\tX");
     },
     {{2, 10, "abcdefghijklmnopqr  "}, {3, 10, "X "}},
     1,
     1},
    {"tab_inside_the_row_moves_eight",
     {2, 10, 4, 29, 0x17, 0, 0, 0},
     [](KVW_SCRN* w) { scrn_puts(w, "ab\tc"); },
     {{2, 10, "ab        c"}},
     0,
     11},
    {"backspace_at_column_0_stays",
     {2, 10, 4, 29, 0x17, 0, 0, 0},
     [](KVW_SCRN* w) { scrn_puts(w, "\bX\b\bY"); },
     {{2, 10, "Y "}},
     0,
     1},
    {"nul_and_ff_write_nothing",
     {2, 10, 4, 29, 0x17, 0, 0, 0},
     [](KVW_SCRN* w) {
         // The two codes must not move the output position either: b follows a directly and the
         // column ends at 2.
         scrn_putc(w, 'a');
         scrn_putc(w, 0x00);
         scrn_putc(w, 0xFF);
         scrn_putc(w, 'b');
     },
     {{2, 10, "ab "}},
     0,
     2},
    {"goto_beyond_the_interior_is_clamped_then_wraps_and_scrolls",
     {2, 10, 4, 29, 0x17, 0, 0, 0},
     [](KVW_SCRN* w) {
         // The interior is 3 rows by 20 columns, so the position becomes row 2, column 19. Q fills
         // the last cell, the wrap follows at once and scrolls, and Q is then found one row
         // higher, on screen row 3.
         scrn_goto(w, 99, 99);
         scrn_putc(w, 'Q');
     },
     {{3, 29, "Q"}, {4, 29, " "}},
     2,
     0},
    {"printf_text_is_an_argument",
     {2, 10, 4, 29, 0x17, 0, 0, 0},
     [](KVW_SCRN* w) { scrn_printf(w, "%s=%d", "%d%s", 42); },
     {{2, 10, "%d%s=42 "}},
     0,
     7},
};

TEST(Window, DrawsAndWritesCells) {
    for (const WindowCase& c : WINDOW_CASES) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh screen, because closing a window opened without saving leaves its
        // contents behind.
        start();
        const Open& o = c.open;
        KVW_SCRN* w = scrn_open(o.top, o.left, o.bottom, o.right, o.attribute, o.border,
                                o.b_attribute, o.raw, 0);
        ASSERT_NE(w, nullptr);
        c.write(w);
        for (const Cells& e : c.expect)
            EXPECT_EQ(row_text(e.row, e.col, static_cast<int>(e.text.size())), e.text)
                << "at row " << e.row << " column " << e.col;
        // The record holds the position relative to the window and the hardware cursor the one on
        // the screen; the two must agree after every case. That includes border 7, where a range
        // message was first written on row 0.
        EXPECT_EQ(w->row, c.out_row);
        EXPECT_EQ(w->col, c.out_col);
        EXPECT_EQ(cursor_row(), w->top + c.out_row);
        EXPECT_EQ(cursor_col(), w->left + c.out_col);
        scrn_close(w);
    }
}

// Interior cells take the window's attribute, frame cells and the title
// (written by teletype over the frame) keep the frame's.
TEST(Window, AttributesOfInteriorFrameAndTitle) {
    start();
    // Border 3 draws NUL cells, so the frame is judged by its attribute alone.
    KVW_SCRN* w = scrn_open(5, 10, 8, 39, 0x17, 3, 0x4E, 0, 0);
    ASSERT_NE(w, nullptr);
    scrn_puts(w, "x\ty");
    EXPECT_EQ(attr_at(5, 10), 0x17);
    EXPECT_EQ(attr_at(5, 11), 0x17); // tab blank
    // The last interior cell, which the text never reaches: its attribute comes from the clearing
    // when the window opens.
    EXPECT_EQ(attr_at(8, 39), 0x17); // cleared
    EXPECT_EQ(attr_at(4, 9), 0x4E);
    EXPECT_EQ(attr_at(9, 40), 0x4E);
    EXPECT_EQ(attr_at(6, 40), 0x4E);
    // The bottom frame line is row 9, so this is the first row below the window.
    EXPECT_EQ(attr_at(10, 10), 0x07); // outside
    scrn_close(w);

    start();
    w = scrn_open(5, 10, 8, 39, 0x17, 1, 0x4E, 0, 0);
    scrn_title(w, "T");
    // With its marks the title is 5 wide: (30 - 5) / 2 = 12 columns in, the mark stands at column
    // 22, a blank at 23 and the T at 24.
    EXPECT_EQ(char_at(4, 24), 'T');
    EXPECT_EQ(attr_at(4, 24), 0x4E);
    EXPECT_EQ(cursor_row(), 5); // the title puts the cursor back
    EXPECT_EQ(cursor_col(), 10);
    scrn_close(w);
}

struct CheckCase {
    const char* name;
    int top, left, bottom, right, border;
    // Empty when every bound is accepted.
    std::vector<std::string> messages; // screen rows from row 0
    int result;
    int border_after;
    // A default, so that just the cases for a 40-column screen need to name it.
    int columns = 80;
};

// Without a frame the bounds are rows 0 to 24 and columns 0 to 79. A frame takes one cell on each
// side, which leaves 1 to 23 and 1 to 78. Inverted rows are reported for both top and bottom.
// Border 9 turns into 1 before the bounds are checked, so a whole-screen window that would pass
// without a frame fails on all four sides.
const CheckCase CHECK_CASES[] = {
    {"whole_screen_without_frame", 0, 0, 24, 79, 0, {}, 1, 0},
    {"top_above_the_screen", -1, 0, 24, 79, 0, {"KVW_SCRN::top value out of range, -1"}, 0, 0},
    {"left_off_the_screen", 0, -1, 24, 79, 0, {"KVW_SCRN::left value out of range, -1"}, 0, 0},
    {"bottom_below_the_screen", 0, 0, 25, 79, 0, {"KVW_SCRN::bottom value out of range, 25"}, 0, 0},
    {"right_off_the_screen", 0, 0, 24, 80, 0, {"KVW_SCRN::right value out of range, 80"}, 0, 0},
    {"framed_leaves_room_for_the_frame", 1, 1, 23, 78, 1, {}, 1, 1},
    {"framed_top_on_row_0", 0, 1, 23, 78, 1, {"KVW_SCRN::top value out of range, 0"}, 0, 1},
    {"framed_left_on_column_0", 1, 0, 23, 78, 2, {"KVW_SCRN::left value out of range, 0"}, 0, 2},
    {"framed_bottom_on_the_last_row",
     1,
     1,
     24,
     78,
     1,
     {"KVW_SCRN::bottom value out of range, 24"},
     0,
     1},
    {"framed_right_on_the_last_column",
     1,
     1,
     23,
     79,
     5,
     {"KVW_SCRN::right value out of range, 79"},
     0,
     5},
    {"inverted_rows",
     6,
     1,
     5,
     78,
     0,
     {"KVW_SCRN::top value out of range, 6", "KVW_SCRN::bottom value out of range, 5"},
     0,
     0},
    {"forty_columns_whole_screen", 0, 0, 24, 39, 0, {}, 1, 0, 40},
    {"forty_columns_right_off_the_screen",
     0,
     0,
     24,
     40,
     0,
     {"KVW_SCRN::right value out of range, 40"},
     0,
     0,
     40},
    {"border_above_5_becomes_a_frame_before_the_bounds",
     0,
     0,
     24,
     79,
     9,
     {" KVW_SCRN::border value out of range, 9, defaulting to 1.",
      "KVW_SCRN::top value out of range, 0", "KVW_SCRN::left value out of range, 0",
      "KVW_SCRN::bottom value out of range, 24", "KVW_SCRN::right value out of range, 79"},
     0,
     1},
};

TEST(Window, RangeChecks) {
    for (const CheckCase& c : CHECK_CASES) {
        SCOPED_TRACE(c.name);
        start(c.columns);
        // The record is filled by hand instead of through scrn_open, so scrn_check is tested alone
        // and no window is drawn over the messages.
        KVW_SCRN w{};
        w.sig = KVW_SIGNATURE;
        w.top = static_cast<int16_t>(c.top);
        w.left = static_cast<int16_t>(c.left);
        w.bottom = static_cast<int16_t>(c.bottom);
        w.right = static_cast<int16_t>(c.right);
        w.border = static_cast<int16_t>(c.border);
        // A raw value other than 0 and 1, which the check must bring to 1 even when a bound is
        // refused.
        w.raw = 5;
        EXPECT_EQ(scrn_check(&w), c.result);
        EXPECT_EQ(w.border, c.border_after);
        EXPECT_EQ(w.raw, 1);
        // One message to a row, in the order of the checks. The extra blank compared behind each
        // one catches a text that runs on, such as a number with too many digits.
        for (size_t i = 0; i < c.messages.size(); ++i)
            EXPECT_EQ(row_text(static_cast<int>(i), 0, static_cast<int>(c.messages[i].size()) + 1),
                      c.messages[i] + " ");
        // The row below the last message must be empty, which shows that no further message came.
        // For a case without messages this is row 0.
        EXPECT_EQ(row_text(static_cast<int>(c.messages.size())),
                  std::string(static_cast<size_t>(c.columns), ' '));
    }
}

} // namespace
