// Number tokens: syntax and value. The value is the integer mantissa of all
// digits times a power of ten from a table, the decimal exponent held to
// -37 .. 37, so "1e99" gives 1e37.
#include <cstdio>
#include <cstdlib>

#include "scrnps/interp/scanner.h"

namespace {

// The doubles nearest to 1e-37 .. 1e37.
constexpr double POWERS_OF_TEN[75] = {
    1e-37, 1e-36, 1e-35, 1e-34, 1e-33, 1e-32, 1e-31, 1e-30, 1e-29, 1e-28, 1e-27, 1e-26, 1e-25,
    1e-24, 1e-23, 1e-22, 1e-21, 1e-20, 1e-19, 1e-18, 1e-17, 1e-16, 1e-15, 1e-14, 1e-13, 1e-12,
    1e-11, 1e-10, 1e-9,  1e-8,  1e-7,  1e-6,  1e-5,  1e-4,  1e-3,  1e-2,  1e-1,  1e0,   1e1,
    1e2,   1e3,   1e4,   1e5,   1e6,   1e7,   1e8,   1e9,   1e10,  1e11,  1e12,  1e13,  1e14,
    1e15,  1e16,  1e17,  1e18,  1e19,  1e20,  1e21,  1e22,  1e23,  1e24,  1e25,  1e26,  1e27,
    1e28,  1e29,  1e30,  1e31,  1e32,  1e33,  1e34,  1e35,  1e36,  1e37,
};

constexpr int EXPONENT_LIMIT = 37;

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// A mantissa too large for 32 bits: the nearest double of all its digits
// times the held exponent, from the correctly rounded library conversion.
double long_mantissa_value(const char* token, int exponent) {
    char text[2 * TOKEN_LIMIT + 16];
    int n = 0;
    if (*token == '-' || *token == '+') text[n++] = *token++;
    for (; *token && *token != 'e' && *token != 'E'; ++token) {
        if (is_digit(*token) && n < 2 * TOKEN_LIMIT) text[n++] = *token;
    }
    std::snprintf(text + n, sizeof text - n, "e%d", exponent);
    return std::strtod(text, nullptr);
}

} // namespace

bool parse_number(const char* token, double* value) {
    const char* p = token;
    bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    long long mantissa = 0;
    bool too_long = false;
    int fraction_digits = 0;
    for (; is_digit(*p); ++p) {
        mantissa = mantissa * 10 + (*p - '0');
        if (mantissa > 0x7fffffff) {
            too_long = true;
            mantissa = 0;
        }
    }
    if (*p == '.') {
        for (++p; is_digit(*p); ++p, ++fraction_digits) {
            mantissa = mantissa * 10 + (*p - '0');
            if (mantissa > 0x7fffffff) {
                too_long = true;
                mantissa = 0;
            }
        }
    }
    int exponent = 0;
    if (*p == 'e' || *p == 'E') {
        ++p;
        bool negative_exponent = *p == '-';
        if (*p == '-' || *p == '+') ++p;
        // Held well inside 16 bits: anything this large is clamped below anyway.
        for (; is_digit(*p); ++p) exponent = exponent < 10000 ? exponent * 10 + (*p - '0') : 10000;
        if (negative_exponent) exponent = -exponent;
    }
    if (*p != '\0') return false;
    exponent -= fraction_digits;
    if (exponent > EXPONENT_LIMIT) exponent = EXPONENT_LIMIT;
    if (exponent < -EXPONENT_LIMIT) exponent = -EXPONENT_LIMIT;
    if (too_long) {
        *value = long_mantissa_value(token, exponent);
        return true;
    }
    double m = static_cast<double>(negative ? -mantissa : mantissa);
    *value = m * POWERS_OF_TEN[exponent + EXPONENT_LIMIT];
    return true;
}
