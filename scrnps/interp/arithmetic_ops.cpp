// Arithmetic and comparison. Every number is a double; division by zero and
// overflow give the infinities and NaN of IEEE arithmetic, which every later
// conversion to an integer handles.
#include <cmath>
#include <cstring>

#include "scrnps/interp/operators.h"
#include "scrnps/interp/ps_object.h"
#include "scrnps/interp/string_text.h"

namespace {
constexpr double DEGREES = 0.017453292519943295;
constexpr double EQUAL_TOLERANCE = 0.00001;
} // namespace

// a b add -> a+b
void op_add() {
    double b = pop_real();
    push_real(pop_real() + b);
}

// a b sub -> a-b
void op_sub() {
    double b = pop_real();
    push_real(pop_real() - b);
}

// a b mul -> a*b
void op_mul() {
    double b = pop_real();
    push_real(pop_real() * b);
}

// a b div -> a/b
void op_div() {
    double b = pop_real();
    push_real(pop_real() / b);
}

// a neg -> -a
void op_neg() {
    push_real(-pop_real());
}

// degrees sin -> sine
void op_sin() {
    push_real(std::sin(pop_real() * DEGREES));
}

// degrees cos -> cosine
void op_cos() {
    push_real(std::cos(pop_real() * DEGREES));
}

// any1 any2 eq -> bool
// Reals closer than 0.00001 are equal; strings and names compare by text in
// any mix; every other pair is unequal.
void op_eq() {
    PsObject b = pop();
    PsObject a = pop();
    bool equal = false;
    if (a.type == Real && b.type == Real) {
        double d = b.value.real - a.value.real;
        equal = -EQUAL_TOLERANCE < d && d < EQUAL_TOLERANCE;
    } else if (has_text(a) && has_text(b)) {
        equal = compare_text(record_text(a), record_text(b)) == 0;
    }
    push_bool(equal ? 1 : 0);
}

// a b lt -> bool : two reals or two strings.
void op_lt() {
    PsObject b = pop();
    PsObject a = pop();
    if (a.type == Real && b.type == Real) {
        push_bool(a.value.real < b.value.real ? 1 : 0);
    } else if (a.type == String && b.type == String) {
        push_bool(compare_text(record_text(a), record_text(b)) < 0 ? 1 : 0);
    } else {
        fatal_error("typecheck");
    }
}
