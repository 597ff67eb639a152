// The table that turns the scan code of an extended key into its key code,
// and the exit keys of the field editor.
#include <array>

#include "swedit/window/keys.h"

namespace {

constexpr void map_range(std::array<uint8_t, 256>& map, int scan, int count, int code) {
    for (int i = 0; i < count; ++i) map[scan + i] = static_cast<uint8_t>(code + i);
}

// Alt with a letter gives 0x80 plus the capital; the scan codes follow the
// three letter rows of the keyboard.
constexpr void map_letters(std::array<uint8_t, 256>& map, int scan, const char* row) {
    for (int i = 0; row[i] != '\0'; ++i) map[scan + i] = static_cast<uint8_t>(0x80 + row[i]);
}

constexpr std::array<uint8_t, 256> build_key_map() {
    std::array<uint8_t, 256> map{};
    map[0x0F] = KC_SHIFT_TAB;
    map_letters(map, 0x10, "QWERTYUIOP");
    map_letters(map, 0x1E, "ASDFGHJKL");
    map_letters(map, 0x2C, "ZXCVBNM");
    map_range(map, 0x3B, 10, 0x80); // F1 to F10
    map[0x47] = KC_HOME;
    map[0x48] = KC_UP;
    map[0x49] = KC_PGUP;
    map[0x4B] = KC_LEFT;
    map[0x4D] = KC_RIGHT;
    map[0x4F] = KC_END;
    map[0x50] = KC_DOWN;
    map[0x51] = KC_PGDN;
    map[0x52] = KC_INS;
    map[0x53] = KC_DEL;
    map_range(map, 0x54, 10, 0x90); // Shift-F1 to Shift-F10
    map_range(map, 0x5E, 10, 0xA0); // Ctrl-F1 to Ctrl-F10
    map_range(map, 0x68, 10, 0xE0); // Alt-F1 to Alt-F10
    map[0x72] = 0xAE;               // Ctrl-PrtSc
    map[0x73] = 0xAB;               // Ctrl-Left-Arrow
    map[0x74] = 0xBB;               // Ctrl-Right-Arrow
    map[0x75] = KC_CTRL_END;
    map[0x76] = 0xBC; // Ctrl-PgDn
    map[0x77] = KC_CTRL_HOME;
    map_range(map, 0x78, 9, 0xB1); // Alt-1 to Alt-9
    map[0x81] = 0xB0;              // Alt-0
    map[0x82] = 0xBD;              // Alt-minus
    map[0x83] = 0xBE;              // Alt-equals
    map[0x84] = 0xBA;              // Ctrl-PgUp
    map_range(map, 0x85, 8, 0xF0); // F11, F12 and their Shift, Ctrl, Alt forms
    return map;
}

} // namespace

constinit const std::array<uint8_t, 256> key_map = build_key_map();

const uint8_t exit_keys[EXIT_KEY_COUNT] = {
    KC_CTRL_A, KC_CTRL_E, KC_UP,  KC_SHIFT_TAB, KC_DOWN,     KC_TAB,
    KC_RETURN, KC_CTRL_X, KC_ESC, KC_CTRL_HOME, KC_CTRL_END, KC_CTRL_Z,
};
