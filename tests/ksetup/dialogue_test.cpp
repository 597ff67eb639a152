// The bottom-line pause at routine level: where the cursor goes and what
// stays on the screen.
#include <gtest/gtest.h>

#include <string>

#include "ksetup/dialogue.h"
#include "pc/keys/breaks.h"
#include "pc/keys/keyboard.h"
#include "pc/text/conio.h"
#include "pc/text/text_page.h"

namespace {

// Pushes keys before calling pause_or_quit, then reads the result from the in-memory text page.
// The fixture starts from an 80-column page, a drained key buffer and the cursor at column 12, row
// 5. row_text takes a 1-based row and drops trailing blanks, so a blank row gives an empty string.
// Keys that continue are checked in process, while Esc ends the program and needs an exit test.
std::string row_text(int row) {
    std::string line;
    for (int c = 0; c < pc::text_page.columns; ++c)
        line += static_cast<char>(pc::text_page.cells[row - 1][c].ch);
    return line.substr(0, line.find_last_not_of(' ') + 1);
}

class Pause : public ::testing::Test {
  protected:
    void SetUp() override {
        pc::text_page_reset(80);
        while (pc::bios_key_ready(nullptr)) pc::bios_read_key();
        pc::gotoxy(12, 5);
    }
};

} // namespace

TEST_F(Pause, KeyOtherThanEscPutsTheCursorBackAndLeavesTheText) {
    struct Case {
        const char* name;
        uint16_t key;
    } cases[] = {
        {"a letter", 0x1E61},
        {"Enter", pc::KEY_ENTER},
        {"Ctrl-C is a plain key here", pc::KEY_CTRL_C},
        {"character 27 without the Esc scan code", 0x1A1B},
        {"Esc scan code without character 27", 0x0100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework calls this once per test, so each case repeats it to clear the previous
        // case's text.
        SetUp();
        pc::key_push(c.key);
        pause_or_quit();
        EXPECT_EQ(pc::wherex(), 12);
        EXPECT_EQ(pc::wherey(), 5);
        EXPECT_EQ(row_text(25), "Hit ESC to quit or any other key to continue...");
        EXPECT_EQ(pc::text_page.cells[24][0].attr, COLOUR_HIGHLIGHT);
        EXPECT_EQ(pc::text_attribute(), COLOUR_NORMAL) << "normal colours after the pause";
    }
}

TEST_F(Pause, EscEndsThroughTheNotCompleteScreen) {
    pc::key_push(pc::KEY_ESC);
    pc::key_push(pc::KEY_ENTER);
    // The call runs in a child process, so its exit leaves the test runner alive.
    EXPECT_EXIT(pause_or_quit(), ::testing::ExitedWithCode(1), "");
}
