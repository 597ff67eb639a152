// Key codes: characters as themselves, extended keys through the scan code
// table, and the exit keys.
#include "window_test_support.h"

namespace {

struct KeyCase {
    const char* name;
    uint16_t word; // scan code high, character low
    int code;
};

// A nonzero low byte is the code itself: 0x1E61 gives 0x61. With a low byte of 0 the scan code
// decides: 0x1E00 gives 0xC1. For Alt with a letter or digit the result is the character plus
// 0x80, so Q, 0x51, gives 0xD1. Scan codes without an entry give 0. Many rows sit at the end of a
// run of keys or in a gap beside one, where a table shifted by one place would show.
const KeyCase KEY_CASES[] = {
    {"letter", 0x1E61, 0x61},
    {"return", 0x1C0D, 0x0D},
    {"ctrl_y", 0x1519, 0x19},
    {"shift_tab", 0x0F00, 0x8F},
    {"alt_q_first_of_top_row", 0x1000, 0xD1},
    {"alt_p_last_of_top_row", 0x1900, 0xD0},
    {"between_the_letter_rows", 0x1A00, 0x00},
    {"alt_a", 0x1E00, 0xC1},
    {"alt_l", 0x2600, 0xCC},
    {"alt_z", 0x2C00, 0xDA},
    {"alt_m", 0x3200, 0xCD},
    {"behind_alt_m", 0x3300, 0x00},
    {"f1", 0x3B00, 0x80},
    {"f10", 0x4400, 0x89},
    {"home", 0x4700, 0x8A},
    {"up", 0x4800, 0x8D},
    {"pgup", 0x4900, 0x9A},
    {"pad_minus_has_no_entry", 0x4A00, 0x00},
    {"left", 0x4B00, 0x8B},
    {"pad_5_has_no_entry", 0x4C00, 0x00},
    {"right", 0x4D00, 0x9B},
    {"end", 0x4F00, 0x8C},
    {"down", 0x5000, 0x8E},
    {"pgdn", 0x5100, 0x9C},
    {"ins", 0x5200, 0x9D},
    {"del", 0x5300, 0x9E},
    {"shift_f1", 0x5400, 0x90},
    {"shift_f10", 0x5D00, 0x99},
    {"ctrl_f1", 0x5E00, 0xA0},
    {"ctrl_f10", 0x6700, 0xA9},
    {"alt_f1", 0x6800, 0xE0},
    {"alt_f10", 0x7100, 0xE9},
    {"ctrl_prtsc", 0x7200, 0xAE},
    {"ctrl_left", 0x7300, 0xAB},
    {"ctrl_right", 0x7400, 0xBB},
    {"ctrl_end", 0x7500, 0xAC},
    {"ctrl_pgdn", 0x7600, 0xBC},
    {"ctrl_home", 0x7700, 0xAA},
    {"alt_1", 0x7800, 0xB1},
    {"alt_9", 0x8000, 0xB9},
    {"alt_0", 0x8100, 0xB0},
    {"alt_minus", 0x8200, 0xBD},
    {"alt_equals", 0x8300, 0xBE},
    {"ctrl_pgup", 0x8400, 0xBA},
    {"f11", 0x8500, 0xF0},
    {"alt_f12", 0x8C00, 0xF7},
    {"behind_the_table", 0x8D00, 0x00},
    {"top_scan_code_as_unsigned", 0xFF00, 0x00},
    {"break_word", 0x0000, 0x00},
    // A character typed on the numeric pad keeps its own code, which may
    // be an extended key's: 0x8D is Up.
    {"pad_character_equal_to_up", 0x008D, 0x8D},
    {"pad_character_with_no_meaning", 0x00E9, 0xE9},
};

TEST(Keys, CodesOfKeyWords) {
    for (const KeyCase& c : KEY_CASES) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(key_code(c.word), c.code);
    }
}

TEST(Keys, ExitKeys) {
    // Code 0 is in the list, so a key without an entry, such as pad 5, counts as an exit key just
    // as Return does.
    const int exits[] = {0x00, 0x01, 0x05, 0x8D, 0x8F, 0x8E, 0x09,
                         0x0D, 0x18, 0x1B, 0xAA, 0xAC, 0x1A};
    for (int code : exits) EXPECT_TRUE(is_exit_key(code)) << code;
    const int others[] = {0x02, 0x08, 0x19, 0x20, 0x7E, 0x80, 0x8A, 0x8B, 0x8C, 0x9B, 0x9D, 0xFF};
    for (int code : others) EXPECT_FALSE(is_exit_key(code)) << code;
    // Once turned into a code, the pad character 0x8D can't be told from Up, so it is an exit key
    // too.
    EXPECT_TRUE(is_exit_key(key_code(0x008D)));
}

TEST(Keys, GetKeyAndInsertState) {
    window_test::start();
    // Four keys for the four reads below. The raw word 0x4A00 has no entry in the table, and
    // get_key must hand back 0 for it instead of going on to the next key.
    window_test::queue_keys("a<Up><0x4A00><Ctrl-End>");
    EXPECT_EQ(get_key(), 'a');
    EXPECT_EQ(get_key(), 0x8D);
    EXPECT_EQ(get_key(), 0x00);
    EXPECT_EQ(get_key(), 0xAC);
    window_test::set_insert(true);
    EXPECT_EQ(kb_insert(), 1);
    window_test::set_insert(false);
    EXPECT_EQ(kb_insert(), 0);
}

} // namespace
