// Input that would run away: deep recursion, endless loops, long tokens,
// nested arrays, and the heap - every one ends with a report, never a crash.
// Also: running operators allocates nothing.
#include "tests/scrnps/interp/interp_fixture.h"

#include "scrnps/interp/interpreter.h"

using namespace interp_test;

namespace {

TEST_F(InterpTest, DeepRecursionEndsWithLimitcheck) {
    EXPECT_FATAL("/r { r } def r", "limitcheck", "r");
    EXPECT_FATAL("/n 0 def /r { /n n 1 add def n 100000 lt { r } if } def r", "limitcheck", "r");
}

// Each round of a loop runs one level deeper than the loop: with an if and a
// loop between the calls, 3400 calls take 10200 levels, 3300 calls 9900.
TEST_F(InterpTest, LoopRoundsCountTowardsTheDepth) {
    EXPECT_FATAL("/n 0 def /r { /n n 1 add def n 3400 lt { 1 1 1 { pop r } for } if } def r",
                 "limitcheck", "if");
    EXPECT_FATAL("/n 0 def /r { /n n 1 add def n 3400 lt { 1 { r } repeat } if } def r",
                 "limitcheck", "if");
    run_text("/n 0 def /r { /n n 1 add def n 3300 lt { 1 1 1 { pop r } for } if } def r n");
    EXPECT_EQ(stack_text(), "3300");
}

// A bounded run may make exactly its number of procedure runs: every round of
// a loop is one, and so is every procedure called by name inside it.
TEST_F(InterpTest, ProcedureRunsAreBoundedExactly) {
    struct RunsCase {
        const char* name;
        const char* input;
        uint64_t runs;
        const char* command; // what the report names when one run fewer is allowed
    };
    const RunsCase cases[] = {
        {"repeat_rounds", "3 { } repeat", 3, "repeat"},
        {"for_rounds", "1 1 3 { pop } for", 3, "pop"}, // the last command that ran
        {"procedures_in_for_rounds", "/p { } def 1 1 3 { pop p } for", 6, "p"},
        {"if_in_repeat_rounds", "2 { true { } if } repeat", 4, "if"},
    };
    for (const RunsCase& c : cases) {
        SCOPED_TRACE(c.name);
        interpreter_restart(c.runs - 1);
        EXPECT_FATAL(c.input, "limitcheck", c.command);
        interpreter_restart(c.runs);
        run_text(c.input);
        EXPECT_EQ(stack_text(), "");
    }
}

TEST_F(InterpTest, RecursionBelowTheBoundRuns) {
    run_text("/n 0 def /r { /n n 1 add def n 4000 lt { r } if } def r n");
    EXPECT_EQ(stack_text(), "4000");
}

TEST_F(InterpTest, PrintingDeeplyNestedArraysEndsWithLimitcheck) {
    EXPECT_FATAL("/a [ ] def 30000 { /a [ a ] def } repeat a =", "limitcheck", "=");
}

TEST_F(InterpTest, RunawayInputStopsAtTheHeapCap) {
    // Every array is a new heap block that is never released.
    EXPECT_FATAL("1 1 100000000 { pop [ 1 2 3 ] pop } for", "VMerror", "]");
}

TEST_F(InterpTest, OperatorsAllocateNothing) {
    run_text("/inc { 1 add } def /step { inc dup mul pop 0 } def 0 "
             "/work { 1 1 10000 { pop 1 add 2 exch 1 index 3 1 roll pop pop step } for "
             "100 { 1 2 lt { (a) (b) eq pop } { } ifelse } repeat } def");
    uint32_t before = heap_used();
    run_text("work work"); // names executed at once are not copied
    EXPECT_EQ(heap_used(), before);
    EXPECT_EQ(stack_text(), "0");
}

// A name defined again takes its new value in the record of the old one, so
// a loop that defines names runs in the memory it started with, however long.
TEST_F(InterpTest, DefiningANameAgainAllocatesNothing) {
    run_text("/x 0 def /p { } def /q /x def "
             "/work { 1 1 10000 { dup /x exch def /q exch def } for /p /q def } def");
    uint32_t before = heap_used();
    run_text("work"); // names executed at once are not copied
    EXPECT_EQ(heap_used(), before);
    run_text("x q p");
    EXPECT_EQ(stack_text(), "10000 10000 /q");
}

} // namespace
