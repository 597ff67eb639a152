// Arithmetic and comparison. Every number is a double; division by zero and
// overflow give the infinities and NaN of IEEE arithmetic, which every later
// conversion to an integer handles.
#include <cstring>

#include "scrnps/interp/inline_operators.h"
#include "scrnps/interp/operators.h"
#include "scrnps/interp/ps_object.h"
#include "scrnps/interp/string_text.h"

namespace {
constexpr double EQUAL_TOLERANCE = 0.00001;
} // namespace

// The operators on reals run their in-line forms, which take the operands in
// one step and leave the result in the place of the first.

// a b add -> a+b
void op_add() {
    if (!run_inline_on_stack(INLINE_ADD)) real_operands_fault(2);
}

// a b sub -> a-b
void op_sub() {
    if (!run_inline_on_stack(INLINE_SUB)) real_operands_fault(2);
}

// a b mul -> a*b
void op_mul() {
    if (!run_inline_on_stack(INLINE_MUL)) real_operands_fault(2);
}

// a b div -> a/b
void op_div() {
    if (!run_inline_on_stack(INLINE_DIV)) real_operands_fault(2);
}

// a neg -> -a
void op_neg() {
    if (!run_inline_on_stack(INLINE_NEG)) real_operands_fault(1);
}

// degrees sin -> sine
void op_sin() {
    if (!run_inline_on_stack(INLINE_SIN)) real_operands_fault(1);
}

// degrees cos -> cosine
void op_cos() {
    if (!run_inline_on_stack(INLINE_COS)) real_operands_fault(1);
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
