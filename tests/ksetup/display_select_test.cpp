// The display step: detection texts, the change question and the list of
// alternatives, invalid modes, the background question and DISPLAY.BAT.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ksetup/display_select.h"
#include "pc/video/adapter_state.h"
#include "tests/ksetup/ksetup_run.h"

using namespace ksetup_test;

namespace {

// Checks the display step by what it leaves behind: the screens captured along the way and the
// DISPLAY.BAT text. Most tests go through run_display, which runs the installer with a chosen
// adapter and scripted answers, and then compare padded screen rows or the exact batch text.
// DetectionNamesAndProposedDevice instead calls detect_adapter and proposed_mode in the test's own
// process, so it has to manage the environment variable itself.
std::string batch_with(const std::string& options) {
    return "@echo off\r\nscrnps -monitor 1 " + options + " %1 %2 %3 %4";
}

// The adapter decides which questions appear, so display_keys must fit it: "cga" needs two Enters
// (background, pause) but "vga" needs three, the first answering the change question. A missing or
// extra key would shift the answers of later questions.
void run_display(Install& run, const std::string& adapter, const std::string& display_keys) {
    run_ksetup(run, {{},
                     install_keys("<Enter>", display_keys),
                     {"DOSPC_ADAPTER=" + adapter, "DOSPC_PATH=C:\\KELV"},
                     true});
}

} // namespace

