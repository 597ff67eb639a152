// kelv.bat and the PATH check: the entry comparison in process, the file's
// bytes and its length limit through the binary on reinstallations.
#include <gtest/gtest.h>

#include <filesystem>

#include "ksetup/start_batch.h"
#include "tests/ksetup/diskette_run.h"

// An entry has to match over its whole length: C:\KELVOLD and C:\KELV\BIN both begin with C:\KELV
// and are still refused. One backslash at the end of an entry makes no difference, yet a root such
// as D:\, whose backslash belongs to its name, must be found as well.
TEST(PathContains, WholeEntriesWithoutRegardToCase) {
    struct Case {
        const char* name;
        // Null is valid input and, like an empty string, holds no entry.
        const char* path; // null: PATH unset
        const char* dir;
        bool found;
    } cases[] = {
        {"unset", nullptr, "C:\\KELV", false},
        {"empty", "", "C:\\KELV", false},
        {"shorter than the directory", "C:\\", "C:\\KELV", false},
        {"second entry, other case", "C:\\DOS;c:\\kelv", "C:\\KELV", true},
        {"only entry", "C:\\KELV", "C:\\KELV", true},
        {"a longer name holding it", "C:\\KELVOLD", "C:\\KELV", false},
        {"a parent of it", "C:\\KELV\\BIN;C:\\DOS", "C:\\KELV", false},
        {"a trailing backslash on the entry", "C:\\DOS;C:\\KELV\\", "C:\\KELV", true},
        {"empty entries between", ";;C:\\KELV;", "C:\\KELV", true},
        {"a root directory", "C:\\DOS;D:\\", "D:\\", true},
    };
    for (const auto& c : cases) EXPECT_EQ(path_contains(c.path, c.dir), c.found) << c.name;
}

// The result goes inside quoted strings, such as the packages path in kelv.bat, where a backslash
// is written twice. Quotes and percent signs pass through unchanged, and two backslashes in a row
// become four.
TEST(EscapeBackslashes, EveryBackslashDoubledNothingElse) {
    EXPECT_EQ(escape_backslashes("C:\\KELV\\fonts"), "C:\\\\KELV\\\\fonts");
    EXPECT_EQ(escape_backslashes("\\\\x\"%s"), "\\\\\\\\x\"%s");
    EXPECT_EQ(escape_backslashes("D:"), "D:");
}

using namespace diskette_test;
namespace fs = std::filesystem;

namespace {

// In the file the packages path reads C:\\KELV\\packages between \" marks. The doubled backslashes
// count towards the line's length, which matters for the limit tested below.
const std::string SECOND_LINE =
    "kelvexe -run \"$Path={\\\".\\\",\\\"C:\\\\KELV\\\\packages\\\"}\" %1 %2 %3 %4\r\n";

// A reinstallation into C:\<30 A>\<given B> (typed relative to C:\<30 A>)
// that ends with ESC at the pause after kelv.bat.
void install_deep(DisketteRun& run, int b_count) {
    const std::string a(30, 'A'), b(static_cast<size_t>(b_count), 'B');
    prepare_reinstall(run);
    // A reinstallation does not create its main directory, so it must exist before kelv.bat can be
    // written. packages is not needed, as the run ends before init.k.
    fs::create_directories(run.drive_c + "/" + a + "/" + b);
    Keys keys = Keys::reinstall();
    keys.directory = b + "<Enter><Enter>";
    keys.batch = "<Esc><Enter>";
    start(run, with_keys(keys.all(), {"DOSPC_CWD=C:\\" + a}));
}

} // namespace

