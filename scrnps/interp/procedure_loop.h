// The procedure loop: runs a procedure's elements on a stack top kept in a
// register, in the frame of whoever runs the procedure (run_procedure, and
// the rounds of for and repeat), with the accounting of each run.
#pragma once

#include <atomic>
#include <cstdint>

#include "scrnps/interp/inline_operators.h"
#include "scrnps/interp/interpreter.h"
#include "scrnps/interp/ps_object.h"
#include "scrnps/interp/scanner.h"

// Procedures running inside one another, and the procedure runs allowed
// before the run ends with "limitcheck". The runs left are atomic only for
// interpreter_stop; relaxed loads and stores cost what plain ones do.
struct ProcedureRuns {
    int depth;
    std::atomic<uint64_t> left;
};
extern ProcedureRuns procedure_runs;

// One level deeper; "limitcheck" past MAX_PROCEDURE_DEPTH. A loop enters
// once for all its rounds, which run at the same depth.
inline void enter_procedure_depth() {
    if (procedure_runs.depth >= MAX_PROCEDURE_DEPTH) fatal_error("limitcheck");
    ++procedure_runs.depth;
}

// Counts one procedure run; "limitcheck" once none is left.
inline void count_procedure_run() {
    uint64_t left = procedure_runs.left.load(std::memory_order_relaxed);
    if (left == 0) fatal_error("limitcheck");
    procedure_runs.left.store(left - 1, std::memory_order_relaxed);
}

// Runs the elements from `element` to `end` on the stack top `top`, which it
// moves; false when the exit flag stopped it, true when it ran to the end
// (the flag is then clear). The caller has counted the run and found the
// flag clear. Only what is called out of line (an operator routine, a
// procedure, a name that names a name) sees the operand stack, so the count
// is written before each call and read after it; and only such a call can
// set the exit flag, so the flag is tested after calls alone. A loop takes
// the elements and the slots (the block never moves during a run) once for
// all its rounds.
[[gnu::always_inline]] inline bool run_elements(const PsObject* element, const PsObject* const end,
                                                PsObject* const slots, PsObject*& top) {
    for (; element < end; ++element) {
        const PsObject* record = element;
        if (record->type == ExecName) { // its record, or name_lookup_record
            current_command = record->value.name;
            record = name_header(record->value.name)->value;
        } else if (record->type != Operator) { // data, a procedure element too
            if (top >= slots + OPERAND_STACK_SIZE) stack_overflow();
            *top++ = *record;
            continue;
        }
        InlineResult result = run_inline(record->inline_form, slots, top);
        if (result == RAN_INLINE) continue;
        if (result == NO_OPERATOR_RECORD) { // a name's value that is no operator acts
            if (record->type != Procedure && record->type != ExecName) {
                if (top >= slots + OPERAND_STACK_SIZE) stack_overflow();
                *top++ = *record;
                continue;
            }
            operand_stack.count = static_cast<int16_t>(top - slots);
            if (record->type == Procedure) {
                run_procedure(record->value.array);
            } else { // the value of a name is a name again
                execute_name_record(record->value.name);
            }
            top = slots + operand_stack.count;
            if (scanner.exit_flag) return false;
            continue;
        }
        operand_stack.count = static_cast<int16_t>(top - slots);
        record->value.routine();
        top = slots + operand_stack.count;
        if (scanner.exit_flag) return false;
    }
    return true;
}

// One procedure run or one loop's rounds, in the frame of whoever runs them:
// the procedure's elements and the stack top, taken from the operand stack
// once and kept in registers, and the count written back when they are done
// (or before a report that shows the stack).
struct ProcedureLoop {
    PsObject* const slots = operand_stack.slots;
    PsObject* top = slots + operand_stack.count;
    const PsObject* const elements;
    const PsObject* const end;

    explicit ProcedureLoop(const ArrayHeader* procedure)
        : elements(procedure->elements), end(procedure->elements + procedure->count) {}
    // One round of the elements; false when the exit flag stopped it.
    [[gnu::always_inline]] bool run_round() { return run_elements(elements, end, slots, top); }
    void write_count() const { operand_stack.count = static_cast<int16_t>(top - slots); }
};
