// File names taken apart and put together, and the scan of the options.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "swedit/options.h"
#include "swedit/split_name.h"

namespace {

// One row of the split table: the text, whether split_name takes it, and the four parts it must
// leave. A refused text has four empty parts, so a refusal is also checked for clearing its
// outputs.
struct SplitCase {
    const char* label;
    const char* text;
    bool fits;
    const char *drive, *dir, *base, *ext;
};

TEST(SplitName, PartsOfNames) {
    // The longest text taken has 63 characters: 3 for the drive and root, 56 for the directory
    // name and 4 for "\x.e". One more d makes 64.
    const std::string long_dir = "D:\\" + std::string(56, 'd') + "\\x.e"; // 63 characters
    const std::string too_long = "D:\\" + std::string(57, 'd') + "\\x.e"; // 64
    // The directory part keeps its leading backslash but loses the one before the base name. It is
    // a named string because the table holds only its c_str(), which must stay valid through the
    // loop.
    const std::string long_dir_part = "\\" + std::string(56, 'd');
    const SplitCase cases[] = {
        {"directory with a trailing backslash", "D:\\KELV\\", true, "D:", "\\KELV", "", ""},
        {"the root keeps its backslash", "D:\\", true, "D:", "\\", "", ""},
        {"base name and extension only", "kelvexe.exe", true, "", "", "kelvexe", "exe"},
        {"full name", "D:\\K\\K.EXE", true, "D:", "\\K", "K", "EXE"},
        {"forward slashes", "C:/bin/tool.com", true, "C:", "/bin", "tool", "com"},
        {"a dot in a directory is no extension", "C:\\a.b\\tool", true, "C:", "\\a.b", "tool", ""},
        {"a trailing dot: empty extension", "name.", true, "", "", "name", ""},
        {"drive only", "D:", true, "D:", "", "", ""},
        {"relative directory", "sub\\x.exe", true, "", "sub", "x", "exe"},
        {"the last dot makes the extension", "a.b.c", true, "", "", "a.b", "c"},
        {"empty text", "", true, "", "", "", ""},
        {"63 characters are taken", long_dir.c_str(), true, "D:", long_dir_part.c_str(), "x", "e"},
        {"64 characters are refused", too_long.c_str(), false, "", "", "", ""},
        {"a base name over 12 is refused", "abcdefghijklm.e", false, "", "", "", ""},
        {"an extension over 3 is refused", "a.exex", false, "", "", "", ""},
        {"a drive over 3 is refused", "ABCD:x", false, "", "", "", ""},
    };
    for (const SplitCase& c : cases) {
        // The question marks expose a part that split_name never wrote: an untouched buffer fails
        // against the expected empty string instead of matching it by luck.
        char drive[DRIVE_PART] = "?", dir[DIR_PART] = "?", base[BASE_PART] = "?",
             ext[EXT_PART] = "?";
        EXPECT_EQ(split_name(c.text, drive, dir, base, ext), c.fits) << c.label;
        EXPECT_STREQ(drive, c.drive) << c.label;
        EXPECT_STREQ(dir, c.dir) << c.label;
        EXPECT_STREQ(base, c.base) << c.label;
        EXPECT_STREQ(ext, c.ext) << c.label;
    }
}

TEST(SplitName, OutputsMayBeLeftOut) {
    char base[BASE_PART], ext[EXT_PART];
    EXPECT_TRUE(split_name("D:\\X\\OTHER.EXE", nullptr, nullptr, base, ext));
    EXPECT_STREQ(base, "OTHER");
    EXPECT_STREQ(ext, "EXE");
}

struct ComposeCase {
    const char* label;
    const char *drive, *dir, *base, *ext;
    const char* path;
};

// A backslash goes between directory and base name only when the directory is neither empty nor
// already ended by a slash of either kind. The dot is put in even before an empty extension.
TEST(ComposePath, Separators) {
    const ComposeCase cases[] = {
        {"drive and directory", "D:", "\\KELV", "kelvexe", "exe", "D:\\KELV\\kelvexe.exe"},
        {"root directory", "D:", "\\", "k", "exe", "D:\\k.exe"},
        {"directory ending in a slash", "", "/x/", "k", "exe", "/x/k.exe"},
        {"no drive", "", "\\K", "k", "exe", "\\K\\k.exe"},
        {"drive without directory", "D:", "", "k", "exe", "D:k.exe"},
        {"empty extension keeps the dot", "D:", "\\K", "k", "", "D:\\K\\k."},
    };
    for (const ComposeCase& c : cases) {
        char out[81];
        EXPECT_TRUE(compose_path(c.drive, c.dir, c.base, c.ext, out, sizeof out)) << c.label;
        EXPECT_STREQ(out, c.path) << c.label;
    }
}

TEST(ComposePath, RefusesWhatDoesNotFit) {
    // With its backslash the directory is 63 characters long, so the length of the base name alone
    // decides between fit and refusal.
    std::string dir = "\\" + std::string(62, 'd');
    char out[81];
    // 2 + 63 + 1 + 12 + 1 + 3 = 82 characters
    EXPECT_FALSE(compose_path("D:", dir.c_str(), "abcdefghijkl", "exe", out, sizeof out));
    EXPECT_STREQ(out, "");
    // Two letters fewer give 80 characters, which with the closing zero fill the 81 bytes exactly.
    EXPECT_TRUE(compose_path("D:", dir.c_str(), "abcdefghij", "exe", out, sizeof out));
    EXPECT_EQ(std::string(out).size(), 80u);
}

struct Scanned {
    char letter;
    std::string value;
};

// Calls get_option until it returns null and hands back the index it stopped at. The arguments
// come by value because argv needs writable characters; args must not change its size once the
// pointers are taken.
static std::vector<Scanned> scan(std::vector<std::string> args, int* end_index) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<Scanned> out;
    int index = 1;
    char letter = 0;
    // Only a null pointer ends the loop: an option without a value yields an empty string and is
    // still collected. The letters in the string may take the next argument as their value; s is
    // not among them.
    while (const char* v =
               get_option(static_cast<int>(args.size()), argv.data(), "aAmMoOpP", &index, &letter))
        out.push_back({letter, v});
    *end_index = index;
    return out;
}