TEST(WriteStartBatch, BytesAndThePathReminder) {
    struct Case {
        const char* name;
        // ENTER accepts DOS 3.3 or later and "n" denies it. On the older versions a blank stands
        // where the @ would be, so the first line keeps its length.
        std::string version;
        std::string path;
        std::string batch;
        bool reminder;
    } cases[] = {
        {"3.3, on the path", "<Enter>", "C:\\DOS;c:\\kelv", "@echo off\r\n" + SECOND_LINE, false},
        {"before 3.3: a blank before echo off", "n<Enter>", "C:\\DOS;c:\\kelv",
         " echo off\r\n" + SECOND_LINE, false},
        {"no PATH", "<Enter>", "", "@echo off\r\n" + SECOND_LINE, true},
        {"only a longer name on the path", "<Enter>", "C:\\KELVOLD", "@echo off\r\n" + SECOND_LINE,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DisketteRun run;
        Keys keys = Keys::reinstall();
        keys.version = c.version;
        reinstall_with(run, keys, {"DOSPC_PATH=" + c.path});
        EXPECT_EQ(run.result.status, 0) << run.last_text();
        EXPECT_EQ(run.file("kelv/kelv.bat"), c.batch);
        const Screen* batch = run.find("Creating Batch Files.");
        ASSERT_NE(batch, nullptr);
        // The path is shown as it was set, so with no PATH the sentence ends in a blank and the
        // full stop.
        EXPECT_TRUE(batch->shows(" Your current PATH is " + c.path + "."));
        EXPECT_TRUE(batch->shows(" Creating batch file C:\\KELV\\kelv.bat."));
        EXPECT_EQ(batch->shows(" The directory C:\\KELV you specified is not on the current path."),
                  c.reminder);
        const Screen* done = run.find("Installation Complete.");
        ASSERT_NE(done, nullptr);
        // The completion screen repeats the advice under the same condition, so the two screens
        // must agree in every case.
        EXPECT_EQ(done->shows(" path=C:\\KELV"), c.reminder);
    }
}

TEST(WriteStartBatch, SecondLineOf128IsWrittenAnd129LeavesItEmpty) {
    struct Case {
        const char* name;
        // Besides the main directory the second line has 56 characters with its line feed. The
        // directory is counted with doubled backslashes: 2 + 2 + 30 + 2 + b = 36 + b. With b = 36
        // that makes 56 + 72 = 128, and with 37 it makes 129.
        int b_count;
        bool written;
    } cases[] = {
        {"128 characters with its line feed", 36, true},
        {"129 characters", 37, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DisketteRun run;
        install_deep(run, c.b_count);
        // Both cases end with 1: the accepted one because ESC stops it at the pause after
        // kelv.bat.
        EXPECT_EQ(run.result.status, 1);
        const std::string rel = std::string(30, 'A') + "/" +
                                std::string(static_cast<size_t>(c.b_count), 'B') + "/kelv.bat";
        // The file must exist in both cases, as a refused line leaves it created but empty.
        ASSERT_TRUE(run.exists(rel)) << run.last_text();
        const std::string bytes = run.file(rel);
        const Screen* refused = run.find("is to long to be processed by MS-DOS.");
        if (c.written) {
            // Counted before translation: 128 with LF, 129 as stored with CR LF.
            EXPECT_EQ(bytes.size(), std::string("@echo off\r\n").size() + 129);
            EXPECT_EQ(refused, nullptr);
        } else {
            // Not even the echo line may remain, so a refusal never leaves half a batch file.
            EXPECT_EQ(bytes, "");
            ASSERT_NE(refused, nullptr);
            EXPECT_TRUE(refused->shows(" The command line formed"));
            EXPECT_TRUE(refused->shows(" Remove the created directories and re-install"));
            EXPECT_NE(run.find(" Installation is not yet complete."), nullptr);
        }
    }
}

TEST(WriteStartBatch, FailedCreateOrWriteIsFatalAndLeavesNoFile) {
    struct Case {
        const char* name;
        // Function 3Ch creates a file and 40h writes to one.
        const char* fault;
    } cases[] = {
        {"created", "dos:3C"},
        {"written", "dos:40"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DisketteRun run;
        reinstall_with(run, Keys::reinstall(), {std::string("DOSPC_FAULT=") + c.fault});
        EXPECT_EQ(run.result.status, 1);
        EXPECT_TRUE(run.last().shows(" Cannot open file.  Device full?")) << run.last_text();
        // In the write case the file has already been created, so the failing step must also
        // delete it.
        EXPECT_FALSE(run.exists("kelv/kelv.bat"));
    }
}

TEST(AskPsTempDrive, AnswerMustEndInAColon) {
    DisketteRun run;
    Keys keys = Keys::reinstall();
    // "e" lacks the colon and is refused, the next ENTER passes the pause, and ":" alone is then
    // accepted: the check is on the colon, not on a drive letter.
    keys.temp = "e<Enter><Enter>:<Enter>";
    reinstall_with(run, keys);
    EXPECT_EQ(run.result.status, 0) << run.last_text();
    const Screen* refused = run.find(" Invalid drive name.  Try again.");
    ASSERT_NE(refused, nullptr);
    EXPECT_TRUE(refused->shows("PostScript Temporary Files."));
    // The accepted answer is put in front of \tempfile as it stands, with the backslash doubled
    // for the quoted string, so ":" gives ":\\tempfile" in init.k.
    EXPECT_NE(run.file("kelv/packages/init.k").find("Display[\":\\\\tempfile\",g]"),
              std::string::npos);
}
