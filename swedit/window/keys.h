// Keys as one-byte codes: a character key is its character, an extended key
// the code key_map gives for its scan code.
#pragma once

#include <array>
#include <cstdint>

// Codes of the keys the editor acts on.
constexpr int KC_CTRL_A = 0x01;
constexpr int KC_CTRL_D = 0x04;
constexpr int KC_CTRL_E = 0x05;
constexpr int KC_CTRL_F = 0x06;
constexpr int KC_CTRL_G = 0x07;
constexpr int KC_BACKSPACE = 0x08;
constexpr int KC_TAB = 0x09;
constexpr int KC_RETURN = 0x0D;
constexpr int KC_CTRL_S = 0x13;
constexpr int KC_CTRL_X = 0x18;
constexpr int KC_CTRL_Y = 0x19;
constexpr int KC_CTRL_Z = 0x1A;
constexpr int KC_ESC = 0x1B;
constexpr int KC_F1 = 0x80;
constexpr int KC_F10 = 0x89;
constexpr int KC_HOME = 0x8A;
constexpr int KC_LEFT = 0x8B;
constexpr int KC_END = 0x8C;
constexpr int KC_UP = 0x8D;
constexpr int KC_DOWN = 0x8E;
constexpr int KC_SHIFT_TAB = 0x8F;
constexpr int KC_PGUP = 0x9A;
constexpr int KC_RIGHT = 0x9B;
constexpr int KC_PGDN = 0x9C;
constexpr int KC_INS = 0x9D;
constexpr int KC_DEL = 0x9E;
constexpr int KC_CTRL_HOME = 0xAA;
constexpr int KC_CTRL_END = 0xAC;

// Scan code (0 to 255) -> key code; 0 for scan codes without an entry.
extern const std::array<uint8_t, 256> key_map;

// The codes that end the editing of a field (code 0 ends it as well).
constexpr int EXIT_KEY_COUNT = 12;
extern const uint8_t exit_keys[EXIT_KEY_COUNT];

// The code of a key word (scan code high byte, character low byte).
int key_code(uint16_t word);
// Waits for a key (keyboard service 00h) and returns its code.
int get_key();
// The BIOS insert state (bit 7 of the shift flags): 1 when on.
int kb_insert();
// True for the exit keys and for code 0.
bool is_exit_key(int code);
