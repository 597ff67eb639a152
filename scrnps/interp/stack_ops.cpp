// Operators that move records on the operand stack.
#include <cmath>

#include "scrnps/interp/operators.h"
#include "scrnps/interp/ps_object.h"

// x pop ->
void op_pop() {
    if (operand_stack.count <= 0) stack_underflow();
    --operand_stack.count;
}

// x dup -> x x : the copy is written beside the original in one step.
void op_dup() {
    if (operand_stack.count <= 0) stack_underflow();
    if (operand_stack.count >= OPERAND_STACK_SIZE) stack_overflow();
    PsObject* top = operand_stack.slots + operand_stack.count;
    top[0] = top[-1];
    ++operand_stack.count;
}

// a b exch -> b a : swapped in place.
void op_exch() {
    if (operand_stack.count < 2) stack_underflow();
    PsObject* top = operand_stack.slots + operand_stack.count;
    PsObject b = top[-1];
    top[-1] = top[-2];
    top[-2] = b;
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
