// Parsing of the scripted keys.
#include "pc/keys/key_script.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "pc/keys/breaks.h"
#include "pc/keys/key_codes.h"

namespace pc {

namespace {

// Turns a key script into key words in one pass from left to right. Plain characters go through
// plain_word; a bracketed item first loses its repeat count in repeat_count, then name_word strips
// the modifiers and tries a single character, Ctrl-Break, a hexadecimal word and the name table in
// that order. The first item that fails stops the parse. The helpers keep no state between calls.
struct NamedKey {
    const char* name;
    int extended;  // an ExtendedKey, or -1
    uint16_t word; // the word when not extended
};

// Names must be in lower case, because the comparison folds only the script's side. An entry with
// -1 and word 0 has no plain form and is accepted only with Ctrl.
constexpr NamedKey NAMED_KEYS[] = {
    {"enter", -1, 0x1C0D},    {"return", -1, 0x1C0D},    {"esc", -1, 0x011B},
    {"bs", -1, 0x0E08},       {"backspace", -1, 0x0E08}, {"space", -1, 0x3920},
    {"lt", -1, 0x333C},       {"prtsc", -1, 0},          {"tab", XKEY_TAB, 0},
    {"up", XKEY_UP, 0},       {"down", XKEY_DOWN, 0},    {"left", XKEY_LEFT, 0},
    {"right", XKEY_RIGHT, 0}, {"home", XKEY_HOME, 0},    {"end", XKEY_END, 0},
    {"pgup", XKEY_PGUP, 0},   {"pgdn", XKEY_PGDN, 0},    {"ins", XKEY_INS, 0},
    {"del", XKEY_DEL, 0},     {"f1", XKEY_F1, 0},        {"f2", XKEY_F2, 0},
    {"f3", XKEY_F3, 0},       {"f4", XKEY_F4, 0},        {"f5", XKEY_F5, 0},
    {"f6", XKEY_F6, 0},       {"f7", XKEY_F7, 0},        {"f8", XKEY_F8, 0},
    {"f9", XKEY_F9, 0},       {"f10", XKEY_F10, 0},      {"f11", XKEY_F11, 0},
    {"f12", XKEY_F12, 0},     {"swap", -1, KEY_CTRL_F4},
};

// Name results: a key word, or NO_KEY. Ctrl-Break's word is 0000h.
constexpr int NO_KEY = -1;

struct Modifier {
    const char* prefix;
    int bit;
};

constexpr Modifier MODIFIERS[] = {{"shift-", MOD_SHIFT}, {"ctrl-", MOD_CTRL}, {"alt-", MOD_ALT}};

bool starts_with_nocase(const std::string& s, size_t at, const char* prefix) {
    size_t n = std::strlen(prefix);
    // Needs at <= s.size(), or the unsigned subtraction wraps round.
    if (s.size() - at < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[at + i])) != prefix[i]) return false;
    return true;
}

bool equal_nocase(const std::string& s, size_t at, const char* name) {
    // The length test keeps "f1" from matching the start of "f10".
    return s.size() - at == std::strlen(name) && starts_with_nocase(s, at, name);
}

// A key word in hexadecimal: "0x" and one to four digits.
uint16_t hex_word(const std::string& s, size_t at) {
    // 0 doubles as the failure result, so a word of 0000h cannot be written in hexadecimal;
    // Ctrl-Break has its name for that.
    if (!starts_with_nocase(s, at, "0x") || s.size() - at < 3 || s.size() - at > 6) return 0;
    uint32_t value = 0;
    for (size_t i = at + 2; i < s.size(); ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return 0;
        // "0x2c00" builds up as 2, 44, 704, 11264, which is 2C00h. Four digits at most keep the
        // value within 16 bits.
        value = value * 16 + static_cast<uint32_t>(
                                 std::isdigit(static_cast<unsigned char>(s[i]))
                                     ? s[i] - '0'
                                     : std::tolower(static_cast<unsigned char>(s[i])) - 'a' + 10);
    }
    return static_cast<uint16_t>(value);
}

