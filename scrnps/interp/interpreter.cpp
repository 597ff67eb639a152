// Executing records: names are looked up every time they run (nothing is
// bound in advance), procedures run recursively, element by element.
#include "scrnps/interp/interpreter.h"

#include <atomic>
#include <cstdint>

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

namespace {
// A name record: the entry its text remembers gives the value at once, which
// acts as execute_object has it act. Inline in the procedure loop.
inline void act_on_name(const char* name) {
    current_command = name;
    const PsObject& value = *name_entry(name)->value;
    switch (value.type) {
    case Operator: value.value.routine(); break;
    case Procedure: run_procedure(value.value.array); break;
    case ExecName: execute_name_record(value.value.name); break;
    default: push(value); break;
    }
}
} // namespace

void execute_name_record(const char* name) {
    act_on_name(name);
}

void run_procedure(const ArrayHeader* procedure) {
    uint64_t runs_left = procedure_runs_left.load(std::memory_order_relaxed);
    if (procedure_depth >= MAX_PROCEDURE_DEPTH || runs_left == 0) fatal_error("limitcheck");
    procedure_runs_left.store(runs_left - 1, std::memory_order_relaxed);
    ++procedure_depth;
    // Only executing an element can set the exit flag, so it is tested before
    // the first element and after every element that acted.
    const PsObject* element = procedure->elements;
    const PsObject* end = element + procedure->count;
    for (bool run = !scanner.exit_flag; run && element < end; ++element) {
        switch (element->type) {
        case ExecName:
            act_on_name(element->value.name);
            run = !scanner.exit_flag;
            break;
        case Operator:
            element->value.routine();
            run = !scanner.exit_flag;
            break;
        default: push(*element); break; // a procedure element too: it is data here
        }
    }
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
