// Locating and reading targets on real drives: the path each combination of
// options leads to, and the failures that leave a target with its code.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "exe_fixture.h"
#include "pc/dos/dos_environment.h"
#include "swedit/exe_blocks.h"
#include "swedit/options.h"
#include "swedit/target_file.h"
#include "swedit/target_read.h"
#include "swedit/target_write.h"
#include "tests/pc/dos/dos_test_support.h"

namespace {

// Checks how a target is located, opened and read, using sample executables on the drives of the
// DosDrives fixture. exe() writes a sample, and read() resets the editor's state, passes the
// options through the real command line parser and reads one entry of the shared targets array.
// The tests then look at that entry's path, error code, message and stream. A target can keep its
// stream open even after an error, so the entries have to be closed by the tests or by TearDown().
class TargetRead : public DosDrives {
  protected:
    void TearDown() override {
        // Closes the whole array, including entries that were not opened or that a test has
        // already closed, while the drives of the base fixture are still set up.
        for (target_file& t : targets) target_close(&t);
        DosDrives::TearDown();
    }
    void exe(const std::string& rel, const exe_fixture::ExePlan& plan = {}) {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(exe_fixture::write_exe(host(rel), plan, nullptr)) << rel;
    }
    // The options as the command line gives them, then one target read.
    target_file* read(target_index which, std::vector<std::string> args) {
        // Options and results of the previous read must not carry over into this one.
        swedit_state_reset();
        // The program name goes in before the pointers are collected, because inserting can move
        // the strings. args is a copy, so the caller's table stays as it is.
        args.insert(args.begin(), "swedit");
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        // Ends the list as main() would receive it; the count passed on does not include it.
        argv.push_back(nullptr);
        read_options(static_cast<int>(args.size()), argv.data());
        target_read(&targets[which]);
        return &targets[which];
    }
};

struct LocateCase {
    const char* label;
    target_index which;
    std::vector<std::string> args;
    const char* path; // null: not found
};

TEST_F(TargetRead, WhereEachTargetIsLookedFor) {
    make_dir("c/bin");
    make_dir("d/kelv");
    make_dir("d/long");
    exe("c/kelvexe.exe");
    exe("c/bin/flick.exe");
    exe("d/kelv/kelvexe.exe");
    exe("d/kelv/k.exe");
    exe("d/kelv/k");
    exe("d/long/flick.exe");
    // A PATH entry of 78 characters, which leaves no room for a file name within 80. With the
    // empty entry before it, it lies between the two usable directories.
    std::string long_dir = "D:\\" + std::string(75, 'x');
    // PATH must be in place before the restart and the environment setup that follow.
    setenv("DOSPC_PATH", ("C:\\BIN;;" + long_dir + ";D:\\KELV").c_str(), 1);
    restart();
    pc::dos_environment_setup();
    // The files are laid out so that a wrong rule gives a different path. k.exe lies in D:\KELV on
    // PATH, so searching for the bare -m name would find it there instead of the default name. The
    // flick.exe in D:\LONG is not on PATH and is reached by its full name only. The LPTPS case
    // finds nothing, so its search has to get past the empty and the overlong entry.
    const LocateCase cases[] = {
        {"current directory first", KELVEXE, {}, "C:\\kelvexe.exe"},
        {"then along PATH", FLICK, {}, "C:\\BIN\\flick.exe"},
        {"a bare -m name is not used: the default name is searched",
         KELVEXE,
         {"-mk.exe"},
         "C:\\kelvexe.exe"},
        {"-p with a backslash", KELVEXE, {"-pD:\\KELV\\"}, "D:\\KELV\\kelvexe.exe"},
        {"-p without one gives the same", KELVEXE, {"-pD:\\KELV"}, "D:\\KELV\\kelvexe.exe"},
        {"-p as a separate value", KELVEXE, {"-p", "D:\\KELV"}, "D:\\KELV\\kelvexe.exe"},
        {"empty -p: the root of the current drive", KELVEXE, {"-p"}, "\\kelvexe.exe"},
        {"a given bare name under -p", KELVEXE, {"-pD:\\KELV", "-mK.EXE"}, "D:\\KELV\\K.EXE"},
        {"the given directory wins over -p",
         FLICK,
         {"-pD:\\KELV", "-aD:\\LONG\\flick.exe"},
         "D:\\LONG\\flick.exe"},
        {"given drive and directory", KELVEXE, {"/mD:\\KELV\\K.EXE"}, "D:\\KELV\\K.EXE"},
        {"given without extension keeps the dot", KELVEXE, {"-mD:\\KELV\\K"}, "D:\\KELV\\K."},
        {"-o names the other target", OTHER, {"-o", "D:\\KELV\\K.EXE"}, "D:\\KELV\\K.EXE"},
        {"not in the directory nor along PATH", LPTPS, {}, nullptr},
    };
    for (const LocateCase& c : cases) {
        target_file* t = read(c.which, c.args);
        if (c.path) {
            EXPECT_EQ(t->err_code, 0) << c.label << ": " << t->err_text;
            EXPECT_STREQ(t->path, c.path) << c.label;
        } else {
            EXPECT_EQ(t->err_code, 1) << c.label;
            EXPECT_EQ(std::string(t->err_text),
                      std::string("error: file \"") + t->name + "\" not found on path.")
                << c.label;
        }
        // Closed before the next read() resets the state.
        for (target_file& each : targets) target_close(&each);
    }
}

// flick.exe does exist in C:\BIN, so finding it would mean that a directory outside the empty PATH
// was searched.
TEST_F(TargetRead, WithoutPathOnlyTheCurrentDirectory) {
    make_dir("c/bin");
    exe("c/bin/flick.exe");
    setenv("DOSPC_PATH", "", 1);
    restart();
    pc::dos_environment_setup();
    target_file* t = read(FLICK, {});
    EXPECT_EQ(t->err_code, 1);
    EXPECT_STREQ(t->err_text, "error: file \"flick.exe\" not found on path.");
}

struct RefuseCase {
    const char* label;
    target_index which;
    std::vector<std::string> args;
    // The name exactly as given, or the -p directory where that is what does not fit.
    std::string shown; // the name in the message
};

TEST_F(TargetRead, NamesThatDoNotFitAreRefusedNotCut) {
    // Each would point at an existing file if it were cut to fit.
    std::string dir62 = "D:\\" + std::string(62, 'd');
    std::string given81 = "D:\\" + std::string(78, 'g');
    std::string prefix80 = "D:\\" + std::string(77, 'p');
    // Each length is just over a limit or between two. given81 has 81 characters, and prefix80 has
    // 80 but needs a backslash as well. dir62 with its file name has 71, which is under 80 but
    // over 63. The last base name has 18 where 12 are allowed.
    const RefuseCase cases[] = {
        {"a given name over 80 characters", KELVEXE, {"-m" + given81}, given81},
        {"a given name over 63 characters", KELVEXE, {"-m" + dir62 + "\\k.exe"}, dir62 + "\\k.exe"},
        {"an -o name over 80 characters", OTHER, {"-o" + given81}, given81},
        {"-p with its backslash over 80 characters", KELVEXE, {"-p" + prefix80}, prefix80},
        {"a base name over 12 characters",
         KELVEXE,
         {"-mD:\\abcdefghijklmn.exe"},
         "D:\\abcdefghijklmn.exe"},
    };
    for (const RefuseCase& c : cases) {
        target_file* t = read(c.which, c.args);
        EXPECT_EQ(t->err_code, 1) << c.label;
        EXPECT_EQ(std::string(t->err_text),
                  "\n could not open " + c.shown + " for read/write access.\n")
            << c.label;
        // The refusal comes without a stream being opened.
        EXPECT_EQ(t->fp, nullptr) << c.label;
    }
}

TEST_F(TargetRead, ReadOnlyFilesAndDirectoriesDoNotOpen) {
    exe("c/ro.exe");
    chmod(host("c/ro.exe").c_str(), 0444);
    make_dir("c/dir.exe");
    // Both names exist but cannot be opened for reading and writing, and they get the same message
    // as a name that does not fit.
    for (const char* name : {"C:\\ro.exe", "C:\\dir.exe"}) {
        target_file* t = read(KELVEXE, {std::string("-m") + name});
        EXPECT_EQ(t->err_code, 1) << name;
        EXPECT_EQ(std::string(t->err_text),
                  std::string("\n could not open ") + name + " for read/write access.\n");
    }
}

TEST_F(TargetRead, NamesAreFoundWithoutRegardToCase) {
    // The file and the option differ in the case of both name and extension, so an exact
    // comparison would miss the file.
    exe("c/Kelvexe.EXE");
    target_file* t = read(KELVEXE, {"-mC:\\KELVEXE.exe"});
    EXPECT_EQ(t->err_code, 0) << t->err_text;
}

struct BlockCase {
    const char* variant;
    int code;
    const char* format; // err_text with %s for the path
    const char* text;   // the switch text read
};

TEST_F(TargetRead, BlockVariants) {
    // The code tells which step failed: 3 reading cfgblk, 4 seeking to swblk, 5 reading swblk.
    // After a failure the switch text must read as empty, not as what an earlier case left there.
    const BlockCase cases[] = {
        {"canonical", 0, "", "-A20 -EXTLOW 2000 -VDISK "},
        {"cut-cfgblk", 3, "error fread: cfgblk [%s]\n", ""},
        {"cut-swblk", 5, "error fread: swblk [%s]\n", ""},
        {"past-end", 5, "error fread: swblk [%s]\n", ""},
        {"offset-2g", 4, "error :fseek swblk [%s]\n", ""},
        {"offset-wrap", 4, "error :fseek swblk [%s]\n", ""},
        {"offset-low", 4, "error :fseek swblk [%s]\n", ""},
        {"big-header", 0, "", "-A20 "},
        {"esig-31", 0, "", "-A20 "},
        {"esig-39", 0, "", "-A20 "},
        {"esig-40", 0, "", "-A20 "},
    };
    for (const BlockCase& c : cases) {
        const exe_fixture::ExeVariant* v = exe_fixture::find_variant(c.variant);
        ASSERT_NE(v, nullptr) << c.variant;
        exe("c/t.exe", v->plan);
        target_file* t = read(OTHER, {"-oC:\\t.exe"});
        EXPECT_EQ(t->err_code, c.code) << c.variant;
        char expected[512];
        // An empty format ignores the path and gives an empty string, so the cases without an
        // error need no branch of their own.
        std::snprintf(expected, sizeof expected, c.format, "C:\\t.exe");
        EXPECT_STREQ(t->err_text, expected) << c.variant;
        // One byte more than the area, for the NUL behind a text that fills it.
        char text[SWITCH_TEXT + 1];
        switch_text(t, text);
        EXPECT_STREQ(text, c.text) << c.variant;
        EXPECT_NE(t->fp, nullptr) << c.variant << ": the stream stays open until the end";
        target_close(t);
    }
}

TEST_F(TargetRead, TextWithoutNulEndsAtTheBlock) {
    exe("c/t.exe", exe_fixture::find_variant("no-nul")->plan);
    target_file* t = read(OTHER, {"-oC:\\t.exe"});
    ASSERT_EQ(t->err_code, 0);
    char text[SWITCH_TEXT + 1];
    switch_text(t, text);
    // All 512 characters must come back and nothing from behind the block, even though no NUL in
    // the file marks the end.
    EXPECT_EQ(std::string(text), std::string(512, 'A'));
}

} // namespace
