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

// The binary operators take both reals in one step and leave the result in
// the place of a.

// a b add -> a+b
void op_add() {
    PsObject* a = real_operands(2);
    a->value.real += a[1].value.real;
    --operand_stack.count;
}

// a b sub -> a-b
void op_sub() {
    PsObject* a = real_operands(2);
    a->value.real -= a[1].value.real;
    --operand_stack.count;
}

// a b mul -> a*b
void op_mul() {
    PsObject* a = real_operands(2);
    a->value.real *= a[1].value.real;
    --operand_stack.count;
}

// a b div -> a/b
void op_div() {
    PsObject* a = real_operands(2);
    a->value.real /= a[1].value.real;
    --operand_stack.count;
}

// a neg -> -a
void op_neg() {
    PsObject* a = real_operands(1);
    a->value.real = -a->value.real;
}

// degrees sin -> sine
void op_sin() {
    PsObject* x = real_operands(1);
    x->value.real = std::sin(x->value.real * DEGREES);
}

// degrees cos -> cosine
void op_cos() {
    PsObject* x = real_operands(1);
    x->value.real = std::cos(x->value.real * DEGREES);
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
