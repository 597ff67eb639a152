// The operators the procedure loop runs in line, on a stack count it keeps in
// a register: arithmetic on reals and the plainest stack moves. Each form
// works on the slots and a count, and returns false, changing nothing, when
// the stack does not hold what it takes; the operator's routine then reports
// the fault. The routines run the same forms on the operand stack itself.
#pragma once

#include <cmath>

#include "scrnps/interp/ps_object.h"

enum InlineOperator : int16_t {
    NOT_INLINE = 0,
    INLINE_ADD,
    INLINE_SUB,
    INLINE_MUL,
    INLINE_DIV,
    INLINE_NEG,
    INLINE_SIN,
    INLINE_COS,
    INLINE_POP,
    INLINE_DUP,
    INLINE_EXCH,
};

// The in-line form of an operator routine; NOT_INLINE for most.
InlineOperator inline_form(OperatorRoutine routine);

constexpr double DEGREES = 0.017453292519943295; // sin and cos take degrees

// True when the n records under `top` are all reals.
inline bool reals_on_top(const PsObject* top, int count, int n) {
    if (count < n) return false;
    for (int i = 1; i <= n; ++i) {
        if (top[-i].type != Real) return false;
    }
    return true;
}

// a b -> a OP b, in the place of a.
inline bool binary_real(PsObject* top, int& count, InlineOperator form) {
    if (!reals_on_top(top, count, 2)) return false;
    double& a = top[-2].value.real;
    double b = top[-1].value.real;
    switch (form) {
    case INLINE_ADD: a += b; break;
    case INLINE_SUB: a -= b; break;
    case INLINE_MUL: a *= b; break;
    default: a /= b; break;
    }
    --count;
    return true;
}

// x -> OP x, in place.
inline bool unary_real(PsObject* top, int count, InlineOperator form) {
    if (!reals_on_top(top, count, 1)) return false;
    double& x = top[-1].value.real;
    switch (form) {
    case INLINE_NEG: x = -x; break;
    case INLINE_SIN: x = std::sin(x * DEGREES); break;
    default: x = std::cos(x * DEGREES); break;
    }
    return true;
}

// Each form has a case of its own, so that a run-time form takes one jump.
inline bool run_inline(int16_t form, PsObject* slots, int& count) {
    PsObject* top = slots + count;
    switch (form) {
    case INLINE_ADD: return binary_real(top, count, INLINE_ADD);
    case INLINE_SUB: return binary_real(top, count, INLINE_SUB);
    case INLINE_MUL: return binary_real(top, count, INLINE_MUL);
    case INLINE_DIV: return binary_real(top, count, INLINE_DIV);
    case INLINE_NEG: return unary_real(top, count, INLINE_NEG);
    case INLINE_SIN: return unary_real(top, count, INLINE_SIN);
    case INLINE_COS: return unary_real(top, count, INLINE_COS);
    case INLINE_POP:
        if (count < 1) return false;
        --count;
        return true;
    case INLINE_DUP:
        if (count < 1 || count >= OPERAND_STACK_SIZE) return false;
        top[0] = top[-1];
        ++count;
        return true;
    case INLINE_EXCH: {
        if (count < 2) return false;
        PsObject b = top[-1];
        top[-1] = top[-2];
        top[-2] = b;
        return true;
    }
    default: return false;
    }
}

// The in-line form on the operand stack; false when it does not apply.
inline bool run_inline_on_stack(InlineOperator form) {
    int count = operand_stack.count;
    if (!run_inline(form, operand_stack.slots, count)) return false;
    operand_stack.count = static_cast<int16_t>(count);
    return true;
}