// The word of one name between the brackets (without repeat count), or
// NO_KEY when it names no key.
int name_word(const std::string& name) {
    size_t at = 0;
    int modifiers = 0;
    // Repeats until a pass finds no prefix, which allows any order: "Ctrl-Shift-F3" takes "Ctrl-"
    // in the first pass, "Shift-" in the second and leaves "F3".
    for (bool more = true; more;) {
        more = false;
        for (const Modifier& m : MODIFIERS)
            if (starts_with_nocase(name, at, m.prefix) &&
                name.size() - at > std::strlen(m.prefix)) {
                modifiers |= m.bit;
                at += std::strlen(m.prefix);
                more = true;
            }
    }
    // A single character needs exactly one modifier, Alt or Ctrl. <a> is refused, since a plain
    // character is written without brackets.
    if (name.size() - at == 1) {
        uint8_t c = static_cast<uint8_t>(name[at]);
        uint16_t w = modifiers == MOD_ALT    ? alt_key_word(c)
                     : modifiers == MOD_CTRL ? ctrl_key_word(c)
                                             : 0;
        return w ? w : NO_KEY;
    }
    // This word is a valid 0, which is why the function returns int and marks failure with -1.
    if (modifiers == MOD_CTRL && equal_nocase(name, at, "break")) return 0x0000;
    if (modifiers == 0 && hex_word(name, at) != 0) return hex_word(name, at);
    for (const NamedKey& k : NAMED_KEYS) {
        if (!equal_nocase(name, at, k.name)) continue;
        if (k.extended >= 0)
            return extended_key_word(static_cast<ExtendedKey>(k.extended), modifiers);
        if (k.word == 0) return modifiers == MOD_CTRL ? KEY_CTRL_PRTSC : NO_KEY;
        // Keys outside the extended set take no modifiers, so <Shift-Enter> names no key.
        return modifiers == 0 ? k.word : NO_KEY;
    }
    return NO_KEY;
}

// Splits "name*N" into the name and N; N is 1 without a count, 0 when bad.
int repeat_count(std::string& name) {
    size_t star = name.rfind('*');
    if (star == std::string::npos || star == 0 || star + 1 == name.size()) return 1;
    std::string digits = name.substr(star + 1);
    // A tail that is no count of up to three digits stays in the name, so <Down*1000> later fails
    // as an unknown name.
    if (digits.size() > 3 || digits.find_first_not_of("0123456789") != std::string::npos) return 1;
    name.resize(star);
    int n = std::atoi(digits.c_str());
    return n >= 1 ? n : 0;
}

// Stricter than key_word_for_char: Esc, Backspace and other control characters give 0 here and
// have to be written by name.
uint16_t plain_word(uint8_t c) {
    if (c == '\n' || c == '\r') return 0x1C0D;
    if (c == '\t') return 0x0F09;
    if (c < 0x20 || c > 0x7E) return 0;
    return key_word_for_char(c);
}

} // namespace

bool key_script_parse(const char* text, std::vector<uint16_t>& words, std::string& bad_item) {
    words.clear();
    for (const char* p = text; *p;) {
        if (*p != '<') {
            uint16_t w = plain_word(static_cast<uint8_t>(*p));
            if (w == 0) {
                char item[8];
                std::snprintf(item, sizeof item, "\\x%02x", static_cast<unsigned char>(*p));
                bad_item = item;
                return false;
            }
            words.push_back(w);
            ++p;
            continue;
        }
        const char* close = std::strchr(p, '>');
        if (!close || close == p + 1) {
            // An empty "<>" is reported as those two characters, an unclosed bracket as the whole
            // rest of the script.
            bad_item.assign(p, close ? 2 : std::strlen(p));
            return false;
        }
        std::string name(p + 1, close);
        int count = repeat_count(name);
        // A count of zero, as in <Up*0>, is refused like an unknown name.
        int w = count > 0 ? name_word(name) : NO_KEY;
        if (w == NO_KEY) {
            bad_item.assign(p, close + 1);
            return false;
        }
        // <Down*3> appends the same word three times. After a later failure the words gathered so
        // far remain in the vector.
        words.insert(words.end(), static_cast<size_t>(count), static_cast<uint16_t>(w));
        p = close + 1;
    }
    return true;
}

} // namespace pc
