// The field editor as a table: a value, its buffer size, the flags, the
// insert state and the keys typed, against the buffer afterwards, the key
// that ended the edit, the field's row as left on the screen and the beeps.
#include <cstring>

#include "swedit/window/field_edit.h"
#include "swedit/window/kvw_scrn.h"
#include "swedit/window/video.h"
#include "window_test_support.h"

using namespace window_test;
using namespace std::string_literals;

namespace {

// The table below fills these members by position, so a new member goes behind keys_left, where
// rows that do not name it still compile and get its default. start_at_end and clear_first are
// passed to field_edit as arguments, while insert is set beforehand through set_insert.
struct FieldCase {
    const char* name;
    std::string buffer; // the buffer's first bytes; the rest of it is zero
    int size;
    bool start_at_end, clear_first, insert;
    const char* keys;
    std::string after; // the buffer's first `size` bytes afterwards (zero padded)
    int last_key;
    // The string's own length decides how many cells are compared. With size 6 that is normally
    // six: five for the value and one behind them.
    std::string row; // the field's maxlen cells and the one behind them
    int beeps;
    // Keys still queued when field_edit returns. It is 1 where the field ends by itself: with size
    // 2 the "y" of "yz" takes the only position, so "z" is never read.
    int keys_left = 0;
};

// RET is also what field_edit returns when it ends without an exit key, so a row can expect it
// with no Enter in its script.
constexpr int RET = 0x0D, TAB = 0x09;

// Values with a NUL inside need the s suffix, since a plain literal would end at the first NUL. A
// field of size n holds n - 1 characters. With "abcde" in size 6, End stops on the "e", "x"
// replaces it, and the field returns RET with the bell while Tab stays queued. In "ab\0XYZ" a "c"
// typed at the end puts the new NUL over the "X" and leaves "YZ" alone. With clear_first, F1
// empties the value and the "q" is used up by the help screen, so it does not reach the field.
const FieldCase FIELD_CASES[] = {
    {"type_into_an_empty_field", "", 6, false, false, false, "abc<Tab>", "abc", TAB, "abc   ", 0},
    {"size_2_full_after_one_character_returns_without_a_key", "", 2, false, false, false, "yz", "y",
     RET, "y ", 1, 1},
    {"size_1_returns_at_once_with_the_bell", "", 1, false, false, false, "z", "", RET, " ", 1, 1},
    {"size_0_returns_at_once_untouched", "ab", 0, false, false, false, "z", "", RET, "    ", 0, 1},
    {"tab_first_keeps_a_clear_first_value", "hello", 8, false, true, false, "<Tab>", "hello", TAB,
     "hello   ", 0},
    {"clear_first_empties_all_bytes_on_right_arrow", "hello\0st"s, 9, false, true, false,
     "<Right>x<Tab>", "x", TAB, "x        ", 1},
    {"clear_first_empties_on_left", "hello", 8, true, true, false, "<Left><Tab>", "", TAB,
     "         ", 1},
    {"clear_first_empties_on_ins", "hello", 8, false, true, false, "<Ins><Tab>", "", TAB,
     "         ", 0},
    {"clear_first_empties_on_f1", "hello", 8, false, true, false, "<F1>q<Tab>", "", TAB,
     "         ", 0},
    {"left_at_the_start_beeps_and_stays", "abc", 6, false, false, false, "<Left>x<Tab>", "xbc", TAB,
     "xbc   ", 1},
    {"right_at_the_end_beeps_and_stays", "ab", 6, true, false, false, "<Right>c<Tab>", "abc", TAB,
     "abc   ", 1},
    {"ctrl_s_and_ctrl_d_move_too", "abc", 6, false, false, false, "<Ctrl-D><Ctrl-D><Ctrl-S>x<Tab>",
     "axc", TAB, "axc   ", 0},
    {"end_in_a_full_field_stops_before_the_last", "abcde", 6, false, false, false, "<End>x<Tab>",
     "abcdx", RET, "abcdx ", 1, 1},
    {"ctrl_f_is_end", "abc", 6, false, false, false, "<Ctrl-F>d<Tab>", "abcd", TAB, "abcd  ", 0},
    {"start_at_end_of_a_full_field_is_on_its_last", "abcde", 6, true, false, false, "<Tab>",
     "abcde", TAB, "abcde ", 0},
    {"home_then_insert", "bcd", 8, true, false, true, "<Home>a<Tab>", "abcd", TAB, "abcd    ", 0},
    {"insert_into_a_full_field_drops_the_last", "abcde", 6, false, false, true, "x<Tab>", "xabcd",
     TAB, "xabcd ", 0},
    {"overtype_replaces_under_the_cursor", "abcde", 6, false, false, false, "x<Tab>", "xbcde", TAB,
     "xbcde ", 0},
    {"overtype_append_ends_the_value_behind_stale_bytes", "ab\0XYZ"s, 8, true, false, false,
     "c<Tab>", "abc\0YZ"s, TAB, "abc     ", 0},
    {"insert_append_keeps_the_nul", "ab\0XYZ"s, 8, true, false, true, "c<Tab>", "abc\0YZ"s, TAB,
     "abc     ", 0},
    {"del_removes_at_the_cursor", "abcd", 8, false, false, false, "<Right><Del><Tab>", "acd", TAB,
     "acd     ", 0},
    {"ctrl_g_is_del", "abcd", 8, false, false, false, "<Ctrl-G><Tab>", "bcd", TAB, "bcd     ", 0},
    {"del_behind_the_value_beeps", "ab", 8, true, false, false, "<Del><Tab>", "ab", TAB, "ab      ",
     1},
    {"backspace_removes_before_the_cursor", "abcd", 8, true, false, false, "<BS><BS><Tab>", "ab",
     TAB, "ab      ", 0},
    {"backspace_in_the_middle", "abcd", 8, false, false, false, "<Right><Right><BS><Tab>", "acd",
     TAB, "acd     ", 0},
    {"backspace_at_the_start_beeps", "ab", 8, false, false, false, "<BS><Tab>", "ab", TAB,
     "ab      ", 1},
    {"ctrl_y_cuts_at_the_cursor", "abcdef", 10, false, false, false, "<Right><Right><Ctrl-Y><Tab>",
     "ab", TAB, "ab         ", 0},
    {"control_character_beeps", "", 6, false, false, false, "<Ctrl-B>a<Tab>", "a", TAB, "a     ",
     1},
    {"pad_character_above_7e_beeps", "", 6, false, false, false, "<0x00E9>a<Tab>", "a", TAB,
     "a     ", 1},
    {"pad_character_equal_to_an_exit_key_ends", "ab", 6, false, false, false, "<0x008D>", "ab",
     0x8D, "ab    ", 0},
    {"extended_key_without_code_ends_with_0", "ab", 6, false, false, false, "<0x4A00>", "ab", 0x00,
     "ab    ", 0},
    {"ctrl_x_ends", "ab", 6, false, false, false, "<Ctrl-X>", "ab", 0x18, "ab    ", 0},
    {"full_field_by_typing_returns_with_the_bell", "abcd", 6, true, false, false, "e<Tab>", "abcde",
     RET, "abcde ", 1, 1},
    {"value_longer_than_the_field_is_a_full_field", "abcdefgh", 5, true, false, false, "x<Tab>",
     "abcxe", RET, "abcx ", 1, 1},
    {"insert_into_a_value_longer_than_the_field", "abcdefgh", 5, false, false, true, "<Home>x<Tab>",
     "xabce", TAB, "xabc ", 0},
    {"del_in_a_value_longer_than_the_field", "abcdefgh", 5, false, false, false, "<Del><Tab>",
     "bcd\0e"s, TAB, "bcd  ", 0},
};

// The window opens at row 5, column 10 without a frame, so the field starts on screen row 6,
// column 15. The row_text call in the test has these sums written out and must change along with
// the window or these constants.
constexpr int FIELD_ROW = 1, FIELD_COL = 5; // in the window
constexpr int GUARD = 8;                    // bytes behind the buffer that must stay

// Each row gets its own window and a buffer with guard bytes behind it. field_edit runs on the
// scripted keys, and then the buffer, the returned key, the screen, the bell and the cursor shape
// are checked.
TEST(FieldEdit, Table) {
    for (const FieldCase& c : FIELD_CASES) {
        SCOPED_TRACE(c.name);
        start();
        set_insert(c.insert);
        KVW_SCRN* w = scrn_open(5, 10, 7, 69, 0x17, 0, 0, 0, 0);
        ASSERT_NE(w, nullptr);
        const int size = c.size;
        std::string buffer = c.buffer;
        // The buffer is at least size bytes, but also long enough for the whole initial value and
        // a NUL. "abcdefgh" with size 5 gives 9 bytes, so the rows with an overlong value still
        // begin with all of it.
        buffer.resize(static_cast<size_t>(std::max(size, static_cast<int>(buffer.size()) + 1)),
                      '\0');
        buffer.append(GUARD, '\x5A');
        // Everything from offset size on must survive, not just the guard. For "abcdefgh" with
        // size 5 this is "fgh", its NUL and the 8 guard bytes.
        const std::string behind = buffer.substr(static_cast<size_t>(size));
        // A shape that the edit would not set by itself: the probe tests see 06 07 and 00 07
        // during editing. Finding 3 and 5 again afterwards therefore shows that the old shape was
        // restored.
        vid_set_shape(3, 5);
        queue_keys(c.keys);
        // No row expects -1, so a key that is not stored through the pointer shows up in the check
        // of last.
        int16_t last = -1;
        int key = 0;
        int beeps = 0;
        {
            // The capture covers the edit alone, and the beeps have to be counted before it goes
            // out of scope. The checks below then report outside it.
            StdoutCapture out;
            key = field_edit(w, buffer.data(), size, FIELD_ROW, FIELD_COL, &last, c.start_at_end,
                             c.clear_first);
            beeps = out.beeps();
        }
        // Padding the expected text with zeros makes the bytes behind it part of the check. For
        // "hello\0st" with size 9 and clear_first, "x" must be followed by eight zero bytes, so
        // clearing only the first byte would fail.
        std::string after = c.after;
        after.resize(static_cast<size_t>(size), '\0');
        EXPECT_EQ(buffer.substr(0, static_cast<size_t>(size)), after);
        EXPECT_EQ(buffer.substr(static_cast<size_t>(size)), behind) << "bytes behind the buffer";
        EXPECT_EQ(key, c.last_key);
        EXPECT_EQ(last, c.last_key);
        EXPECT_EQ(row_text(6, 15, static_cast<int>(c.row.size())), c.row);
        EXPECT_EQ(beeps, c.beeps);
        // Keys that remain here are read off below, so that they do not run into the next row's
        // script.
        EXPECT_EQ(keys_left(), c.keys_left);
        EXPECT_EQ(pc::text_page.shape_start, 3) << "cursor shape put back";
        EXPECT_EQ(pc::text_page.shape_end, 5);
        while (keys_left() > 0) pc::bios_read_key();
        scrn_close(w);
    }
}

// The same situation as the size 2 row of the table, but with the bell off: one character fills
// the field, which must still return RET, now without a beep.
TEST(FieldEdit, BellSilencedStillReturns) {
    start();
    bell_on = 0;
    KVW_SCRN* w = scrn_open(5, 10, 7, 69, 0x17, 0, 0, 0, 0);
    char value[2] = "";
    queue_keys("y");
    StdoutCapture out;
    // The null pointer shows that a caller may do without the stored key and use the return value
    // alone.
    EXPECT_EQ(field_edit(w, value, 2, 0, 0, nullptr, 0, 0), RET);
    EXPECT_EQ(out.beeps(), 0);
    EXPECT_STREQ(value, "y");
    scrn_close(w);
}

struct TextCase {
    const char* name;
    std::string before;
    // The sign of count picks the operation. ch and max_length matter to the insert rows only, so
    // the delete rows leave them 0.
    int position, count; // count < 0: insert the character instead
    char ch;
    int max_length;
    std::string after; // the whole buffer
};

// Deleting 2 characters at position 1 of "abcdef" gives "adef", and the freed bytes become zero as
// well. max_length counts characters without the NUL: with 4, position 3 still takes the "x",
// position 4 is refused, and an insert at 0 into "abcd" pushes the "d" out.
const TextCase TEXT_CASES[] = {
    {"delete_inside", "abcdef\0"s, 1, 2, 0, 0, "adef\0\0\0"s},
    {"delete_to_the_end_exactly", "abcdef\0"s, 4, 2, 0, 0, "abcd\0\0\0"s},
    {"delete_past_the_end_cuts", "abcdef\0"s, 4, 9, 0, 0, "abcd\0\0\0"s},
    {"delete_behind_the_text", "ab\0XY"s, 3, 1, 0, 0, "ab\0XY"s},
    {"insert_inside", "abc\0\0"s, 1, -1, 'x', 4, "axbc\0"s},
    {"insert_at_the_end", "abc\0\0"s, 3, -1, 'x', 4, "abcx\0"s},
    {"insert_into_a_full_text_loses_the_last", "abcd\0"s, 0, -1, 'x', 4, "xabc\0"s},
    {"insert_at_max_length_is_refused", "abcd\0"s, 4, -1, 'x', 4, "abcd\0"s},
};

TEST(FieldEdit, TextOperations) {
    for (const TextCase& c : TEXT_CASES) {
        SCOPED_TRACE(c.name);
        std::string buffer = c.before;
        if (c.count < 0)
            text_insert(c.ch, buffer.data(), c.position, c.max_length);
        else
            text_delete(buffer.data(), c.position, c.count);
        // Comparing whole strings includes the bytes behind the NUL, which a comparison as C
        // strings would miss.
        EXPECT_EQ(buffer, c.after);
    }
}

} // namespace
