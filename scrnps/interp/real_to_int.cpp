// Counts, sizes and indexes from reals.
#include <cmath>

#include "scrnps/interp/ps_object.h"

// Adds 0.5, truncates toward zero and keeps the low 16 bits, so 2.5 gives 3
// and -2.5 gives -2. NaN and the infinities give 0; huge values keep the low
// 16 bits of their integer part, which fmod computes exactly.
int16_t real_to_int(double x) {
    double t = std::trunc(x + 0.5);
    if (!std::isfinite(t)) return 0;
    double low = std::fmod(t, 65536.0); // exact, sign of t, |low| < 65536
    if (low < 0) low += 65536.0;
    int bits = static_cast<int>(low);
    return static_cast<int16_t>(bits >= 32768 ? bits - 65536 : bits);
}

// -1 would round to 0 by the rule above, and 70000 would keep the 16 bits of
// 4464; as counts and indexes both are out of range, so the operand itself is
// tested: a negative, NaN or too large operand is a "rangecheck".
int16_t real_to_count(double x) {
    if (!(x >= 0 && x < 32767.5)) fatal_error("rangecheck");
    return real_to_int(x);
}
