// The installer's main sequence, options, questions, endings and colours,
// through the binary with scripted keys.
#include <gtest/gtest.h>

#include "tests/ksetup/ksetup_run.h"

using namespace ksetup_test;

namespace {

// Whole DISPLAY.BAT expected for the default answers. %1 to %4 hand the batch file's own arguments
// on to scrnps, and the last line has no line end.
const std::string VGA_BATCH = "@echo off\r\nscrnps -monitor 1 -device vgahi %1 %2 %3 %4";

// The first rows of the screens in the order they were shown, each once.
std::vector<std::string> headings(const Install& run) {
    std::vector<std::string> seen;
    for (const auto& s : run.screens) {
        std::string first = s.rows.at(0);
        // On a blank row the search gives npos, and npos + 1 is 0, so the whole text is erased and
        // a cleared screen is listed as "".
        first.erase(first.find_last_not_of(' ') + 1);
        first.erase(0, first.find_first_not_of(' '));
        // Compares with the previous entry alone: screens headed A, A, B, A give A, B, A, so a
        // heading that comes back later is listed again.
        if (seen.empty() || seen.back() != first) seen.push_back(first);
    }
    return seen;
}

// True when `wanted` appear in `all` in this order (other entries between).
bool in_order(const std::vector<std::string>& all, const std::vector<std::string>& wanted) {
    size_t next = 0;
    // One pass is enough, as each match moves on to the next wanted entry: {A, C} in {A, B, C}
    // takes next from 0 to 1 to 2. The bound is tested first because next may already equal the
    // size.
    for (const auto& entry : all)
        if (next < wanted.size() && entry == wanted[next]) ++next;
    return next == wanted.size();
}

} // namespace

TEST(InstallFlow, DefaultAnswersRunToTheCompletionScreen) {
    Install run;
    // The braces hold the command line words, the scripted keys, the environment settings and
    // whether the main directory exists beforehand.
    run_ksetup(run, {{}, install_keys("<Enter>", DISPLAY_DEFAULT_KEYS), {}, true});
    EXPECT_EQ(run.result.status, 0) << run.result.err;
    // The closing "" is the cleared screen after the last key.
    EXPECT_TRUE(
        in_order(headings(run),
                 {"KSETUP", "MS-DOS Version", "Installation or reinstallation?",
                  "Select Graphics Display.", "Background Color.", "Installation Complete.", ""}))
        << ::testing::PrintToString(headings(run));
    EXPECT_EQ(run.display_batch(), VGA_BATCH);
    const Screen& title = run.screens.at(0);
    // A centred line starts at column (80 - length) / 2, counted from 1. KSETUP has 6 characters,
    // so it starts at column 37, after 36 spaces; the 18 and 32 characters of the next two lines
    // give 30 and 23 spaces.
    EXPECT_EQ(title.rows[0], padded(std::string(36, ' ') + "KSETUP"));
    EXPECT_EQ(title.rows[2], padded(std::string(30, ' ') + "MS-DOS 386 Kelvara"));
    EXPECT_EQ(title.rows[3], padded(std::string(23, ' ') + "Installation Program Version 2.0"));
    EXPECT_EQ(title.rows[6], padded(" You can use this program both to install Kelvara for the"));
    EXPECT_EQ(title.rows[10],
              padded(" To install Kelvara you will need at least 8 megabytes of free"));
    EXPECT_EQ(title.rows[24], padded("Hit ESC to quit or any other key to continue..."));
    // Rows and columns of the cursor count from 1, while the rows array counts from 0, so rows[24]
    // is row 25. The pause text has 47 characters, which leaves the cursor at column 48.
    EXPECT_EQ(title.row, 25);
    EXPECT_EQ(title.column, 48);
    EXPECT_TRUE(run.last().blank()) << "cleared after the key";
    EXPECT_EQ(run.last().attribute(1, 1), 0x07) << "the start-up attribute is back";
}

