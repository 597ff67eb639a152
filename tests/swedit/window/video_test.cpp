// The BIOS video wrappers as the window library uses them: the register
// values they put in and the results they take out, seen on the text page.
#include <climits>

#include "swedit/window/video.h"
#include "window_test_support.h"

using namespace window_test;

TEST(Video, CursorShapeHideAndShow) {
    struct Case {
        const char* name;
        int start, end;   // shape set before
        void (*act)(int); // vid_hide_cursor or vid_show_cursor
        int after_start;  // start line afterwards
    } cases[] = {
        {"hide_sets_bit_5", 0x06, 0x07, vid_hide_cursor, 0x26},
        {"show_clears_bits_5_to_7", 0x26, 0x07, vid_show_cursor, 0x06},
        {"show_of_a_shown_cursor_keeps_it", 0x0B, 0x0C, vid_show_cursor, 0x0B},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        pc::text_set_shape(static_cast<uint8_t>(c.start), static_cast<uint8_t>(c.end));
        c.act(0);
        EXPECT_EQ(pc::text_page.shape_start, c.after_start);
        EXPECT_EQ(pc::text_page.shape_end, c.end);
        EXPECT_EQ(vid_get_shape(0), c.after_start << 8 | c.end);
    }
    start();
    vid_set_shape(0xE6, 0x07);
    EXPECT_EQ(pc::text_page.shape_start, 0x66) << "bit 7 of the start is not passed on";
}

TEST(Video, PositionsScrollsAndWrites) {
    start();
    vid_set_cursor(3, 7, 0);
    EXPECT_EQ(vid_get_cursor(0), 3 * 256 + 7);
    int mode = -1, columns = -1, page = -1;
    vid_state(&mode, &columns, &page);
    EXPECT_EQ(mode, 3);
    EXPECT_EQ(columns, 80);
    EXPECT_EQ(page, 0);

    // Two cells written at the cursor, which does not move; 0Ah keeps the
    // attribute and writes nothing for a count of 0.
    vid_write_ca('A', 2, 0x1E, 0);
    EXPECT_EQ(row_text(3, 7, 3), "AA ");
    EXPECT_EQ(attr_at(3, 8), 0x1E);
    EXPECT_EQ(vid_get_cursor(0), 3 * 256 + 7);
    vid_write_c('b', 1, 0);
    vid_write_c('c', 0, 0);
    EXPECT_EQ(vid_read_ca(0), 0x1E << 8 | 'b');

    // Up for positive lines, down for negative ones, 0 blanks.
    for (int r = 0; r < 3; ++r) pc::text_page.cells[10 + r][0] = {static_cast<uint8_t>('0' + r), 7};
    vid_scroll(10, 0, 12, 0, 1, 0x70);
    EXPECT_EQ(row_text(10, 0, 1) + row_text(11, 0, 1) + row_text(12, 0, 1), "12 ");
    EXPECT_EQ(attr_at(12, 0), 0x70);
    vid_scroll(10, 0, 12, 0, -2, 0x07);
    EXPECT_EQ(row_text(10, 0, 1) + row_text(11, 0, 1) + row_text(12, 0, 1), "  1");
    vid_scroll(10, 0, 12, 0, 0, 0x07);
    EXPECT_EQ(row_text(12, 0, 1), " ");
    // Counts beyond 8 bits, either way, blank the rectangle.
    for (int lines : {256, -256, INT_MAX, INT_MIN}) {
        pc::text_page.cells[11][0] = {'x', 7};
        vid_scroll(10, 0, 12, 0, lines, 0x07);
        EXPECT_EQ(row_text(11, 0, 1), " ") << lines;
    }

    // Teletype output keeps the cell's attribute.
    vid_set_cursor(3, 7, 0);
    vid_tty('Z');
    EXPECT_EQ(char_at(3, 7), 'Z');
    EXPECT_EQ(attr_at(3, 7), 0x1E);
    EXPECT_EQ(vid_get_cursor(0), 3 * 256 + 8);
}
