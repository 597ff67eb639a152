// What the text screen needs from the parts above it, as routines the machine
// registers when it starts: the terminal view that watches the page, and the
// DOS key reads under the console routines. A routine left null is a part
// that is not there (nothing watches the page, no key comes).
#pragma once

#include <cstdint>

namespace pc {

struct TextHooks {
    void (*page_changed)();                // the page's version went up
    void (*sound)();                       // a speaker sound was counted
    uint8_t (*read_key)(bool check_break); // a DOS key read (getch)
    bool (*key_waiting)();                 // a DOS check for a key (kbhit)
};

extern TextHooks text_hooks;

// The console routines' attribute as before first use.
void conio_reset();

} // namespace pc