TEST(InstallFlow, CompletionScreenGivesThePathAdviceOnlyWhenNeeded) {
    struct Case {
        const char* name;
        const char* path;
        bool advice;
    } cases[] = {
        {"main directory on the path", "DOSPC_PATH=C:\\DOS;C:\\KELV", false},
        {"no path", "DOSPC_PATH=", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Install run;
        run_ksetup(run, {{}, install_keys("<Enter>", DISPLAY_DEFAULT_KEYS), {c.path}, true});
        const Screen* done = run.find("Installation Complete.");
        ASSERT_NE(done, nullptr);
        // This screen was captured while the program waited for a key, so it is complete when its
        // rows are compared.
        EXPECT_EQ(done->reason, "bios-key");
        const std::vector<std::string> advice = {
            "",
            " Remember to put the directory C:\\KELV on your path.",
            "",
            " You can have the directory automatically put on your",
            " path by entering it in your AUTOEXEC.BAT file.",
            "",
            " If you already have a line in AUTOEXEC.BAT starting",
            " path=..., then simply add ...;C:\\KELV to the end of the line.",
            "",
            " If you do not have a line starting path=..., then add the line",
            " path=C:\\KELV",
            "",
            " Rerun AUTOEXEC.BAT to install the new path",
            "",
        };
        std::vector<std::string> rest = {
            " After the path is correct, to run Kelvara, type KELV",
            "",
            " You can change the way Kelvara is installed by re-running this",
            " installation program.",
        };
        // Builds the screen from row 1 down. The advice has 14 lines, so the closing text starts
        // at row 17 with it and moves up to row 3 without it; comparing row by row catches a gap
        // left behind.
        std::vector<std::string> expected = {"Installation Complete.", ""};
        if (c.advice) expected.insert(expected.end(), advice.begin(), advice.end());
        expected.insert(expected.end(), rest.begin(), rest.end());
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(done->rows.at(i), padded(expected[i])) << "row " << i + 1;
        EXPECT_EQ(done->rows[24], padded("Hit any key to exit..."));
        EXPECT_EQ(run.result.status, 0);
        EXPECT_TRUE(run.last().blank());
    }
}

// Words are taken in order and a later one overrides an earlier: "g" then "m" ends in monochrome.
// An "m" before a bad word has already taken effect, so the fatal screen is monochrome as well.
TEST(InstallFlow, OptionWordsAreJudgedByTheirFirstCharacter) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        bool fatal;
        bool monochrome;
    } cases[] = {
        {"m", {"m"}, false, true},
        {"mono", {"mono"}, false, true},
        {"monochrome", {"monochrome"}, false, true},
        {"g", {"g"}, false, false},
        {"gx", {"gx"}, false, false},
        {"g then m", {"g", "m"}, false, true},
        {"leading minus", {"-m"}, true, false},
        {"upper case M", {"M"}, true, false},
        {"x", {"x"}, true, false},
        {"empty word", {""}, true, false},
        {"m then x: the fatal screen in monochrome", {"m", "x"}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Install run;
        // The full set of keys is supplied in the fatal cases too, although the program ends there
        // before the title.
        run_ksetup(run, {c.args, install_keys("<Enter>", DISPLAY_DEFAULT_KEYS), {}, true});
        ASSERT_FALSE(run.screens.empty());
        if (c.fatal) {
            EXPECT_EQ(run.result.status, 1);
            EXPECT_EQ(run.find("Installation Program"), nullptr) << "no title before";
            EXPECT_TRUE(run.last().shows("unknown command line option."));
            // Cell (1, 1) belongs to the "Fatal Error" heading, so the highlight attribute is
            // expected, not the body's.
            EXPECT_EQ(run.last().attribute(1, 1), c.monochrome ? 0x70 : 0x4E);
        } else {
            EXPECT_EQ(run.result.status, 0);
            const Screen* title = run.find("Installation Program");
            ASSERT_NE(title, nullptr);
            // Body lines begin with a space, so column 2 of row 7 is the first letter of the
            // title's text.
            EXPECT_EQ(title->attribute(7, 2), c.monochrome ? 0x0F : 0x1F);
        }
    }
}

