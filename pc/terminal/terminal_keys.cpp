// The key decoder: bytes a terminal sends, turned into PC key words.
//
// Escape sequences are of three shapes: CSI (Esc '[' parameters final), SS3
// (Esc 'O' final) and Esc followed by one character (Alt with that key).
// Parameters "n;m" carry the key number n and the modifiers m - 1 (bit 0
// Shift, bit 1 Alt, bit 2 Ctrl); some terminals mark Shift and Ctrl in the
// final byte instead ('$', '^', '@').
#include <cstdint>

#include "pc/keys/key_codes.h"
#include "pc/keys/keyboard.h"
#include "pc/terminal/terminal.h"

namespace pc {

namespace {

constexpr int NO_KEY = -1;
constexpr int KEY_ENTER_PAD = -2; // keypad Enter
constexpr int LONGEST_SEQUENCE = 32;

struct FinalKey {
    uint8_t final;
    int key;
};

// CSI and SS3 finals that name a key by themselves.
constexpr FinalKey LETTER_KEYS[] = {
    {'A', XKEY_UP},   {'B', XKEY_DOWN}, {'C', XKEY_RIGHT}, {'D', XKEY_LEFT},
    {'H', XKEY_HOME}, {'F', XKEY_END},  {'P', XKEY_F1},    {'Q', XKEY_F2},
    {'R', XKEY_F3},   {'S', XKEY_F4},   {'Z', XKEY_TAB},   {'M', KEY_ENTER_PAD},
};

// The key numbers of "Esc [ n ~".
constexpr int TILDE_KEYS[25] = {
    NO_KEY,  XKEY_HOME, XKEY_INS, XKEY_DEL, XKEY_END, XKEY_PGUP, XKEY_PGDN, XKEY_HOME, XKEY_END,
    NO_KEY,  NO_KEY,    XKEY_F1,  XKEY_F2,  XKEY_F3,  XKEY_F4,   XKEY_F5,   NO_KEY,    XKEY_F6,
    XKEY_F7, XKEY_F8,   XKEY_F9,  XKEY_F10, NO_KEY,   XKEY_F11,  XKEY_F12,
};

// SS3 keypad characters in application keypad mode, 'j'..'y'.
constexpr char KEYPAD_CHARS[] = "*+,-./0123456789";

int letter_key(uint8_t final) {
    for (const FinalKey& k : LETTER_KEYS)
        if (k.final == final) return k.key;
    return NO_KEY;
}

uint16_t key_with_modifiers(int key, int modifiers) {
    if (key == KEY_ENTER_PAD) return KEY_ENTER;
    if (key == NO_KEY) return 0;
    // "Esc [ Z" is Shift-Tab by itself.
    if (key == XKEY_TAB) modifiers |= MOD_SHIFT;
    return extended_key_word(static_cast<ExtendedKey>(key), modifiers);
}

int modifiers_of(int param) {
    return param >= 2 ? (param - 1) & (MOD_SHIFT | MOD_ALT | MOD_CTRL) : 0;
}

// The meaning of a complete CSI sequence.
uint16_t csi_word(const int* params, int count, uint8_t final, bool linux_console) {
    if (linux_console)
        return final >= 'A' && final <= 'E' ? key_with_modifiers(XKEY_F1 + final - 'A', 0) : 0;
    int first = count > 0 ? params[0] : 1;
    int modifiers = count > 1 ? modifiers_of(params[1]) : 0;
    if (final >= 'a' && final <= 'd')
        return key_with_modifiers(letter_key(static_cast<uint8_t>(final - 32)), MOD_SHIFT);
    if (final != '~' && final != '$' && final != '^' && final != '@')
        return key_with_modifiers(letter_key(final), modifiers);
    if (final == '$') modifiers |= MOD_SHIFT;
    if (final == '^') modifiers |= MOD_CTRL;
    if (final == '@') modifiers |= MOD_CTRL | MOD_SHIFT;
    if (first < 0 || first >= 25) return 0;
    return key_with_modifiers(TILDE_KEYS[first], modifiers);
}

// Esc '[' ...: returns the length, 0 when incomplete, -1 when malformed.
int decode_csi(const uint8_t* b, int count, uint16_t* word) {
    int i = 2;
    bool linux_console = count > 2 && b[2] == '[';
    if (linux_console) {
        if (count < 4) return 0;
        *word = csi_word(nullptr, 0, b[3], true);
        return 4;
    }
    int params[4] = {}, n = 0, value = -1;
    bool other = false;
    for (; i < count && i < LONGEST_SEQUENCE; ++i) {
        uint8_t c = b[i];
        if (c >= '0' && c <= '9') {
            value = (value < 0 ? 0 : value) * 10 + (c - '0');
            if (value > 9999) value = 9999;
        } else if (c == ';' || c == ':') {
            if (n < 4) params[n++] = value < 0 ? 1 : value;
            value = -1;
        } else if (c >= 0x20 && c <= 0x3F) {
            // Private markers and intermediate bytes: a report or mouse
            // event, not a key.
            other = true;
        } else if (c >= 0x40 && c <= 0x7E) {
            if (value >= 0 && n < 4) params[n++] = value;
            *word = other || c == 'M' ? 0 : csi_word(params, n, c, false);
            return i + 1;
        } else {
            return -1;
        }
    }
    if (i >= LONGEST_SEQUENCE) {
        *word = 0;
        return i;
    }
    return 0;
}

// Esc 'O' [modifier digit] final.
int decode_ss3(const uint8_t* b, int count, uint16_t* word) {
    int i = 2, modifiers = 0;
    if (i < count && b[i] >= '2' && b[i] <= '9') modifiers = modifiers_of(b[i++] - '0');
    if (i >= count) return 0;
    uint8_t c = b[i];
    if (c >= 'a' && c <= 'd') {
        *word = key_with_modifiers(letter_key(static_cast<uint8_t>(c - 32)), MOD_CTRL);
    } else if (c >= 'j' && c <= 'y') {
        *word = key_word_for_char(static_cast<uint8_t>(KEYPAD_CHARS[c - 'j']));
    } else if (c >= 0x40 && c <= 0x7E) {
        *word = key_with_modifiers(letter_key(c), modifiers);
    } else {
        return -1;
    }
    return i + 1;
}

int utf8_length(uint8_t lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 1;
}

} // namespace

int terminal_decode_key(const uint8_t* bytes, int count, bool more_may_come, uint16_t* word) {
    *word = 0;
    if (count <= 0) return 0;
    uint8_t first = bytes[0];
    if (first >= 0x80) {
        // A character outside ASCII: no PC key gives it here, so it is
        // swallowed whole.
        int length = utf8_length(first);
        if (count < length) return more_may_come ? 0 : count;
        return length;
    }
    if (first != 0x1B) {
        *word = key_word_for_char(first);
        return 1;
    }
    if (count == 1) {
        if (more_may_come) return 0;
        *word = KEY_ESC;
        return 1;
    }
    int length = -1;
    if (bytes[1] == '[') length = decode_csi(bytes, count, word);
    if (bytes[1] == 'O') length = decode_ss3(bytes, count, word);
    if (length > 0) return length;
    if (length == 0 && more_may_come) return 0;
    // Not a sequence (or one cut short): Esc followed by a character is Alt
    // with that key; otherwise the Esc stands alone.
    *word = alt_key_word(bytes[1]);
    if (*word != 0) return 2;
    *word = KEY_ESC;
    return 1;
}

} // namespace pc
