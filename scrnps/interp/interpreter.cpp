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

namespace {

// Runs an operator record on the loop's count: in line when it has an in-line
// form that applies, otherwise through its routine on the operand stack (the
// count written back before and read again after). Returns false when a
// routine ran, which may have set the exit flag.
inline bool run_operator(const PsObject& op, PsObject* slots, int& count) {
    if (run_inline(op.inline_form, slots, count)) return true;
    operand_stack.count = static_cast<int16_t>(count);
    op.value.routine();
    count = operand_stack.count;
    return false;
}

} // namespace

// The loop keeps the stack count in a local and writes it back only around
// what it calls: operators without an in-line form, and procedures. Only
// what it calls can set the exit flag, so the flag is tested before the first
// element and after each call.
void run_procedure(const ArrayHeader* procedure) {
    uint64_t runs_left = procedure_runs_left.load(std::memory_order_relaxed);
    if (procedure_depth >= MAX_PROCEDURE_DEPTH || runs_left == 0) fatal_error("limitcheck");
    procedure_runs_left.store(runs_left - 1, std::memory_order_relaxed);
    ++procedure_depth;
    PsObject* const slots = operand_stack.slots; // the block never moves during a run
    int count = operand_stack.count;
    const PsObject* element = procedure->elements;
    const PsObject* end = element + procedure->count;
    for (bool run = !scanner.exit_flag; run && element < end; ++element) {
        const PsObject* record = element;
        if (record->type == ExecName) {
            current_command = record->value.name;
            record = name_entry(record->value.name)->value;
        }
        switch (record->type) {
        case Operator:
            if (!run_operator(*record, slots, count)) run = !scanner.exit_flag;
            break;
        case ExecName: // the value of a name is a name again
            operand_stack.count = static_cast<int16_t>(count);
            execute_name_record(record->value.name);
            count = operand_stack.count;
            run = !scanner.exit_flag;
            break;
        case Procedure:
            if (record != element) { // the value of a name runs
                operand_stack.count = static_cast<int16_t>(count);
                run_procedure(record->value.array);
                count = operand_stack.count;
                run = !scanner.exit_flag;
                break;
            }
            [[fallthrough]]; // a procedure element is data here
        default:
            if (count >= OPERAND_STACK_SIZE) stack_overflow();
            slots[count++] = *record;
            break;
        }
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