TEST(InstallFlow, FatalScreenStaysAfterExit) {
    Install run;
    // No keys are scripted: the error must end the program without waiting for one.
    run_ksetup(run, {{"x"}, "", {}, true});
    EXPECT_EQ(run.result.status, 1);
    ASSERT_EQ(run.screens.size(), 1u) << "no key is read";
    const Screen& s = run.last();
    // The capture was made at exit with the text still showing. The not-complete and completion
    // endings clear the screen instead.
    EXPECT_EQ(s.reason, "exit");
    EXPECT_EQ(s.rows[0], padded("Fatal Error"));
    EXPECT_EQ(s.rows[1], padded(""));
    EXPECT_EQ(s.rows[2], padded("A Fatal Error has occurred for the following reason:"));
    EXPECT_EQ(s.rows[3], padded(" unknown command line option."));
    EXPECT_EQ(s.row, 5) << "the cursor under the reason";
}

TEST(InstallFlow, YesNoAnswersDecideTheBatchFileFirstLine) {
    struct Case {
        const char* name;
        // A refused answer is followed directly by the next one, without a key for a pause between
        // them.
        std::string version_keys;
        const char* first_line;
        bool asked_again;
    } cases[] = {
        {"y", "y<Enter>", "@echo off", false},
        {"yes", "yes<Enter>", "@echo off", false},
        {"Yes", "Yes<Enter>", "@echo off", false},
        {"ENTER takes the default", "<Enter>", "@echo off", false},
        {"n", "n<Enter>", "echo off", false},
        {"nope", "nope<Enter>", "echo off", false},
        {"N", "N<Enter>", "echo off", false},
        {"blank then y is invalid", " y<Enter>y<Enter>", "@echo off", true},
        {"other letter is invalid", "x<Enter>n<Enter>", "echo off", true},
        {"invalid twice", "?<Enter>-<Enter>n<Enter>", "echo off", true},
        {"control character first", "<Ctrl-A>y<Enter>n<Enter>", "echo off", true},
        {"byte above 127 first", "<0x12e9><Enter>y<Enter>", "@echo off", true},
        {"format directives are plain text", "%s%n<Enter>y<Enter>", "@echo off", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Install run;
        run_ksetup(run, {{}, install_keys(c.version_keys, DISPLAY_DEFAULT_KEYS), {}, true});
        EXPECT_EQ(run.result.status, 0);
        const std::string batch = run.display_batch();
        // Cuts at the first carriage return. With no carriage return the whole text is compared,
        // so a missing batch file fails here with a readable difference.
        EXPECT_EQ(batch.substr(0, batch.find('\r')), c.first_line);
        // Checked in both directions: a valid answer must not bring up the message either.
        EXPECT_EQ(run.find("Invalid response") != nullptr, c.asked_again);
    }
}

// The message comes after the carriage return that ends the answer's echo,
// so it overwrites the start of the prompt's line; the prompt follows two
// lines down.
TEST(InstallFlow, InvalidAnswerOverwritesThePromptLine) {
    Install run;
    run_ksetup(run, {{}, install_keys(" y<Enter>y<Enter>", DISPLAY_DEFAULT_KEYS), {}, true});
    const Screen* again = run.find("Invalid response");
    ASSERT_NE(again, nullptr);
    // The message ends at column 30, so the old prompt shows again from "3.3". The two spaces
    // before the final y are the prompt's own and the blank that was typed.
    EXPECT_EQ(again->rows[6], padded(" Invalid response. Try y or n. 3.3 or later? <Y>:  y"));
    EXPECT_EQ(again->rows[7], padded(""));
    EXPECT_EQ(again->rows[8], padded("Are you running MS-DOS version 3.3 or later? <Y>: "));
    EXPECT_EQ(again->row, 9);
    // The prompt has 50 characters, so an empty answer field starts at column 51.
    EXPECT_EQ(again->column, 51);
}

TEST(InstallFlow, TypedAnswersAreCappedAtCapacityLessOne) {
    // Capacity 4: "nope" arrives as "nop" (still a no), the fourth key sounds.
    Install run;
    run_ksetup(run, {{}, install_keys("nope<Enter>", DISPLAY_DEFAULT_KEYS), {}, true});
    const Screen* kind = run.find("Installation or reinstallation?");
    ASSERT_NE(kind, nullptr);
    // The sound made while typing is counted on the next captured screen, which is why the
    // following question is examined here.
    EXPECT_EQ(kind->sounds, 1);
    EXPECT_EQ(run.display_batch().substr(0, 10), "echo off\r\n");
}

TEST(InstallFlow, EndingsAndBreaks) {
    // Keys that lead up to the mode question and stop there, so that a case can add its own
    // answer.
    const std::string to_mode = "<Enter><Enter>n<Enter>" + STEP_KEYS_BEFORE_DISPLAY + "y<Enter>";
    const std::string all_defaults = install_keys("<Enter>", DISPLAY_DEFAULT_KEYS);
    // Counts DOS write calls (function 40). The writes made before the display step succeed, and
    // the one after them, the write of DISPLAY.BAT, fails.
    const std::string fail_write =
        "DOSPC_FAULT=dos:40:" + std::to_string(1 + DOS_WRITES_BEFORE_DISPLAY);
    // The same count for close calls (function 3E). The data has been written by then, but a
    // failed close still has to count as a failed file.
    const std::string fail_close =
        "DOSPC_FAULT=dos:3E:" + std::to_string(1 + DOS_CLOSES_BEFORE_DISPLAY);
    // What each ending leaves: status, a text on some screen, whether the
    // last screen is cleared, whether DISPLAY.BAT exists.
    enum Ending { NOT_COMPLETE, CANNOT_WRITE, COMPLETE };
    struct Case {
        const char* name;
        std::string keys;
        std::vector<std::string> settings;
        Ending ending;
        // False in one case, where the batch file has no directory to be created in.
        bool main_dir = true;
    } cases[] = {
        {"ESC at the title pause", "<Esc><Enter>", {}, NOT_COMPLETE},
        {"ESC at the invalid-mode pause", to_mode + "9<Enter><Esc><Enter>", {}, NOT_COMPLETE},
        {"main directory missing", all_defaults, {}, CANNOT_WRITE, false},
        {"write fails", all_defaults, {fail_write}, CANNOT_WRITE},
        {"close fails", all_defaults, {fail_close}, CANNOT_WRITE},
        {"Ctrl-C at the version question", "<Enter><Ctrl-C><Enter>", {}, NOT_COMPLETE},
        {"Ctrl-C at the mode question", to_mode + "<Ctrl-C><Enter>", {}, NOT_COMPLETE},
        {"Ctrl-C at a pause is a plain key",
         install_keys("<Enter>", DISPLAY_DEFAULT_KEYS, "<Ctrl-C>"),
         {},
         COMPLETE},
        {"Ctrl-Break at a pause ends at the next question",
         "<Ctrl-Break><Enter><Enter>",
         {},
         NOT_COMPLETE},
        {"Ctrl-C is the completion screen's key",
         install_keys("<Enter>", DISPLAY_DEFAULT_KEYS, "<Enter>", "<Ctrl-C>"),
         {},
         COMPLETE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Install run;
        run_ksetup(run, {{}, c.keys, c.settings, c.main_dir});
        ASSERT_FALSE(run.screens.empty());
        // rfind from position 0 is a prefix test. When a Ctrl key comes first, the title pause
        // receives it; reaching the version question shows that it acted as a plain key there.
        if (c.keys.rfind("<Ctrl-", 0) == 0) {
            EXPECT_NE(run.find("MS-DOS Version"), nullptr) << "the title pause took the key";
        }
        switch (c.ending) {
        case NOT_COMPLETE:
            EXPECT_EQ(run.result.status, 1);
            // Leaving by ESC, Ctrl-C or Ctrl-Break goes through the same closing screen, which is
            // cleared after its key.
            EXPECT_NE(run.find(" Installation is not yet complete."), nullptr);
            EXPECT_TRUE(run.last().blank());
            EXPECT_EQ(run.display_batch(), "(none)");
            break;
        case CANNOT_WRITE:
            EXPECT_EQ(run.result.status, 1);
            // The fatal screen is the last one and stays, so the reason can still be read at the
            // DOS prompt.
            EXPECT_TRUE(run.last().shows("Fatal Error"));
            EXPECT_TRUE(run.last().shows(" Cannot open file.  Device full?"));
            EXPECT_EQ(run.display_batch(), "(none)") << "nothing half-written is left";
            break;
        case COMPLETE:
            EXPECT_EQ(run.result.status, 0) << run.result.err;
            EXPECT_NE(run.find("Installation Complete."), nullptr);
            EXPECT_TRUE(run.last().blank());
            // Compares the whole file, so a Ctrl-C taken as a plain key must not have changed any
            // of the answers.
            EXPECT_EQ(run.display_batch(), VGA_BATCH);
            break;
        }
    }
}

TEST(InstallFlow, NotCompleteScreenWaitsForOneKeyOnTheBottomRow) {
    Install run;
    // ESC leaves the title pause, and ENTER is the one key that the closing screen waits for.
    run_ksetup(run, {{}, "<Esc><Enter>", {}, true});
    const Screen* waiting = run.find(" Installation is not yet complete.");
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(waiting->reason, "bios-key");
    EXPECT_EQ(waiting->rows[0], padded(" Installation is not yet complete."));
    EXPECT_EQ(waiting->rows[1], padded(" Rerun KSETUP to continue installation."));
    EXPECT_EQ(waiting->rows[24], padded("Hit any key to exit..."));
    EXPECT_EQ(waiting->attribute(25, 1), 0x4E);
    // Row 1 holds ordinary text here, not a heading, so it has the normal attribute. Column 2 is
    // its first letter, after the leading space.
    EXPECT_EQ(waiting->attribute(1, 2), 0x1F);
}

TEST(InstallFlow, ColoursOfHeadingBodyAndPauseLine) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        // Attribute bytes, with the background in the high digit and the text colour in the low
        // one. Headings and pause lines share the highlight value.
        int normal, highlight;
    } cases[] = {
        {"colour", {}, 0x1F, 0x4E},
        {"monochrome", {"m"}, 0x0F, 0x70},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Install run;
        run_ksetup(run, {c.args, install_keys("<Enter>", DISPLAY_DEFAULT_KEYS), {}, true});
        const Screen* title = run.find("Installation Program");
        const Screen* version = run.find("MS-DOS Version");
        // Both pointers are used below, so a missing screen has to end the test here.
        ASSERT_TRUE(title && version);
        EXPECT_EQ(title->attribute(7, 2), c.normal) << "body";
        EXPECT_EQ(title->attribute(25, 1), c.highlight) << "pause line";
        EXPECT_EQ(title->attribute(25, 47), c.highlight) << "last cell of the pause text";
        EXPECT_EQ(version->attribute(1, 1), c.highlight) << "heading";
        EXPECT_EQ(version->attribute(3, 2), c.normal) << "text under the heading";
        EXPECT_EQ(version->attribute(7, 1), c.normal) << "prompt";
    }
}

