// Scan codes of the PC keyboard, US layout.
#include "pc/keys/key_codes.h"

namespace pc {

namespace {

// Scan code of the key that gives each character 0x20..0x7E, shifted or not.
constexpr uint8_t PRINTABLE_SCAN[95] = {
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28, //   ! " # $ % & '
    0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35, // ( ) * + , - . /
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, // 0 1 2 3 4 5 6 7
    0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35, // 8 9 : ; < = > ?
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, // @ A B C D E F G
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18, // H I J K L M N O
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, // P Q R S T U V W
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C, // X Y Z [ \ ] ^ _
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, // ` a b c d e f g
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18, // h i j k l m n o
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, // p q r s t u v w
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29,       // x y z { | } ~
};

// Scan codes of each extended key: plain, Shift, Ctrl, Alt (0: not reported).
struct ExtendedScans {
    uint8_t plain, shift, ctrl, alt;
};

constexpr ExtendedScans EXTENDED_SCANS[XKEY_COUNT] = {
    {0x48, 0, 0, 0},          // Up
    {0x50, 0, 0, 0},          // Down
    {0x4B, 0, 0x73, 0},       // Left
    {0x4D, 0, 0x74, 0},       // Right
    {0x47, 0, 0x77, 0},       // Home
    {0x4F, 0, 0x75, 0},       // End
    {0x49, 0, 0x84, 0},       // PgUp
    {0x51, 0, 0x76, 0},       // PgDn
    {0x52, 0, 0, 0},          // Ins
    {0x53, 0, 0, 0},          // Del
    {0x0F, 0x0F, 0, 0},       // Tab: only Shift-Tab is extended
    {0x3B, 0x54, 0x5E, 0x68}, // F1
    {0x3C, 0x55, 0x5F, 0x69}, // F2
    {0x3D, 0x56, 0x60, 0x6A}, // F3
    {0x3E, 0x57, 0x61, 0x6B}, // F4
    {0x3F, 0x58, 0x62, 0x6C}, // F5
    {0x40, 0x59, 0x63, 0x6D}, // F6
    {0x41, 0x5A, 0x64, 0x6E}, // F7
    {0x42, 0x5B, 0x65, 0x6F}, // F8
    {0x43, 0x5C, 0x66, 0x70}, // F9
    {0x44, 0x5D, 0x67, 0x71}, // F10
    {0x85, 0x87, 0x89, 0x8B}, // F11
    {0x86, 0x88, 0x8A, 0x8C}, // F12
};

uint16_t word(uint8_t scan, uint8_t ch) {
    return static_cast<uint16_t>(scan << 8 | ch);
}

} // namespace

uint16_t key_word_for_char(uint8_t c) {
    if (c >= 0x20 && c <= 0x7E) return word(PRINTABLE_SCAN[c - 0x20], c);
    switch (c) {
    case 0x08:
    case 0x7F: return 0x0E08; // Backspace
    case 0x09: return 0x0F09; // Tab
    case 0x0A:
    case 0x0D: return 0x1C0D; // Return
    case 0x1B: return 0x011B; // Esc
    default: break;
    }
    if (c >= 0x01 && c <= 0x1A) return ctrl_key_word(static_cast<uint8_t>('A' + c - 1));
    if (c == 0x1C) return 0x2B1C; // Ctrl-backslash
    if (c == 0x1D) return 0x1B1D; // Ctrl-]
    if (c == 0x1E) return 0x071E; // Ctrl-^
    if (c == 0x1F) return 0x0C1F; // Ctrl-_
    return 0;
}

uint16_t extended_key_word(ExtendedKey key, int modifiers) {
    if (key < 0 || key >= XKEY_COUNT) return 0;
    const ExtendedScans& s = EXTENDED_SCANS[key];
    uint8_t scan = 0;
    if (modifiers & MOD_CTRL)
        scan = s.ctrl;
    else if (modifiers & MOD_ALT)
        scan = s.alt;
    else if (modifiers & MOD_SHIFT)
        scan = s.shift;
    if (scan == 0) {
        if (key == XKEY_TAB) return 0x0F09;
        scan = s.plain;
    }
    return word(scan, 0);
}

uint16_t alt_key_word(uint8_t c) {
    if (c >= 'a' && c <= 'z') c = static_cast<uint8_t>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') return word(PRINTABLE_SCAN[c - 0x20], 0);
    if (c >= '1' && c <= '9') return word(static_cast<uint8_t>(0x78 + c - '1'), 0);
    if (c == '0') return 0x8100;
    if (c == '-') return 0x8200;
    if (c == '=') return 0x8300;
    return 0;
}

uint16_t ctrl_key_word(uint8_t c) {
    if (c >= 'a' && c <= 'z') c = static_cast<uint8_t>(c - 'a' + 'A');
    if (c < 'A' || c > 'Z') return 0;
    return word(PRINTABLE_SCAN[c - 0x20], static_cast<uint8_t>(c - 'A' + 1));
}

} // namespace pc
