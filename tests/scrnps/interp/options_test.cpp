// The command line: long options spelt exactly, the rest by their second
// character, values, file names and bad options.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scrnps/interp/options.h"

namespace {

// Puts the program name in front, as in a real argv, and leaves the settings in the global
// options. args is a copy, so the insertion does not touch the caller's list. The array has no
// null pointer at its end, so the parser must go by the count. bad is written only if the parser
// named an argument.
OptionsResult parse(std::vector<const char*> args, std::string* bad = nullptr) {
    args.insert(args.begin(), "scrnps");
    const char* bad_argument = nullptr;
    OptionsResult result = parse_options(static_cast<int>(args.size()),
                                         const_cast<char**>(args.data()), &bad_argument);
    if (bad && bad_argument) *bad = bad_argument;
    return result;
}

TEST(Options, DefaultsAndNoArgument) {
    EXPECT_EQ(parse({}), OptionsUsage);
    EXPECT_EQ(parse({"pic.ps"}), OptionsOk);
    EXPECT_STREQ(options.device_name, "");
    EXPECT_STREQ(options.monitor, "");
    EXPECT_FALSE(options.reverse_video || options.animation_mode || options.icon_size ||
                 options.skip_background);
    EXPECT_TRUE(options.equal_scale);
    EXPECT_EQ(options.image_width, 0);
    EXPECT_EQ(options.image_height, 0);
    EXPECT_EQ(options.animation_file, nullptr);
    EXPECT_STREQ(options.input_file, "pic.ps");
}

TEST(Options, EveryOptionSetsItsSetting) {
    ASSERT_EQ(parse({"-device", "vgahi", "-monitor", "2", "-reverse", "-iconize", "-w", "320", "-h",
                     "200", "-n", "-d", "a.ps", "b.ps"}),
              OptionsOk);
    EXPECT_STREQ(options.device_name, "vgahi");
    EXPECT_STREQ(options.monitor, "2");
    EXPECT_TRUE(options.reverse_video && options.icon_size && options.skip_background);
    EXPECT_FALSE(options.equal_scale);
    EXPECT_EQ(options.image_width, 320);
    EXPECT_EQ(options.image_height, 200);
    EXPECT_STREQ(options.input_file, "b.ps"); // the last file name counts
    // A failed parse ends the test here, because the settings read below would mean nothing.
    ASSERT_EQ(parse({"-animate", "list.txt", "pic.ps"}), OptionsOk);
    EXPECT_TRUE(options.animation_mode);
    EXPECT_STREQ(options.animation_file, "list.txt");
}

// Only an exact long name takes the long meaning: "-dev" acts as -d, so f remains the file name.
// Numbers skip leading spaces and stop at the first other character, so "  -7px" is -7 and "abc"
// is 0. Values too large for 16 bits stop at 32767 or -32768 instead of wrapping round. -T takes a
// value and ignores it.
TEST(Options, ShortFormsGoByTheSecondCharacter) {
    const struct {
        std::vector<const char*> args;
        int16_t width, height;
        bool equal_scale, skip_background;
        const char* input;
    } cases[] = {
        {{"-width", "12", "f"}, 12, 0, true, false, "f"},
        {{"-hx", "34", "f"}, 0, 34, true, false, "f"},
        {{"-dog", "f"}, 0, 0, false, false, "f"},
        {{"-dev", "f"}, 0, 0, false, false, "f"}, // not -device: takes no value
        {{"-nope", "f"}, 0, 0, true, true, "f"},
        {{"-T", "ignored", "f"}, 0, 0, true, false, "f"},
        {{"-c", "-p", "-q", "f"}, 0, 0, true, false, "f"},
        {{"-w", "  -7px", "f"}, -7, 0, true, false, "f"},
        {{"-w", "+5", "f"}, 5, 0, true, false, "f"},
        {{"-w", "abc", "f"}, 0, 0, true, false, "f"},
        {{"-w", "99999999999", "-h", "-99999999999", "f"}, 32767, -32768, true, false, "f"},
        {{"-w", "-h", "f"}, 0, 0, true, false, "f"}, // the next argument is the value
    };
    // Every row relies on parsing to restore the defaults first: the width 12 of the first row
    // must be 0 again in the second.
    for (const auto& c : cases) {
        ASSERT_EQ(parse(c.args), OptionsOk) << c.args[0];
        EXPECT_EQ(options.image_width, c.width) << c.args[0] << " " << c.args[1];
        EXPECT_EQ(options.image_height, c.height) << c.args[0];
        EXPECT_EQ(options.equal_scale, c.equal_scale) << c.args[0];
        EXPECT_EQ(options.skip_background, c.skip_background) << c.args[0];
        EXPECT_STREQ(options.input_file, c.input) << c.args[0];
    }
}

TEST(Options, BadOptions) {
    // "-Device" and "-monitors" miss the exact long names, and their second characters match no
    // short option. The last four rows end where a value is still due.
    const std::vector<std::vector<const char*>> cases = {
        {"-x", "f"}, {"-", "f"},       {"-Device", "x", "f"}, {"f", "-monitors"},
        {"f", "-w"}, {"f", "-device"}, {"f", "-animate"},     {"f", "-T"},
    };
    for (const auto& args : cases) {
        std::string bad;
        EXPECT_EQ(parse(args, &bad), OptionsBadOption) << args[0] << " " << args[1];
        // Each row has one argument starting with a dash, first or second, and that one must be
        // named as the bad option.
        EXPECT_EQ(bad, args[0][0] == '-' ? args[0] : args[1]);
    }
}

} // namespace