// end_index is the first argument the scan did not use: 3 after "-m" with a separate value, but 2
// when "-s" leaves the word behind it where it stands.
struct OptionCase {
    const char* label;
    std::vector<std::string> args;
    std::vector<Scanned> options;
    int end_index;
};

TEST(GetOption, ScanTable) {
    const OptionCase cases[] = {
        {"attached value", {"swedit", "-mD:\\K\\K.EXE"}, {{'m', "D:\\K\\K.EXE"}}, 2},
        {"slash starts an option", {"swedit", "/mD:\\K\\K.EXE"}, {{'m', "D:\\K\\K.EXE"}}, 2},
        {"separate value", {"swedit", "-m", "D:\\K\\K.EXE"}, {{'m', "D:\\K\\K.EXE"}}, 3},
        {"upper-case letter takes a value", {"swedit", "-P", "D:\\"}, {{'P', "D:\\"}}, 3},
        {"-s takes no separate value: the scan ends at it",
         {"swedit", "-s", "D:\\P\\P.EXE", "-h"},
         {{'s', ""}},
         2},
        {"a next option is no value", {"swedit", "-o", "-h"}, {{'o', ""}, {'h', ""}}, 3},
        {"a next /option is no value", {"swedit", "-a", "/h"}, {{'a', ""}, {'h', ""}}, 3},
        {"value missing at the end", {"swedit", "-p"}, {{'p', ""}}, 2},
        {"a lone dash ends the scan", {"swedit", "-", "-h"}, {}, 1},
        {"a double dash ends the scan", {"swedit", "--x", "-h"}, {}, 1},
        {"a plain word ends the scan", {"swedit", "file", "-h"}, {}, 1},
        {"unknown letter with its value", {"swedit", "-xyz"}, {{'x', "yz"}}, 2},
        {"no arguments", {"swedit"}, {}, 1},
    };
    for (const OptionCase& c : cases) {
        int end = 0;
        std::vector<Scanned> got = scan(c.args, &end);
        // A different count ends the test here, since the loop below uses one index for both
        // lists.
        ASSERT_EQ(got.size(), c.options.size()) << c.label;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].letter, c.options[i].letter) << c.label;
            EXPECT_EQ(got[i].value, c.options[i].value) << c.label;
        }
        EXPECT_EQ(end, c.end_index) << c.label;
    }
}

} // namespace
