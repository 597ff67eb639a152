// The switch text parsed into the switch values and rebuilt from them, and
// the checks of the form's values.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "swedit/switch_checks.h"
#include "swedit/switches.h"
#include "swedit/target_file.h"

namespace {

// Checks the switch code on target_file values in memory, without a file on disk. set_text() fills
// the text area behind the first two bytes of swblk, clearing it first and cutting what does not
// fit. rebuilt() then parses that area into the switch values, builds the text again from them and
// returns it, so a table of input and output pairs covers both directions at once. The remaining
// tests check the values after a reset and call the form's verdict functions directly.
void set_text(target_file* t, const std::string& text) {
    std::memset(t->swblk + 2, 0, SWITCH_TEXT);
    std::memcpy(t->swblk + 2, text.data(), std::min<size_t>(text.size(), SWITCH_TEXT));
}

std::string rebuilt(const std::string& text) {
    // Static, so it keeps the values of the case before. The reset below has to come before the
    // parse, or switches found earlier would turn up in this result.
    static target_file t;
    target_init(&t, "x.exe");
    switches_reset(&t);
    // Marker values for the two bytes in front of the text, which neither parsing nor building may
    // change.
    t.swblk[0] = 0x12;
    t.swblk[1] = 0x34;
    set_text(&t, text);
    switches_parse(&t);
    switches_build(&t);
    EXPECT_EQ(t.swblk[0], 0x12) << text;
    EXPECT_EQ(t.swblk[1], 0x34) << text;
    const char* area = reinterpret_cast<const char*>(t.swblk + 2);
    // The length is bounded because a text that fills the area has no NUL.
    std::string out(area, strnlen(area, SWITCH_TEXT));
    // Building must clear what the old text leaves behind. For "-FOO -NOPAGE" the result is 8
    // characters long, so bytes 8 to 11 of the 12-character input must have become NUL.
    for (size_t i = out.size(); i < SWITCH_TEXT; ++i)
        EXPECT_EQ(area[i], '\0') << "byte " << i << " behind the text of " << text;
    return out;
}

struct RebuildCase {
    const char* label;
    std::string text;
    const char* result;
};

TEST(Switches, ParseThenBuild) {
    // Each switch is written with one blank behind it, in a fixed order; the case with every
    // switch feeds them in exactly the reverse order. Only blanks separate tokens, so the tab case
    // gives two unknown tokens and an empty result. In the case with 509 blanks, set_text() keeps
    // just "-B0" of the last seven characters, so the token ends with the area and not at a blank.
    const RebuildCase cases[] = {
        {"known order and one blank each", "-VDISK -A20 -extlow 2000", "-A20 -EXTLOW 2000 -VDISK "},
        {"-1167 OFF leaves weitek off, OFF not reported", "-1167 OFF", ""},
        {"-1167 on", "-1167 on -b0", "-1167 ON -B0 "},
        {"-1167 at the end changes nothing", "-A20 -1167", "-A20 "},
        {"-CLEAR forgets what came before", "-A20 -CLEAR -B0", "-B0 "},
        {"unknown token dropped", "-FOO -NOPAGE", "-NOPAGE "},
        {"-EXTLOW as the last token changes nothing", "-EXTLOW", ""},
        {"a value beginning with - is consumed", "-EXTLOW -A20", "-EXTLOW -A20 "},
        {"-SWD keeps four characters", "-SWD DRIVE:", "-SWD DRIV "},
        {"runs of blanks are one separator", "   -CEMM     -NI   8   ", "-CEMM -NI 8 "},
        {"empty text", "", ""},
        {"every switch",
         "-vdisk -swd E: -nopage -nobim -ni 6 -maxreal 256000 -minreal 128000 -istk 4 "
         "-exthigh 3FFFFFH -extlow 100000H -cemm -b0 -a20 -1167 ON",
         "-1167 ON -A20 -B0 -CEMM -EXTLOW 100000H -EXTHIGH 3FFFFFH -ISTK 4 -MINREAL 128000 "
         "-MAXREAL 256000 -NI 6 -NOBIM -NOPAGE -SWD E: -VDISK "},
        {"overlong values cut to what the form can type",
         "-EXTLOW 123456789012345 -ISTK 1234567890123 -NI 99999999999999999",
         "-EXTLOW 1234567890 -ISTK 12345678901 -NI 99999999999 "},
        {"512 bytes without a NUL end at the block's end", std::string(507, ' ') + "-A20 ",
         "-A20 "},
        {"nothing is read past the block", std::string(509, ' ') + "-B0-A20", "-B0 "},
        {"tab and control bytes are part of a token", "-A20\t-B0 \x01-CEMM", ""},
    };
    for (const RebuildCase& c : cases) EXPECT_EQ(rebuilt(c.text), c.result) << c.label;
}

TEST(Switches, ResetGivesTheDefaults) {
    target_file t;
    // Filled with a nonzero byte so that defaults the reset fails to set show up, instead of
    // passing on memory that happened to be zero.
    std::memset(&t, 0x55, sizeof t);
    switches_reset(&t);
    for (const char* flag : {t.weitek, t.a20, t.b0, t.cemm, t.nobim, t.nopage, t.confirm, t.vdisk})
        EXPECT_STREQ(flag, "N");
    for (const char* value : {t.extlow, t.exthigh, t.istk, t.minreal, t.maxreal, t.ni, t.swd})
        EXPECT_STREQ(value, "");
    // The last byte of both buffers must be NUL, which keeps string reads inside them.
    EXPECT_EQ(t.new_text[SWITCH_TEXT - 1], 0);
    EXPECT_EQ(t.err_text[ERR_TEXT - 1], 0);
}

// judge is the function under test, so one table can hold the cases of all the checks.
struct VerdictCase {
    const char* label;
    verdict (*judge)(const char*);
    const char* value;
    verdict expected;
};

TEST(Checks, Verdicts) {
    // Numbers are tried at and just beyond their limits. 127984 is a multiple of 16 and fails on
    // range alone, 128008 is in range and fails on the multiple, and 640001 breaks both rules and
    // must report the range. 1F400H is 128000, but without the H reading stops at the F and leaves
    // 1. Large values guard against wrapping: 4295095296 is 2^32 + 128000 and would look valid if
    // cut to 32 bits.
    const VerdictCase cases[] = {
        {"yes", yes_no_verdict, "y", ACCEPT},
        {"No", yes_no_verdict, "N", ACCEPT},
        {"empty yes/no", yes_no_verdict, "", REJECT},
        {"other letter", yes_no_verdict, "x", REJECT},
        {"digits: empty", digits_verdict, "", ACCEPT},
        {"digits: decimal", digits_verdict, "2000", ACCEPT},
        {"digits: hex with final H", digits_verdict, "23083CH", ACCEPT},
        {"digits: hex with final h", digits_verdict, "ffh", ACCEPT},
        {"digits: H inside a hex value", digits_verdict, "1H2h", ACCEPT},
        {"digits: hex digits without H", digits_verdict, "1F400", REJECT},
        {"digits: blank", digits_verdict, "12 3", REJECT},
        {"digits: sign", digits_verdict, "-12", REJECT},
        {"stack 0", stack_size_verdict, "0", REJECT},
        {"stack 1", stack_size_verdict, "1", ACCEPT},
        {"stack 64", stack_size_verdict, "64", ACCEPT},
        {"stack 65", stack_size_verdict, "65", REJECT},
        {"stack 65537 saturates, no 16-bit wrap to 1", stack_size_verdict, "65537", REJECT},
        {"stack -1", stack_size_verdict, "-1", REJECT},
        {"stack reading stops at a letter", stack_size_verdict, " 12abc", ACCEPT},
        {"stack empty", stack_size_verdict, "", ACCEPT},
        {"stack text only", stack_size_verdict, "abc", REJECT},
        {"buffers 3", buffer_count_verdict, "3", REJECT},
        {"buffers 4", buffer_count_verdict, "4", ACCEPT},
        {"buffers 4294967297 saturates, no 32-bit wrap to 1", buffer_count_verdict, "4294967297",
         ACCEPT},
        {"buffers -4294967295 saturates, no wrap to 1", buffer_count_verdict, "-4294967295",
         REJECT},
        {"real 128000", real_memory_verdict, "128000", ACCEPT},
        {"real 640000", real_memory_verdict, "640000", ACCEPT},
        {"real 1F400H", real_memory_verdict, "1F400H", ACCEPT},
        {"real 9c400h", real_memory_verdict, "9c400h", ACCEPT},
        {"real 127984 out of range", real_memory_verdict, "127984", REJECT_RANGE},
        {"real 128008 not a multiple of 16", real_memory_verdict, "128008", REJECT_MULTIPLE},
        {"real 640016 out of range", real_memory_verdict, "640016", REJECT_RANGE},
        {"real: range before multiple", real_memory_verdict, "640001", REJECT_RANGE},
        {"real: hex without H is decimal", real_memory_verdict, "1F400", REJECT_RANGE},
        {"real: 4295095296 saturates, no wrap to 128000", real_memory_verdict, "4295095296",
         REJECT_RANGE},
        {"real empty", real_memory_verdict, "", ACCEPT},
        {"drive D:", drive_verdict, "D:", ACCEPT},
        {"drive with more behind", drive_verdict, "d:\\swap", ACCEPT},
        {"drive D", drive_verdict, "D", REJECT},
        {"drive 1:", drive_verdict, "1:", REJECT},
        {"drive empty", drive_verdict, "", ACCEPT},
    };
    for (const VerdictCase& c : cases) EXPECT_EQ(c.judge(c.value), c.expected) << c.label;
}

} // namespace