// A mode number counts within the list of the detected adapter, so 1 gives "-device vga" on vga
// but "-device egalow" on ega. A refused answer costs one more Enter for its pause and then
// returns to the change question. For "ega 3 refused, then mode 1" the keys are: y, 3, pause, y,
// 1, background, pause.
TEST(DisplaySelect, DisplayBatchForAdapterAndAnswers) {
    struct Case {
        const char* name;
        const char* adapter;
        std::string keys; // change question, mode, background, the pause
        // These words stand between "-monitor 1" and "%1" in the batch line; a black background
        // puts "-reverse" ahead of the device.
        std::string options;
    } cases[] = {
        {"cga: straight to the background", "cga", "<Enter><Enter>", "-device cga"},
        {"egamono: straight to the background", "egamono", "<Enter><Enter>", "-device egamono"},
        {"hercules: straight to the background", "hercules", "<Enter><Enter>", "-device hercules"},
        {"vga kept", "vga", "<Enter><Enter><Enter>", "-device vgahi"},
        {"vga mode 1", "vga", "y<Enter>1<Enter><Enter><Enter>", "-device vga"},
        {"vga mode 5", "vga", "y<Enter>5<Enter><Enter><Enter>", "-device 8514"},
        {"vga ENTER at the mode is mode 0", "vga", "y<Enter><Enter><Enter><Enter>", "-device cga"},
        {"ega mode 2", "ega", "y<Enter>2<Enter><Enter><Enter>", "-device egamono"},
        {"ega 3 refused, then mode 1", "ega",
         "y<Enter>3<Enter><Enter>y<Enter>1<Enter><Enter><Enter>", "-device egalow"},
        {"a letter refused, then kept", "vga", "y<Enter>a<Enter><Enter><Enter><Enter><Enter>",
         "-device vgahi"},
        {"slash refused, then kept", "vga", "y<Enter>/<Enter><Enter><Enter><Enter><Enter>",
         "-device vgahi"},
        {"byte above 127 refused, then kept", "vga",
         "y<Enter><0x12e9><Enter><Enter><Enter><Enter><Enter>", "-device vgahi"},
        {"a percent sign refused, then kept", "vga", "y<Enter>%<Enter><Enter><Enter><Enter><Enter>",
         "-device vgahi"},
        {"ega64 kept", "ega64", "<Enter><Enter><Enter>", "-device egalow"},
        {"mcga mode 0", "mcga", "y<Enter>0<Enter><Enter><Enter>", "-device cga"},
        {"black background", "vga", "<Enter>y<Enter><Enter>", "-reverse -device vgahi"},
        {"black background after a mode", "vga", "y<Enter>1<Enter>yes<Enter><Enter>",
         "-reverse -device vga"},
        {"att proposes ATT without a question", "att", "<Enter><Enter>", "-device ATT"},
        {"8514 mode 1", "8514", "y<Enter>1<Enter><Enter><Enter>", "-device vga"},
        {"8514 kept", "8514", "<Enter><Enter><Enter>", "-device 8514"},
        {"no graphics hardware: the previewer detects", "none", "<Enter><Enter>", "-device detect"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Install run;
        run_display(run, c.adapter, c.keys);
        EXPECT_EQ(run.result.status, 0) << run.result.err;
        EXPECT_EQ(run.display_batch(), batch_with(c.options));
    }
}

TEST(DisplaySelect, DetectionTextsAndAlternatives) {
    struct Case {
        const char* name;
        const char* adapter;
        const char* detected;          // the second line of the text
        std::vector<std::string> list; // empty: no change question
    } cases[] = {
        {"vga",
         "vga",
         " will use the VGA graphics display with 640 x 480 resolution and 16 colors.",
         {"0    Color Graphics Adapter (CGA)", "1    Video Gate Array 640 x 350 x 16 (VGALO)",
          "2    MultiColor Graphics Adapter (MCGA)", "3    Enhanced Graphics Adapter (EGA)",
          "4    64K Enhanced Graphics Adapter (egalow)", "5    IBM 8514 Graphics Adapter"}},
        {"ega",
         "ega",
         " will use the EGA graphics display with 640 x 350 resolution and 16 colors.",
         {"0    Color Graphics Adapter (CGA)", "1    64K Enhanced Graphics Adapter (egalow)",
          "2    Monochrome Enhanced Graphics Adapter (EGA with monochrome monitor)"}},
        {"8514",
         "8514",
         " will use the Unsupported graphics device graphics display with --- x --- resolution "
         "and -- colors.",
         {"0    Video Gate Array (VGA)", "1    Video Gate Array 640 x 350 x 16 (VGALO)",
          "2    Enhanced Graphics Adapter (EGA)", "3    64K Enhanced Graphics Adapter (egalow)",
          "4    MultiColor Graphics Adapter (MCGA)", "5    Color Graphics Adapter (CGA)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Install run;
        // Answers yes, takes mode 0 by a bare Enter, keeps the background and passes the pause, so
        // both the question and the list get shown.
        run_display(run, c.adapter, "y<Enter><Enter><Enter><Enter>");
        const Screen* shown = run.find("Select Graphics Display.");
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->rows[2], padded(" With your present computer configuration, Kelvara"));
        // A line longer than the screen wraps at column 80; a blank line follows.
        const std::string detected = c.detected;
        // Row indexes count from 0 and the text starts at row 3. The vga text has 75 characters
        // and fills one row, so with the blank row the question is at 5; the 8514 text has 99,
        // takes two rows and moves it to 6.
        const size_t question_row = detected.size() > 80 ? 6 : 5;
        std::string text;
        for (size_t r = 3; r < question_row; ++r) text += shown->rows[r];
        // Joining the rows checks the wrapped text and the blank row together: for vga 160 cells,
        // 75 of text and 85 spaces; for 8514 240 cells, 99 of text and 141 spaces.
        EXPECT_EQ(text, detected + std::string(80 * (question_row - 3) - detected.size(), ' '));
        EXPECT_EQ(shown->rows[question_row],
                  padded("Do you wish to wish to change this default? <N>: "));
        const Screen* list = run.find("Select Non-Default Video Mode.");
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->rows[2], padded(" The following modes are supported"));
        for (size_t i = 0; i < c.list.size(); ++i)
            EXPECT_EQ(list->rows.at(3 + i), padded(c.list[i]));
        // The prompt follows the last entry without a gap: row 6 after the three ega modes, row 9
        // after the six of vga.
        EXPECT_EQ(list->rows.at(3 + c.list.size()),
                  padded(" Give the mode you wish to use: <0>: "));
    }
}

// Detection over the virtual PC's adapter setting, for every adapter it can
// install: the three texts and the record proposed.
TEST(DisplaySelect, DetectionNamesAndProposedDevice) {
    struct Case {
        const char* adapter;
        int driver;
        const char *name, *resolution, *colours;
        const char* device; // null: no record
    } cases[] = {
        {"cga", 1, "CGA", "640 x 200", "2", "cga"},
        {"mcga", 2, "MCGA", "640 x 480", "2", "mcga"},
        {"ega", 3, "EGA", "640 x 350", "16", "ega"},
        {"ega64", 4, "64K EGA", "640 x 350", "4", "egalow"},
        {"egamono", 5, "Monochrome EGA", "640 x 350", "2", "egamono"},
        {"8514", 6, "Unsupported graphics device", "--- x ---", "--", "8514"},
        {"hercules", 7, "Hercules Graphics Card", "720 x 348", "2", "hercules"},
        {"att", 8, "Unsupported graphics device", "--- x ---", "--", "ATT"},
        {"vga", 9, "VGA", "640 x 480", "16", "vgahi"},
        {"none", DRIVER_NONE, "No graphics display", "--- x ---", "--", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.adapter);
        ::setenv("DOSPC_ADAPTER", c.adapter, 1);
        // Must come after setenv and before detection, so that settings already read for the
        // previous adapter are not used again.
        pc::adapter_settings_forget();
        const DetectedAdapter found = detect_adapter();
        EXPECT_EQ(found.driver, c.driver);
        EXPECT_STREQ(found.name, c.name);
        EXPECT_STREQ(found.resolution, c.resolution);
        EXPECT_STREQ(found.colours, c.colours);
        // The result is an index into display_modes, or -1 when the driver has no mode to propose,
        // as with "none".
        const int record = proposed_mode(found.driver);
        if (!c.device) {
            EXPECT_EQ(record, -1);
            continue;
        }
        // Stops the test here on a negative index, before it is used on the table below.
        ASSERT_GE(record, 0);
        EXPECT_STREQ(display_modes[record].device, c.device);
    }
    ::unsetenv("DOSPC_ADAPTER");
    // The environment belongs to the whole process, so the settings are forgotten again once the
    // variable is gone; later tests then do not see the last adapter of the table.
    pc::adapter_settings_forget();
}

TEST(DisplaySelect, InvalidModeShowsTheAnswerPausesAndStartsOver) {
    Install run;
    // The ega list ends at 2, which makes 3 the first number out of range. The Enters after it end
    // the answer, pass the pause, keep the default, keep the background and pass the last pause.
    run_display(run, "ega", "y<Enter>3<Enter><Enter><Enter><Enter><Enter>");
    const Screen* refused = run.find("is an invalid choice");
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->reason, "bios-key");
    // Row 6 is where the prompt stood below the three ega modes. Prompt and message are both 37
    // characters long, so the typed 3 follows either one in the same column.
    EXPECT_EQ(refused->rows[6], padded(" 3 is an invalid choice, try again.: 3"));
    EXPECT_EQ(refused->rows[24], padded("Hit ESC to quit or any other key to continue..."));
    // After the pause the display screen runs again, detection and question included.
    int display_screens = 0;
    // Both texts must be on the same screen, so one that shows only the title or only the question
    // does not count. One round before the refusal and one after it make two.
    for (const auto& s : run.screens)
        if (s.shows("Select Graphics Display.") && s.shows("change this default"))
            ++display_screens;
    EXPECT_EQ(display_screens, 2);
    // The refused 3 leaves no trace: the second round keeps the default, and the batch names the
    // proposed ega device.
    EXPECT_EQ(run.display_batch(), batch_with("-device ega"));
}

TEST(DisplaySelect, NamesTheFileBeforeWritingAndPausesAfter) {
    Install run;
    // cga has no change question, so the first Enter answers the background question and the
    // second ends the pause.
    run_display(run, "cga", "<Enter><Enter>");
    const Screen* written = run.find(" Now writing file: ");
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->reason, "bios-key");
    // The captured screen still holds the question with nothing typed after it, since a bare Enter
    // took the default N. The file name and the pause line are on that same screen, so the user
    // can read the full path while the program waits.
    EXPECT_EQ(written->rows[4], padded("Do you want to use a black background instead? <N>: "));
    EXPECT_EQ(written->rows[5], padded(""));
    EXPECT_EQ(written->rows[6], padded(" Now writing file: C:\\KELV\\DISPLAY.BAT"));
    EXPECT_EQ(written->rows[24], padded("Hit ESC to quit or any other key to continue..."));
}
