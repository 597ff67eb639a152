// Key words of the PC keyboard (US layout) as the BIOS keyboard service gives
// them: scan code in the high byte, character in the low byte, character 0
// for the extended keys. Shared by the key script, the terminal decoder and
// the window.
#pragma once

#include <cstdint>

namespace pc {

// The keys that exist plain and with Shift, Ctrl or Alt.
enum ExtendedKey : int {
    XKEY_UP,
    XKEY_DOWN,
    XKEY_LEFT,
    XKEY_RIGHT,
    XKEY_HOME,
    XKEY_END,
    XKEY_PGUP,
    XKEY_PGDN,
    XKEY_INS,
    XKEY_DEL,
    XKEY_TAB,
    XKEY_F1,
    XKEY_F2,
    XKEY_F3,
    XKEY_F4,
    XKEY_F5,
    XKEY_F6,
    XKEY_F7,
    XKEY_F8,
    XKEY_F9,
    XKEY_F10,
    XKEY_F11,
    XKEY_F12,
    XKEY_COUNT
};

// Modifier bits.
constexpr int MOD_SHIFT = 1;
constexpr int MOD_ALT = 2;
constexpr int MOD_CTRL = 4;

// The word of a typed character (0x01..0x7F): printable characters with the
// scan code of their key, Ctrl-letters, Return, Tab, Esc, Backspace (0x08
// and 0x7F). 0 for a character no key gives.
uint16_t key_word_for_char(uint8_t c);

// The word of an extended key with modifiers. Ctrl wins over Alt, Alt over
// Shift; a combination the keyboard service does not report falls back to
// the key without modifiers.
uint16_t extended_key_word(ExtendedKey key, int modifiers);

// Alt with a letter (either case), a digit, '-' or '=': 0 for anything else.
uint16_t alt_key_word(uint8_t c);

// Ctrl with a letter (either case): 0x01..0x1A with the letter's scan code.
uint16_t ctrl_key_word(uint8_t c);

// Ctrl-PrtSc, which has no extended-key entry of its own above.
constexpr uint16_t KEY_CTRL_PRTSC = 0x7200;

} // namespace pc
