// Interpreter throughput: a counted loop of operators, and a loop that spends
// its time calling procedures. The loops are defined once; each iteration
// executes the name, so only execution is measured (it allocates nothing).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "pc/dos/dos_stream.h"
#include "scrnps/graphics/gstate.h"
#include "scrnps/graphics/path_buffer.h"
#include "scrnps/interp/interpreter.h"
#include "scrnps/interp/operator_table.h"
#include "scrnps/interp/ps_object.h"
#include "scrnps/interp/scanner.h"

namespace {

constexpr double ROUNDS = 1000000;

const char* DEFINITIONS = "/operator_loop { 0 1 1000000 { 1 add pop } for } def\n"
                          "/inc { 1 add } def /square { dup mul } def\n"
                          "/step { inc square pop } def\n"
                          "/procedure_loop { 0 1 1000000 { step } for } def\n";

void set_up() {
    static bool done = false;
    if (done) return;
    done = true;
    path_init();
    gstate_init();
    stack_init();
    register_operators();
    char name[] = "/tmp/bench-interp-XXXXXX";
    pc::DosStream* file = pc::dos_create_temp(name, "w+");
    pc::dos_fputs(DEFINITIONS, file);
    pc::dos_fflush(file);
    run_file(file);
    pc::dos_fclose(file);
    pc::dos_remove(name);
}

// Runs the named loop; `operators` is the number of operator calls per round.
void run_loop(benchmark::State& state, const char* loop, int operators) {
    set_up();
    uint32_t heap_before = heap_used();
    for (auto _ : state) {
        execute_name(loop);
        benchmark::DoNotOptimize(operand_stack.count);
    }
    if (heap_used() != heap_before) state.SkipWithError("executing the loop allocated");
    state.counters["operators"] = benchmark::Counter(
        ROUNDS * operators * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Per round: add and pop.
void BM_OperatorLoop(benchmark::State& state) {
    run_loop(state, "operator_loop", 2);
}
// Per round: add, dup, mul and pop, inside three nested procedure calls.
void BM_ProcedureLoop(benchmark::State& state) {
    run_loop(state, "procedure_loop", 4);
}

BENCHMARK(BM_OperatorLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcedureLoop)->Unit(benchmark::kMillisecond);

} // namespace
