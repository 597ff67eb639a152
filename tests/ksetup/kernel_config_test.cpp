// Extended memory, its warnings and the extender switches: the reading of a
// typed amount and the warning rules in process; the screens, the swap
// drive and the configuration program through the binary.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "ksetup/kernel_config.h"
#include "tests/ksetup/diskette_run.h"

// Leading white space, then at most one sign, then digits up to the first other character: "12abc"
// gives 12, and "- 5" gives 0 because the blank ends the number. Values beyond 32 bits stop at
// INT32_MAX or INT32_MIN instead of wrapping.
TEST(SignedDecimal, ReadsAsTheCLibraryWould) {
    struct Case {
        const char* text;
        int32_t value;
    } cases[] = {
        {"1048576", 1048576},
        {"abc", 0},
        {"-5", -5},
        {" +12", 12},
        {"12abc", 12},
        {"  -0", 0},
        {"+", 0},
        {"", 0},
        {"- 5", 0},
        {"99999999", 99999999},
        {"\t7", 7},
        {"99999999999", INT32_MAX},
        {"-99999999999", INT32_MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(signed_decimal(c.text), c.value) << '"' << c.text << '"';
}

// too_little ends at 1048576 bytes and none_for_printing at 2295868, which is 23083CH, the -extlow
// value given to the configuration program. In this table too_little always comes with the other
// warning. The top is the amount plus 1 MB, so INT32_MAX overflows and gives both warnings.
TEST(MemoryWarnings, BothThresholds) {
    struct Case {
        const char* name;
        int32_t extended;
        bool too_little, none_for_printing;
    } cases[] = {
        {"the manual default: top exactly 2 MB", 1048576, false, true},
        {"exactly the lowest kernel address", 2295868, false, false},
        {"one byte below it", 2295867, false, true},
        {"nothing", 0, true, true},
        {"3072 kB from the BIOS", 3072 * 1024, false, false},
        {"one byte under 1 MB", 1048575, true, true},
        {"abc reads as 0", signed_decimal("abc"), true, true},
        {"-5", signed_decimal("-5"), true, true},
        {" +12", signed_decimal(" +12"), true, true},
        {"the most a 16-bit kilobyte count gives", 65535 * 1024, false, false},
        {"a top past 32 bits wraps negative", INT32_MAX, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MemoryWarnings w = memory_warnings(c.extended);
        EXPECT_EQ(w.too_little, c.too_little);
        EXPECT_EQ(w.none_for_printing, c.none_for_printing);
    }
}

using namespace diskette_test;

TEST(ConfigureKernel, WarningsThenTheSameSwitches) {
    struct Case {
        const char* name;
        // Each warning waits for a key, so a case has one more ENTER for each warning it expects.
        // 1024 kB is 1048576 bytes, enough for the first limit but not for the second.
        std::string memory_keys;
        std::vector<std::string> settings;
        bool too_little, none_for_printing;
    } cases[] = {
        {"BIOS 3072 kB", "<Enter>", {"DOSPC_EXTMEM_KB=3072"}, false, false},
        {"BIOS 1024 kB", "y<Enter><Enter>", {"DOSPC_EXTMEM_KB=1024"}, false, true},
        {"typed default 1048576", "n<Enter><Enter><Enter>", {}, false, true},
        {"typed abc: both, one after the other",
         "n<Enter>abc<Enter><Enter><Enter>",
         {},
         true,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DisketteRun run;
        Keys keys = Keys::reinstall();
        keys.memory = c.memory_keys;
        reinstall_with(run, keys, c.settings);
        EXPECT_EQ(run.result.status, 0) << run.last_text();
        // The full stop matters: without it this text would also match the longer heading searched
        // for on the next line.
        const Screen* first = run.find("Insufficient Memory.");
        const Screen* second = run.find("Insufficient Memory for Printing and Animation.");
        EXPECT_EQ(first != nullptr, c.too_little);
        EXPECT_EQ(second != nullptr, c.none_for_printing);
        if (first) {
            EXPECT_TRUE(
                first->shows(" Kelvara requires at least 1048576 bytes of extended memory."));
        }
        if (first && second) {
            // Compares positions in the run's list of screens, so a smaller pointer means a screen
            // shown earlier.
            EXPECT_LT(first, second);
        }
        // The same for all the cases: the warnings inform the user but do not alter the switches.
        EXPECT_EQ(run.cfig_record(),
                  "name \\cfig386\ntail  C:\\KELV\\kelvexe.exe -clear -extlow 23083CH -swd C:\n");
    }
}

TEST(AskSwapDrive, AnswersEndingInAColonAsTyped) {
    struct Case {
        const char* name;
        // After the refused "d", one ENTER answers the error's pause and "e:" answers the repeated
        // question.
        std::string keys;
        const char* switch_text;
        bool refused;
    } cases[] = {
        {"default", "<Enter>", "-swd C:", false},
        {"lower case kept", "d:<Enter>", "-swd d:", false},
        {"a colon alone", ":<Enter>", "-swd :", false},
        {"no colon, then e:", "d<Enter><Enter>e:<Enter>", "-swd e:", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DisketteRun run;
        Keys keys = Keys::reinstall();
        keys.swap = c.keys;
        reinstall_with(run, keys, {});
        EXPECT_EQ(run.result.status, 0) << run.last_text();
        const std::string record = run.cfig_record();
        // The record ends in a line feed, hence the extra 1: for the 7 characters of "-swd C:" the
        // last 8 are compared. Being last, the switch is checked without repeating the whole
        // command tail.
        EXPECT_EQ(record.substr(record.size() - std::strlen(c.switch_text) - 1),
                  std::string(c.switch_text) + "\n");
        const Screen* refused = run.find(" Invalid drive name.  Try again.");
        EXPECT_EQ(refused != nullptr, c.refused);
        if (refused) {
            // The refusal appears on the question's own screen, with its heading still in place.
            EXPECT_TRUE(refused->shows("Swap File."));
        }
    }
}

TEST(ConfigureKernel, ConfigurationProgramFailing) {
    struct Case {
        const char* name;
        std::vector<std::string> settings;
        bool with_cfig;
    } cases[] = {
        {"ends with 1", {"RECORD_CHILD_STATUS=1"}, true},
        {"missing", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DisketteRun run;
        // Preparation and start are separate calls here so that the program can be deleted in
        // between, once the files are in place and before the installer runs.
        prepare_reinstall(run);
        if (!c.with_cfig) std::filesystem::remove(run.drive_c + "/kelv/CFIG386.EXE");
        start(run, with_keys(Keys::reinstall().all(), c.settings));
        // A child that ends with a nonzero status and one that cannot be started lead to the same
        // message and exit status.
        EXPECT_EQ(run.result.status, 1);
        EXPECT_TRUE(run.last().shows(" Trouble configuring Kelvara executable")) << run.last_text();
        EXPECT_TRUE(run.exists("kelv/packages/init.k")) << "earlier files stay";
    }
}