// Started from a diskette drive, the installer moves to the root of the main
// directory's drive; the configuration child, which runs in the current
// directory, leaves its record (a relative name) there.
TEST(InstallFlow, FromADisketteDriveMovesToTheRootOfTheMainDirectoryDrive) {
    struct Case {
        const char* name;
        const char* start;
        // Empty stands for the root of C:. The run from the hard disk expects /KELV because the
        // current directory is left alone there.
        const char* record_dir; // under drive C:
    } cases[] = {
        {"from A:", "DOSPC_CWD=A:\\", ""},
        {"from B:", "DOSPC_CWD=B:\\", ""},
        {"from the hard disk: stays", "DOSPC_CWD=C:\\KELV", "/KELV"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One host directory serves as both A: and B:, so a single check below covers a record
        // left on either diskette.
        const std::string diskette = test_support::make_temp_dir();
        Install run;
        // The record file's name is relative, so the place where it turns up shows the current
        // directory in which the child ran.
        run_ksetup(run, {{},
                         install_keys("<Enter>", DISPLAY_DEFAULT_KEYS),
                         {c.start, "DOSPC_DRIVE_A=" + diskette, "DOSPC_DRIVE_B=" + diskette,
                          "RECORD_CHILD_FILE=children.txt"},
                         true});
        EXPECT_EQ(run.result.status, 0) << run.result.err;
        EXPECT_TRUE(test_support::file_exists(run.drive_c + c.record_dir + "/children.txt"));
        EXPECT_FALSE(test_support::file_exists(diskette + "/children.txt"));
        // The checks before this are EXPECT, not ASSERT, so a failed one still lets the temporary
        // directory be removed.
        std::filesystem::remove_all(diskette);
    }
}
