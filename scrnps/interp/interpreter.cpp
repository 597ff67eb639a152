// Executing records: names are looked up every time they run (nothing is
// bound in advance), procedures run recursively, element by element.
#include "scrnps/interp/interpreter.h"

#include "scrnps/interp/operators.h"
#include "scrnps/interp/procedure_loop.h"
#include "scrnps/interp/scanner.h"

ProcedureRuns procedure_runs = {0, UINT64_MAX};

void interpreter_restart(uint64_t runs) {
    procedure_runs.depth = 0;
    procedure_runs.left.store(runs, std::memory_order_relaxed);
}

void interpreter_reset() {
    interpreter_restart(UINT64_MAX);
}

void interpreter_stop() {
    procedure_runs.left.store(0, std::memory_order_relaxed);
}

void interpreter_check_stop() {
    if (procedure_runs.left.load(std::memory_order_relaxed) == 0) fatal_error("limitcheck");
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
    execute_object(*name_value(name));
}

// A procedure run is counted, and enters a level, even when the exit flag
// is set and no element runs.
void run_procedure(const ArrayHeader* procedure) {
    enter_procedure_depth();
    count_procedure_run();
    if (!scanner.exit_flag) {
        ProcedureLoop loop(procedure);
        loop.run_round();
        loop.write_count();
    }
    --procedure_runs.depth;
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
