// The operators the procedure loop runs in line, on a stack top it keeps in
// a register: arithmetic on reals, the plainest stack moves, and a new value
// for a name defined before. Each form
// works on the slots and the top, and returns false, changing nothing, when
// the stack does not hold what it takes; the operator's routine then reports
// the fault. The routines run the same forms on the operand stack itself.
#pragma once

#include <cmath>

#include "scrnps/interp/ps_object.h"

// The in-line form of a record: NO_OPERATOR in every record that is not an
// operator, so that one test of the form tells an operator from the rest.
enum InlineOperator : int16_t {
    NO_OPERATOR = 0,
    NOT_INLINE, // an operator whose routine is called
    INLINE_ADD,
    INLINE_SUB,
    INLINE_MUL,
    INLINE_DIV,
    INLINE_NEG,
    INLINE_SIN,
    INLINE_COS,
    INLINE_POP,
    INLINE_DUP,
    INLINE_DEF,
    UNUSED_FORM_12,
    UNUSED_FORM_13,
    UNUSED_FORM_14,
    INLINE_EXCH, // the top code: see INLINE_FORM_MASK
};
// Forms are dispatched on their low four bits. The top code has a case of its
// own, so that the compiler's jump table covers every value of those bits
// and the jump needs no range test.
constexpr unsigned INLINE_FORM_MASK = 15;
static_assert(INLINE_EXCH == INLINE_FORM_MASK, "the top code is a form");

// The code a form is dispatched on.
inline unsigned inline_code(int16_t form) {
    return static_cast<unsigned>(form) & INLINE_FORM_MASK;
}

// The in-line form of an operator routine; NOT_INLINE for most.
InlineOperator inline_form(OperatorRoutine routine);

constexpr double DEGREES = 0.017453292519943295; // sin and cos take degrees

// True when the n records under `top` are all reals. Below the bottom of the
// stack are its guards, which are not, so an empty stack needs no test.
[[gnu::always_inline]] inline bool reals_on_top(const PsObject* top, int n) {
    static_assert(STACK_GUARDS >= 2, "the guards cover the operands of every form");
    for (int i = 1; i <= n; ++i) {
        if (top[-i].type != Real) return false;
    }
    return true;
}

// a b -> a OP b, in the place of a.
[[gnu::always_inline]] inline bool binary_real(PsObject*& top, InlineOperator form) {
    if (!reals_on_top(top, 2)) return false;
    double& a = top[-2].value.real;
    double b = top[-1].value.real;
    switch (form) {
    case INLINE_ADD: a += b; break;
    case INLINE_SUB: a -= b; break;
    case INLINE_MUL: a *= b; break;
    default: a /= b; break;
    }
    --top;
    return true;
}

// x -> OP x, in place.
[[gnu::always_inline]] inline bool unary_real(PsObject* top, InlineOperator form) {
    if (!reals_on_top(top, 1)) return false;
    double& x = top[-1].value.real;
    switch (form) {
    case INLINE_NEG: x = -x; break;
    case INLINE_SIN: x = std::sin(x * DEGREES); break;
    default: x = std::cos(x * DEGREES); break;
    }
    return true;
}

// What run_inline did with a record: ran its operator in line, found that
// the operator's routine must be called (no in-line form, or operands it
// does not take), or found no operator.
enum InlineResult { RAN_INLINE, CALL_ROUTINE, NO_OPERATOR_RECORD };

[[gnu::always_inline]] inline InlineResult ran(bool done) {
    return done ? RAN_INLINE : CALL_ROUTINE;
}

// Each form has a case of its own, so that a run-time form takes one jump,
// and each outcome a value of its own, so that the caller's test of it folds
// into that jump.
[[gnu::always_inline]] inline InlineResult run_inline(int16_t form, PsObject* slots,
                                                      PsObject*& top) {
    switch (inline_code(form)) {
    case INLINE_ADD: return ran(binary_real(top, INLINE_ADD));
    case INLINE_SUB: return ran(binary_real(top, INLINE_SUB));
    case INLINE_MUL: return ran(binary_real(top, INLINE_MUL));
    case INLINE_DIV: return ran(binary_real(top, INLINE_DIV));
    case INLINE_NEG: return ran(unary_real(top, INLINE_NEG));
    case INLINE_SIN: return ran(unary_real(top, INLINE_SIN));
    case INLINE_COS: return ran(unary_real(top, INLINE_COS));
    case INLINE_POP:
        if (top < slots + 1) return CALL_ROUTINE;
        --top;
        return RAN_INLINE;
    case INLINE_DUP:
        if (top < slots + 1 || top >= slots + OPERAND_STACK_SIZE) return CALL_ROUTINE;
        top[0] = top[-1];
        ++top;
        return RAN_INLINE;
    case INLINE_EXCH: {
        if (top < slots + 2) return CALL_ROUTINE;
        PsObject b = top[-1];
        top[-1] = top[-2];
        top[-2] = b;
        return RAN_INLINE;
    }
    case INLINE_DEF: {
        // The guards are marks, so a short stack is left to the routine too,
        // and so is the first definition through a name's text.
        static_assert(STACK_GUARDS >= 2, "the guards cover the key and the value");
        if (top[-2].type != LiteralName) return CALL_ROUTINE;
        PsObject* value = name_header(top[-2].value.name)->value;
        if (value == &name_lookup_record) return CALL_ROUTINE;
        *value = top[-1];
        top -= 2;
        return RAN_INLINE;
    }
    case NO_OPERATOR: return NO_OPERATOR_RECORD;
    case NOT_INLINE:
    case UNUSED_FORM_12:
    case UNUSED_FORM_13:
    case UNUSED_FORM_14: return CALL_ROUTINE;
    }
    return CALL_ROUTINE;
}

// The in-line form on the operand stack; false when it does not apply.
inline bool run_inline_on_stack(InlineOperator form) {
    PsObject* top = operand_stack.slots + operand_stack.count;
    if (run_inline(form, operand_stack.slots, top) != RAN_INLINE) return false;
    operand_stack.count = static_cast<int16_t>(top - operand_stack.slots);
    return true;
}
