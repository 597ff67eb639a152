// The window's keys: the window system's key codes turned into PC key words.
#include <gtest/gtest.h>

#include "tests/support/under_ci.h"

#ifdef PC_HAVE_SDL2
#include <SDL.h>

#include "pc/display/window.h"
#endif

namespace {

// The table calls the translation directly, so no SDL window or event is needed.
TEST(WindowKeys, KeyCodesBecomePcKeyWords) {
#ifndef PC_HAVE_SDL2
    // Under CI a build without SDL2 fails instead of skipping, so a missing package cannot quietly
    // remove this test.
    if (test_support::under_ci())
        FAIL() << "this build has no window (package libsdl2-dev, which .ci/packages-run lists)";
    GTEST_SKIP() << "this build has no window";
#else
    // A key word has the scan code in its high byte and the character in its low byte: Ctrl-Y is
    // 0x1519, scan code 0x15 and control character 0x19, Y being the 25th letter. Keys without a
    // character have a zero low byte, as Up does with 0x4800. A whole word of 0 means the key
    // gives no key word here, either because its character is left to text input or because it is
    // only a lock key.
    struct Case {
        const char* name;
        SDL_Keycode keycode;
        uint16_t mod;
        uint16_t word;
    } cases[] = {
        {"enter", SDLK_RETURN, 0, 0x1C0D},
        {"keypad_enter", SDLK_KP_ENTER, KMOD_NUM, 0x1C0D},
        {"esc", SDLK_ESCAPE, 0, 0x011B},
        {"backspace", SDLK_BACKSPACE, 0, 0x0E08},
        {"tab", SDLK_TAB, 0, 0x0F09},
        {"shift_tab", SDLK_TAB, KMOD_LSHIFT, 0x0F00},
        {"up", SDLK_UP, 0, 0x4800},
        {"pgdn", SDLK_PAGEDOWN, 0, 0x5100},
        {"ins", SDLK_INSERT, 0, 0x5200},
        {"del", SDLK_DELETE, 0, 0x5300},
        {"ctrl_home", SDLK_HOME, KMOD_RCTRL, 0x7700},
        {"ctrl_end", SDLK_END, KMOD_LCTRL, 0x7500},
        {"f1", SDLK_F1, 0, 0x3B00},
        {"alt_f10", SDLK_F10, KMOD_LALT, 0x7100},
        {"shift_f12", SDLK_F12, KMOD_RSHIFT, 0x8800},
        {"keypad_8_without_num_lock_is_up", SDLK_KP_8, 0, 0x4800},
        {"keypad_8_with_num_lock_types_text", SDLK_KP_8, KMOD_NUM, 0},
        {"ctrl_letter", SDLK_y, KMOD_LCTRL, 0x1519},
        {"alt_letter", SDLK_q, KMOD_LALT, 0x1000},
        {"alt_digit", SDLK_1, KMOD_LALT, 0x7800},
        {"plain_letter_types_text", SDLK_a, 0, 0},
        {"shifted_letter_types_text", SDLK_a, KMOD_LSHIFT, 0},
        {"caps_lock_alone_is_no_key", SDLK_CAPSLOCK, 0, 0},
        {"ctrl_prtsc", SDLK_PRINTSCREEN, KMOD_LCTRL, 0x7200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pc::window_key_word(c.keycode, c.mod), c.word);
    }
#endif
}

} // namespace
