// Interpreter throughput: a counted loop of operators, a loop that spends its
// time calling procedures, and the points of a computed curve (the work of
// bench/parametric_curve.ps without the drawing). The loops are defined once;
// each iteration executes the name, so only execution is measured. None of
// them allocates: the curve's def of its parameter (defined with the loops)
// writes the value over the record of the one before.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "pc/dos/dos_stream.h"
#include "scrnps/graphics/gstate.h"
#include "scrnps/graphics/path_buffer.h"
#include "scrnps/interp/interpreter.h"
#include "scrnps/interp/operator_table.h"
#include "scrnps/interp/program_start.h"
#include "scrnps/interp/ps_object.h"
#include "scrnps/interp/scanner.h"

namespace {

constexpr double ROUNDS = 1000000;

const char* DEFINITIONS =
    "/operator_loop { 0 1 1000000 { 1 add pop } for } def\n"
    "/inc { 1 add } def /square { dup mul } def\n"
    "/step { inc square pop } def\n"
    "/procedure_loop { 0 1 1000000 { step } for } def\n"
    "/cx 360 def /cy 270 def /rx 300 def /ry 220 def /turn 0.036 def /t 0 def\n"
    "/point { turn mul /t exch def\n"
    "  t 3 mul sin rx mul t 7 mul cos 0.15 mul 0.85 add mul cx add\n"
    "  t 4 mul cos ry mul t 5 mul sin 0.1 mul 0.9 add mul cy add } def\n"
    "/curve_points { 0 1 9999 { point pop pop } for } def\n";

// A fresh interpreter with the loops defined, on an empty heap.
void set_up() {
    scrnps_reset();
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

// Runs the named loop of `rounds` rounds; `operators` is the number of
// operator calls per round. A loop that allocates is an error.
void run_loop(benchmark::State& state, const char* loop, double rounds, int operators) {
    set_up();
    uint32_t heap_before = heap_used();
    for (auto _ : state) {
        execute_name(loop);
        benchmark::DoNotOptimize(operand_stack.count);
    }
    if (heap_used() != heap_before) {
        state.SkipWithError("executing the loop allocated");
    }
    state.counters["operators"] = benchmark::Counter(
        rounds * operators * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Per round: add and pop.
void BM_OperatorLoop(benchmark::State& state) {
    run_loop(state, "operator_loop", ROUNDS, 2);
}
// Per round: add, dup, mul and pop, inside three nested procedure calls.
void BM_ProcedureLoop(benchmark::State& state) {
    run_loop(state, "procedure_loop", ROUNDS, 4);
}
// Per point: 23 operators (mul, exch, def, sin, cos, add and the two pops),
// besides 9 names whose value is a number and the call of the procedure.
void BM_CurvePoints(benchmark::State& state) {
    run_loop(state, "curve_points", 10000, 23);
    state.counters["points"] = benchmark::Counter(10000 * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}

BENCHMARK(BM_OperatorLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcedureLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CurvePoints)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace
