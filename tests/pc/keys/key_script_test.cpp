// The notation of scripted keys.
#include <gtest/gtest.h>

#include "pc/keys/key_script.h"

namespace {

// One accepted script and the exact key words it must give. The high byte of a word is the scan
// code and the low byte is the character, so "a" is 0x1E61: scan code 0x1E with 0x61.
struct ScriptCase {
    const char* name;
    const char* text;
    // Order and number both count, since the whole vector is compared: "<Down*3>x" must give
    // 0x5000 three times and then 0x2D78.
    std::vector<uint16_t> words;
};

// Keys that type no character have a zero low byte, such as F1 with 0x3B00, while Ctrl with a
// letter puts the letter's place in the alphabet there: Ctrl-Y is 0x1519, and 0x19 is 25. A line
// feed in the value gives the same word as <Enter>. Only "<" needs a name of its own, because a
// ">" outside a name stands for itself.
const ScriptCase GOOD[] = {
    {"empty", "", {}},
    {"plain_characters_with_their_scan_codes", "aZ1 ~", {0x1E61, 0x2C5A, 0x0231, 0x3920, 0x297E}},
    {"line_feed_and_tab_in_the_value", "x\n\t", {0x2D78, 0x1C0D, 0x0F09}},
    {"named_keys", "<Enter><Esc><Tab><BS><Space>", {0x1C0D, 0x011B, 0x0F09, 0x0E08, 0x3920}},
    {"movement_keys",
     "<Up><Down><Left><Right><Home><End><PgUp><PgDn><Ins><Del>",
     {0x4800, 0x5000, 0x4B00, 0x4D00, 0x4700, 0x4F00, 0x4900, 0x5100, 0x5200, 0x5300}},
    {"function_keys", "<F1><F10><F11><F12>", {0x3B00, 0x4400, 0x8500, 0x8600}},
    {"function_keys_with_modifiers",
     "<Shift-F1><Ctrl-F10><Alt-F3><Shift-F11><Ctrl-F12><Alt-F12>",
     {0x5400, 0x6700, 0x6A00, 0x8700, 0x8A00, 0x8C00}},
    {"ctrl_keys_of_the_form_editor",
     "<Ctrl-Home><Ctrl-End><Shift-Tab><Ctrl-Left><Ctrl-Right><Ctrl-PgUp><Ctrl-PgDn><Ctrl-PrtSc>",
     {0x7700, 0x7500, 0x0F00, 0x7300, 0x7400, 0x8400, 0x7600, 0x7200}},
    {"alt_keys",
     "<Alt-Q><Alt-a><Alt-Z><Alt-1><Alt-0><Alt--><Alt-=>",
     {0x1000, 0x1E00, 0x2C00, 0x7800, 0x8100, 0x8200, 0x8300}},
    {"ctrl_letters", "<Ctrl-A><ctrl-y><Ctrl-Z>", {0x1E01, 0x1519, 0x2C1A}},
    {"names_ignore_case", "<enter><ESC><f5><CTRL-HOME>", {0x1C0D, 0x011B, 0x3F00, 0x7700}},
    {"literal_angle_brackets", "<lt>>", {0x333C, 0x343E}},
    {"key_word_in_hexadecimal", "<0x2c00><0X011b>", {0x2C00, 0x011B}},
    {"repeat_count", "<Down*3>x<Alt-Q*2>", {0x5000, 0x5000, 0x5000, 0x2D78, 0x1000, 0x1000}},
    {"modifier_the_key_does_not_report_gives_the_plain_key", "<Shift-Up>", {0x4800}},
    {"breaks_and_the_diskette_swap", "<Ctrl-C><Ctrl-Break><Swap>", {0x2E03, 0x0000, 0x6100}},
};

TEST(KeyScript, ParsesCharactersAndNamedKeys) {
    for (const ScriptCase& c : GOOD) {
        SCOPED_TRACE(c.name);
        // A new vector and string for each row keep one row's result out of the next comparison.
        std::vector<uint16_t> words;
        std::string bad;
        EXPECT_TRUE(pc::key_script_parse(c.text, words, bad)) << bad;
        EXPECT_EQ(words, c.words);
    }
}

// A script that must be refused, with the exact text the parser has to report as the cause.
struct BadCase {
    const char* name;
    const char* text;
    const char* bad_item;
};

// The reported item is only the faulty part: "ab<Foo>cd" gives "<Foo>". An unclosed name runs to
// the end of the text, and a byte that cannot be typed is reported as four visible characters,
// such as \x01.
const BadCase BAD[] = {
    {"unknown_name", "ab<Foo>cd", "<Foo>"},
    {"unclosed_name", "a<Enter", "<Enter"},
    {"empty_name", "<>", "<>"},
    {"lone_open_bracket_at_end", "x<", "<"},
    {"modifier_without_key", "<Ctrl->", "<Ctrl->"},
    {"ctrl_with_a_digit", "<Ctrl-1>", "<Ctrl-1>"},
    {"alt_with_a_key_that_has_no_alt_code", "<Alt-;>", "<Alt-;>"},
    {"modifier_on_enter", "<Shift-Enter>", "<Shift-Enter>"},
    {"repeat_count_zero", "<Up*0>", "<Up*0>"},
    {"hexadecimal_too_long", "<0x12345>", "<0x12345>"},
    {"control_character", "a\x01", "\\x01"},
    {"character_outside_ascii", "\xc3\xa9", "\\xc3"},
};

TEST(KeyScript, NamesTheItemItCannotUnderstand) {
    for (const BadCase& c : BAD) {
        SCOPED_TRACE(c.name);
        std::vector<uint16_t> words;
        std::string bad;
        // What a failed parse leaves in words is not checked, so this test gives no promise about
        // it.
        EXPECT_FALSE(pc::key_script_parse(c.text, words, bad));
        EXPECT_EQ(bad, c.bad_item);
    }
}

} // namespace
