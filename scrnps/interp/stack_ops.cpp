// Operators that move records on the operand stack.
#include <cmath>

#include "scrnps/interp/inline_operators.h"
#include "scrnps/interp/operators.h"
#include "scrnps/interp/ps_object.h"

// x pop ->
void op_pop() {
    if (!run_inline_on_stack(INLINE_POP)) stack_underflow();
}

// x dup -> x x : the copy is written beside the original in one step.
void op_dup() {
    if (run_inline_on_stack(INLINE_DUP)) return;
    if (operand_stack.count <= 0) stack_underflow();
    stack_overflow();
}

// a b exch -> b a : swapped in place.
void op_exch() {
    if (!run_inline_on_stack(INLINE_EXCH)) stack_underflow();
}

// xk ... x0 n index -> xk ... x0 xn
void op_index() {
    push(stack_index(real_to_count(pop_real())));
}

// The shift of roll rounds halves away from zero and keeps 16 bits.
static int16_t round_shift(double j) {
    return real_to_int(j >= 0 ? j : -j) * (j >= 0 ? 1 : -1);
}

// x(n-1) ... x0 n j roll -> rotated by j
void op_roll() {
    double j = pop_real();
    stack_roll(real_to_count(pop_real()), round_shift(j));
}

// x1 ... xn n copy -> x1 ... xn x1 ... xn
void op_copy() {
    PsObject n = pop();
    if (n.type != Real) fatal_error("notyetimplemented");
    stack_copy(real_to_count(n.value.real));
}

// mark x1 ... xn counttomark -> mark x1 ... xn n
void op_counttomark() {
    push_real(count_to_mark(Mark));
}
