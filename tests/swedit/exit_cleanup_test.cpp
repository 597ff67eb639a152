// The exit step when a window record turns out damaged: the listing is
// printed, the step still goes on to its end, and the program ends with 1.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "pc/machine.h"
#include "pc/text/text_page.h"
#include "swedit/swedit_main.h"
#include "swedit/switch_form.h"
#include "swedit/target_file.h"
#include "swedit/window/kvw_scrn.h"

namespace {

std::string row_text(int row) {
    std::string s;
    for (int c = 0; c < 80; ++c) s += static_cast<char>(pc::text_page.cells[row][c].ch);
    return s.substr(0, s.find_last_not_of(' ') + 1);
}

// Runs after the exit step: what it left behind, on standard error.
void report() {
    std::fprintf(stderr, "lptps window %s; row 20 \"%s\"; cursor row %d\n",
                 targets[LPTPS].win ? "open" : "closed", row_text(20).c_str(), pc::text_page.row);
}

void damaged_window_at_exit() {
    setenv("DOSPC_TEXT", "none", 1);
    pc::text_page_reset(80);
    swedit_state_reset();
    targets[KELVEXE].win = open_window(kelvexe_window);
    targets[FLICK].win = open_window(flick_window);
    targets[LPTPS].win = open_window(lptps_window);
    targets[FLICK].win->sig = 0x12345678;
    pc::pc_at_exit(report);
    exit_cleanup();
    std::fputs("the step returned\n", stderr);
    std::exit(0);
}

TEST(ExitCleanupDeathTest, ADamagedWindowStillLetsTheStepFinish) {
    EXPECT_EXIT(damaged_window_at_exit(), ::testing::ExitedWithCode(1),
                "^lptps window closed; row 20 \"swedit version 1.2a\"; cursor row 23\n$");
}

} // namespace
