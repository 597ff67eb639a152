// Conditionals, loops, definitions and the operators that do nothing.
#include <cmath>

#include "scrnps/interp/interpreter.h"
#include "scrnps/interp/operators.h"
#include "scrnps/interp/procedure_loop.h"
#include "scrnps/interp/scanner.h"

namespace {
// A for loop may run at most this many rounds; a loop whose increment is too
// small to reach the limit in time ends the run with "limitcheck" before its
// first round.
constexpr double MAX_FOR_ROUNDS = 100000000;

void push_control(PsObject* slots, PsObject*& top, double control) {
    if (top >= slots + OPERAND_STACK_SIZE) stack_overflow();
    top->type = Real;
    top->inline_form = NO_OPERATOR;
    top->value.real = control;
    ++top;
}

// True when no round can leave the control value unchanged: the increment is
// more than twice the spacing of doubles at the largest magnitude the control
// value takes (it stays between the initial value and the limit), so every
// sum moves. False for a zero or NaN increment and an infinite end.
bool rounds_always_move(double control, double increment, double limit) {
    double largest = std::fmax(std::fabs(control), std::fabs(limit));
    return std::fabs(increment) > largest * 0x1p-51;
}

// The rounds of a for loop whose first round runs, counting up or down. The
// control value goes straight into the stack slots, and the body runs in this
// frame, each round a counted procedure run at one level deeper than the loop.
// A loop whose rounds always move skips the test for an unchanged value.
template <bool UP, bool MAY_STALL>
void for_rounds(const ArrayHeader* procedure, double control, double increment, double limit) {
    const char* self = current_command;
    ProcedureLoop loop(procedure);
    push_control(loop.slots, loop.top, control);
    enter_procedure_depth();
    for (;;) {
        count_procedure_run();
        if (!loop.run_round()) break;
        double next = control + increment;
        if (MAY_STALL && next == control) {
            loop.write_count();
            current_command = self;
            fatal_error("limitcheck");
        }
        control = next;
        if (!(UP ? control <= limit : control >= limit)) break;
        push_control(loop.slots, loop.top, control);
    }
    loop.write_count();
    --procedure_runs.depth;
}
} // namespace

// bool proc if ->
void op_if() {
    ArrayHeader* procedure = pop_proc();
    if (pop_bool()) run_procedure(procedure);
}

// bool proc1 proc2 ifelse ->
void op_ifelse() {
    ArrayHeader* otherwise = pop_proc();
    ArrayHeader* then = pop_proc();
    run_procedure(pop_bool() ? then : otherwise);
}

// initial increment limit proc for ->
// The direction is fixed by the sign of the increment; the control value is
// accumulated by repeated addition, as files written for this loop expect. A
// NaN control value or limit ends the loop. A round that leaves the control
// value unchanged would repeat for ever: it ends the run with "limitcheck".
void op_for() {
    ArrayHeader* procedure = pop_proc();
    double limit = pop_real();
    double increment = pop_real();
    double control = pop_real();
    bool up = !(increment < 0); // a NaN increment counts up
    auto runs = [&] { return up ? control <= limit : control >= limit; };
    if (!scanner.exit_flag && runs()) {
        if (increment != 0 && (limit - control) / increment > MAX_FOR_ROUNDS) {
            fatal_error("limitcheck");
        }
        using Rounds = void (*)(const ArrayHeader*, double, double, double);
        static constexpr Rounds ROUNDS[2][2] = {
            {for_rounds<false, true>, for_rounds<false, false>},
            {for_rounds<true, true>, for_rounds<true, false>},
        };
        ROUNDS[up][rounds_always_move(control, increment, limit)](procedure, control, increment,
                                                                  limit);
    }
    scanner.exit_flag = 0;
}

// n proc repeat ->
void op_repeat() {
    ArrayHeader* procedure = pop_proc();
    int count = real_to_int(pop_real());
    if (count > 0 && !scanner.exit_flag) {
        enter_procedure_depth(); // every round runs at one level deeper
        ProcedureLoop loop(procedure);
        for (;;) {
            count_procedure_run();
            if (!loop.run_round() || --count == 0) break;
        }
        loop.write_count();
        --procedure_runs.depth;
    }
    scanner.exit_flag = 0;
}

// exit -> : the innermost for or repeat stops.
void op_exit() {
    scanner.exit_flag = 1;
}

// key value def ->
void op_def() {
    if (operand_stack.count < 2) stack_underflow();
    const PsObject* key = operand_stack.slots + operand_stack.count - 2;
    if (key->type != LiteralName) type_check();
    operand_stack.count = static_cast<int16_t>(operand_stack.count - 2);
    name_define(key->value.name, key[1]);
}

// true -> true
void op_true() {
    push_bool(1);
}
// false -> false
void op_false() {
    push_bool(0);
}

// Names are looked up each time they run, so binding changes nothing; the
// procedure beneath stays where it is.
void op_bind() {}
// There is no saving of memory: save pushes nothing, restore takes nothing.
void op_save() {}
void op_restore() {}
