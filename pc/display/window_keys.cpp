// The window's keys: the window system's key codes turned into PC key words
// by a table of our own (its scancodes are USB usage numbers, not PC ones).
// Keys that type a character arrive as text instead, so the keyboard layout
// and Shift are the window system's.
#ifdef PC_HAVE_SDL2

#include <SDL.h>

#include "pc/display/window.h"
#include "pc/keys/key_codes.h"
#include "pc/keys/keyboard.h"

namespace pc {

namespace {

struct WindowKey {
    SDL_Keycode keycode;
    int extended;           // an ExtendedKey, or -1
    uint16_t word;          // the word when not extended
    bool needs_numlock_off; // keypad keys that move only without Num Lock
};

constexpr WindowKey WINDOW_KEYS[] = {
    {SDLK_RETURN, -1, 0x1C0D, false},     {SDLK_KP_ENTER, -1, 0x1C0D, false},
    {SDLK_ESCAPE, -1, 0x011B, false},     {SDLK_BACKSPACE, -1, 0x0E08, false},
    {SDLK_TAB, XKEY_TAB, 0, false},       {SDLK_UP, XKEY_UP, 0, false},
    {SDLK_DOWN, XKEY_DOWN, 0, false},     {SDLK_LEFT, XKEY_LEFT, 0, false},
    {SDLK_RIGHT, XKEY_RIGHT, 0, false},   {SDLK_HOME, XKEY_HOME, 0, false},
    {SDLK_END, XKEY_END, 0, false},       {SDLK_PAGEUP, XKEY_PGUP, 0, false},
    {SDLK_PAGEDOWN, XKEY_PGDN, 0, false}, {SDLK_INSERT, XKEY_INS, 0, false},
    {SDLK_DELETE, XKEY_DEL, 0, false},    {SDLK_F1, XKEY_F1, 0, false},
    {SDLK_F2, XKEY_F2, 0, false},         {SDLK_F3, XKEY_F3, 0, false},
    {SDLK_F4, XKEY_F4, 0, false},         {SDLK_F5, XKEY_F5, 0, false},
    {SDLK_F6, XKEY_F6, 0, false},         {SDLK_F7, XKEY_F7, 0, false},
    {SDLK_F8, XKEY_F8, 0, false},         {SDLK_F9, XKEY_F9, 0, false},
    {SDLK_F10, XKEY_F10, 0, false},       {SDLK_F11, XKEY_F11, 0, false},
    {SDLK_F12, XKEY_F12, 0, false},       {SDLK_KP_8, XKEY_UP, 0, true},
    {SDLK_KP_2, XKEY_DOWN, 0, true},      {SDLK_KP_4, XKEY_LEFT, 0, true},
    {SDLK_KP_6, XKEY_RIGHT, 0, true},     {SDLK_KP_7, XKEY_HOME, 0, true},
    {SDLK_KP_1, XKEY_END, 0, true},       {SDLK_KP_9, XKEY_PGUP, 0, true},
    {SDLK_KP_3, XKEY_PGDN, 0, true},      {SDLK_KP_0, XKEY_INS, 0, true},
    {SDLK_KP_PERIOD, XKEY_DEL, 0, true},
};

int modifier_bits(uint16_t mod) {
    int bits = 0;
    if (mod & KMOD_SHIFT) bits |= MOD_SHIFT;
    if (mod & KMOD_CTRL) bits |= MOD_CTRL;
    if (mod & KMOD_ALT) bits |= MOD_ALT;
    return bits;
}

} // namespace

uint16_t window_key_word(int32_t keycode, uint16_t mod) {
    int modifiers = modifier_bits(mod);
    for (const WindowKey& k : WINDOW_KEYS) {
        if (k.keycode != keycode) continue;
        if (k.needs_numlock_off && (mod & KMOD_NUM)) return 0;
        if (k.extended >= 0)
            return extended_key_word(static_cast<ExtendedKey>(k.extended), modifiers);
        return k.word;
    }
    if (keycode == SDLK_PRINTSCREEN && (modifiers & MOD_CTRL)) return KEY_CTRL_PRTSC;
    if (keycode < 0x20 || keycode > 0x7E) return 0;
    // A character key with Ctrl or Alt gives a key of its own; otherwise its
    // character arrives as text.
    uint8_t c = static_cast<uint8_t>(keycode);
    if (modifiers & MOD_CTRL) return ctrl_key_word(c);
    if (modifiers & MOD_ALT) return alt_key_word(c);
    return 0;
}

} // namespace pc

#endif
