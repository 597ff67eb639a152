// The installation drive question through the binary: A: or B: in either
// case and nothing else.
#include <gtest/gtest.h>

#include "tests/ksetup/diskette_run.h"

using namespace diskette_test;

TEST(AskInstallDrive, OnlyTheDisketteDrives) {
    struct Case {
        const char* answer;
        bool valid;
    } cases[] = {
        {"<Enter>", true},    {"b:<Enter>", true}, {"a:<Enter>", true},  {"B:<Enter>", true},
        {"C:<Enter>", false}, {"A<Enter>", false}, {":a<Enter>", false}, {"a;<Enter>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        DisketteRun run;
        // The answer, then for a refused one its pause and ESC at the same
        // screen's next pause; for a valid one ESC at the directory pause.
        Keys keys;
        keys.drive = c.answer;
        const std::string after = c.valid ? "<Enter><Esc><Enter>" : "<Enter>C:<Enter><Esc><Enter>";
        install(run, with_keys(keys.title + keys.version + keys.kind + keys.drive + after));
        EXPECT_EQ(run.result.status, 1);
        const Screen* refused = run.find(" Invalid drive name.  Try again.");
        EXPECT_EQ(refused == nullptr, c.valid) << run.last_text();
        if (refused) {
            EXPECT_TRUE(refused->shows("Installation Drive."));
            EXPECT_EQ(run.find("Kelvara Directory."), nullptr);
        } else {
            EXPECT_NE(run.find("Kelvara Directory."), nullptr);
        }
    }
}
