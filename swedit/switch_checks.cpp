/*
 * Judges the values typed into the switch form. The verdict routines look only at the string, and
 * the check routines turn their answer into 0, or into a beep, an optional message and 1. An empty
 * value passes except in the two yes/no checks, and switches_build then leaves that switch out of
 * the text.
 */
#include "swedit/switch_checks.h"

#include <cctype>
#include <cstdint>
#include <cstring>

#include "swedit/window/form_field.h"
#include "swedit/window/message_box.h"
#include "swedit/window/screen.h"

static int digit_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Above both bases used here, so a character that is no digit, the NUL included, ends the loop
    // in read_number.
    return 99;
}

long long read_number(const char* value, int base, long long low, long long high) {
    const char* at = value;
    while (*at == ' ' || *at == '\t') ++at;
    bool negative = *at == '-';
    if (*at == '-' || *at == '+') ++at;
    long long n = 0;
    for (; digit_value(*at) < base; ++at) {
        n = n * base + digit_value(*at);
        // Stops at high + 1 and not at high, so that a negative number can still reach low: with
        // 16-bit limits "-99999" stops at 32768 and becomes -32768.
        if (n > high + 1LL) n = high + 1LL; // saturates; high is far below the type's limit
    }
    if (negative) n = -n;
    return n < low ? low : n > high ? high : n;
}

static bool hex_suffix(const char* value) {
    size_t n = std::strlen(value);
    return n > 0 && (value[n - 1] == 'H' || value[n - 1] == 'h');
}

verdict yes_no_verdict(const char* value) {
    // strchr finds the terminating NUL too, so without the first test an empty value would be
    // accepted.
    return value[0] && std::strchr("YyNn", value[0]) ? ACCEPT : REJECT;
}

verdict digits_verdict(const char* value) {
    // The suffix decides which digits are allowed: "1F0H" passes and "1F0" does not.
    bool hex = hex_suffix(value);
    for (const char* at = value; *at; ++at) {
        bool ok = hex ? (std::isxdigit(static_cast<unsigned char>(*at)) || *at == 'H' || *at == 'h')
                      : (*at >= '0' && *at <= '9');
        if (!ok) return REJECT;
    }
    return ACCEPT;
}

verdict stack_size_verdict(const char* value) {
    if (!value[0]) return ACCEPT;
    long long n = read_number(value, 10, INT16_MIN, INT16_MAX);
    // A saturated number is still out of range: "100000" reads as 32767 and is rejected.
    return n >= 1 && n <= 64 ? ACCEPT : REJECT;
}

verdict buffer_count_verdict(const char* value) {
    if (!value[0]) return ACCEPT;
    return read_number(value, 10, INT32_MIN, INT32_MAX) >= 4 ? ACCEPT : REJECT;
}

verdict real_memory_verdict(const char* value) {
    if (!value[0]) return ACCEPT;
    // The H is no hex digit and so ends the number: "1F400H" reads as 128000.
    long long n = hex_suffix(value) ? read_number(value, 16, INT32_MIN, INT32_MAX)
                                    : read_number(value, 10, INT32_MIN, INT32_MAX);
    // The range is tested first, so 100001 is reported as out of range and 128001 as no multiple
    // of 16.
    if (n < 128000 || n > 640000) return REJECT_RANGE;
    return n % 16 == 0 ? ACCEPT : REJECT_MULTIPLE;
}

verdict drive_verdict(const char* value) {
    if (!value[0]) return ACCEPT;
    // The second character is read only when the first is a letter, so a one-character value meets
    // its NUL there and is rejected.
    return std::isalpha(static_cast<unsigned char>(value[0])) && value[1] == ':' ? ACCEPT : REJECT;
}

// Beeps, shows the message when there is one, and asks for the edit again.
static int rejected(const char* message) {
    beep();
    if (message) ask_key(message);
    return 1;
}

int check_yes_no(form_field* f) {
    return yes_no_verdict(f->value) == ACCEPT ? 0 : rejected("  You must press, \"y\", or \"n\" ");
}

int check_confirm(form_field* f) {
    return yes_no_verdict(f->value) == ACCEPT ? 0 : rejected("  You must press, \"y\", \"n\"");
}

int check_digits(form_field* f) {
    return digits_verdict(f->value) == ACCEPT ? 0 : rejected(nullptr);
}

int check_stack_size(form_field* f) {
    return stack_size_verdict(f->value) == ACCEPT
               ? 0
               : rejected("Value must be from one to 64 inclusive.");
}

int check_buffer_count(form_field* f) {
    return buffer_count_verdict(f->value) == ACCEPT ? 0 : rejected(" value must be >= 4 ");
}

int check_real_memory(form_field* f) {
    switch (real_memory_verdict(f->value)) {
    case ACCEPT: return 0;
    case REJECT_MULTIPLE: return rejected(" value must be a multiple of 16. ");
    // REJECT_RANGE arrives here.
    default: return rejected(" value must be >= 128k and <= 640k. ");
    }
}

int check_drive(form_field* f) {
    return drive_verdict(f->value) == ACCEPT ? 0 : rejected(nullptr);
}
