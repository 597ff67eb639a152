// Executing records: names are looked up every time they run (nothing is
// bound in advance), procedures run recursively, element by element.
#include "scrnps/interp/interpreter.h"

#include <atomic>
#include <cstdint>

#include "scrnps/interp/inline_operators.h"
#include "scrnps/interp/operators.h"
#include "scrnps/interp/scanner.h"

namespace {
int procedure_depth = 0;
// Relaxed loads and stores cost what plain ones do; only interpreter_stop
// comes from elsewhere.
std::atomic<uint64_t> procedure_runs_left = UINT64_MAX;
} // namespace

void interpreter_restart(uint64_t procedure_runs) {
    procedure_depth = 0;
    procedure_runs_left.store(procedure_runs, std::memory_order_relaxed);
}

void interpreter_reset() {
    interpreter_restart(UINT64_MAX);
}

void interpreter_stop() {
    procedure_runs_left.store(0, std::memory_order_relaxed);
}

void interpreter_check_stop() {
    if (procedure_runs_left.load(std::memory_order_relaxed) == 0) fatal_error("limitcheck");
}

void execute_name(const char* name) {
    current_command = name;
    execute_object(*dict_lookup(name));
}

void execute_object(const PsObject& record) {
    switch (record.type) {
    case Operator: record.value.routine(); break;
    case ExecName: execute_name_record(record.value.name); break;
    case Procedure: run_procedure(record.value.array); break;
    default: push(record); break;
    }
}

void execute_name_record(const char* name) {
    current_command = name;
    execute_object(*name_entry(name)->value);
}

// The loop keeps the stack count in a local and writes it back only around
// what it calls: operators without an in-line form that applies, and
// procedures. The exit flag is tested before every element: once it is set,
// the procedure stops before its next one.
void run_procedure(const ArrayHeader* procedure) {
    uint64_t runs_left = procedure_runs_left.load(std::memory_order_relaxed);
    if (procedure_depth >= MAX_PROCEDURE_DEPTH || runs_left == 0) fatal_error("limitcheck");
    procedure_runs_left.store(runs_left - 1, std::memory_order_relaxed);
    ++procedure_depth;
    PsObject* const slots = operand_stack.slots; // the block never moves during a run
    int count = operand_stack.count;
    const PsObject* end = procedure->elements + procedure->count;
    for (const PsObject* element = procedure->elements; element < end && !scanner.exit_flag;
         ++element) {
        const PsObject* record = element;
        if (record->type == ExecName) {
            current_command = record->value.name;
            record = name_entry(record->value.name)->value;
        }
        if (record->type == Operator) {
            if (run_inline(record->inline_form, slots, count)) continue;
            operand_stack.count = static_cast<int16_t>(count);
            record->value.routine();
        } else if (record->type == Procedure && record != element) { // a name's value runs
            operand_stack.count = static_cast<int16_t>(count);
            run_procedure(record->value.array);
        } else if (record->type == ExecName) { // the value of a name is a name again
            operand_stack.count = static_cast<int16_t>(count);
            execute_name_record(record->value.name);
        } else { // data, a procedure element too
            if (count >= OPERAND_STACK_SIZE) stack_overflow();
            slots[count++] = *record;
            continue;
        }
        count = operand_stack.count;
    }
    operand_stack.count = static_cast<int16_t>(count);
    --procedure_depth;
}

// { -> procedure mark: starts collecting a procedure.
void op_proc_begin() {
    push_type(ProcMark);
    ++scanner.build_depth;
}

// procedure mark x1 ... xn } -> procedure
void op_proc_end() {
    int count = count_to_mark(ProcMark);
    ArrayHeader* header = static_cast<ArrayHeader*>(ps_alloc(sizeof(ArrayHeader)));
    header->count = static_cast<int16_t>(count);
    header->elements = nullptr;
    PsObject* top = operand_stack.slots + operand_stack.count - count;
    if (count > 0) {
        header->elements = static_cast<PsObject*>(ps_alloc(count * sizeof(PsObject)));
        for (int i = 0; i < count; ++i) header->elements[i] = top[i];
    }
    operand_stack.count = static_cast<int16_t>(operand_stack.count - count - 1);
    push_proc(header);
    --scanner.build_depth;
}
