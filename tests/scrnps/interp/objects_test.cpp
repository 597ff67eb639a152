// The operand stack, the name table, the heap and the conversion of reals,
// at the level of their routines.
#include "tests/scrnps/interp/interp_fixture.h"

#include <cmath>
#include <limits>

using namespace interp_test;

namespace {

// Pushes 1 up to count, so a record's value is also its place from the bottom: after
// push_numbers(3) the stack reads "1 2 3".
void push_numbers(int count) {
    for (int i = 1; i <= count; ++i) push_real(i);
}

TEST_F(InterpTest, StackHoldsExactly500Records) {
    push_numbers(500);
    EXPECT_EQ(operand_stack.count, 500);
    // A death check runs its statement in a child process, so the stack here still holds 500
    // records for the second check.
    EXPECT_DEATH(push_real(501), "stackoverflow");
    EXPECT_DEATH(push_type(Mark), "stackoverflow");
}

TEST_F(InterpTest, EmptyStackUnderflowsWhateverPopIsAsked) {
    EXPECT_DEATH(pop(), "stackunderflow");
    EXPECT_DEATH(pop_real(), "stackunderflow");
    EXPECT_DEATH(pop_bool(), "stackunderflow");
    EXPECT_DEATH(pop_array(), "stackunderflow");
    EXPECT_DEATH(pop_proc(), "stackunderflow");
    EXPECT_DEATH(pop_string(), "stackunderflow");
}

// The pops must follow the pushed order backwards. A failing pop changes just the child's stack,
// so each wrong-type check is followed by the right pop, which uncovers the next record.
TEST_F(InterpTest, TypedPopsCheckTheType) {
    run_text("(s) true [ ] { } 1");
    EXPECT_DEATH(pop_string(), "typecheck"); // a Real is on top
    EXPECT_DEATH(pop_bool(), "typecheck");
    EXPECT_EQ(pop_real(), 1);
    EXPECT_DEATH(pop_array(), "typecheck"); // a Procedure is not an Array
    EXPECT_NE(pop_proc(), nullptr);
    EXPECT_DEATH(pop_proc(), "typecheck"); // an Array is not a Procedure
    EXPECT_EQ(pop_array()->count, 0);
    EXPECT_EQ(pop_bool(), 1);
    EXPECT_DEATH(pop_real(), "typecheck");
    EXPECT_EQ(pop_string()->length, 1);
}

TEST_F(InterpTest, StackIndexCountsFromTheTop) {
    push_numbers(3);
    EXPECT_EQ(stack_index(0).value.real, 3);
    EXPECT_EQ(stack_index(2).value.real, 1);
    EXPECT_DEATH(stack_index(3), "stackunderflow");
    EXPECT_DEATH(stack_index(-1), "stackunderflow");
    EXPECT_EQ(operand_stack.count, 3);
}

struct RollCase {
    int n;
    int j;
    const char* stack;
};

TEST_F(InterpTest, RollRotatesTheTopRecords) {
    // The shift counts modulo n: 4 on three records acts as 1, and -32768 on five leaves -3, the
    // same as 2, giving "4 5 1 2 3".
    const RollCase cases[] = {
        {3, 1, "1 2 5 3 4"}, {3, -1, "1 2 4 5 3"},     {3, 4, "1 2 5 3 4"},  {3, -4, "1 2 4 5 3"},
        {3, 0, "1 2 3 4 5"}, {3, 3, "1 2 3 4 5"},      {0, -1, "1 2 3 4 5"}, {5, 2, "4 5 1 2 3"},
        {1, 7, "1 2 3 4 5"}, {5, -32768, "4 5 1 2 3"},
    };
    for (const RollCase& c : cases) {
        operand_stack.count = 0;
        push_numbers(5);
        stack_roll(c.n, c.j);
        EXPECT_EQ(stack_text(), c.stack) << c.n << " " << c.j;
    }
    EXPECT_DEATH(stack_roll(6, 1), "stackunderflow");
}

TEST_F(InterpTest, StackCopyKeepsOrderAndChecksItsCount) {
    push_numbers(3);
    stack_copy(2);
    EXPECT_EQ(stack_text(), "1 2 3 2 3");
    stack_copy(0);
    EXPECT_EQ(operand_stack.count, 5);
    // Five records are on the stack here, so copying six underflows. The 494 pushed below make
    // 499, and two more would need 501 places.
    EXPECT_DEATH(stack_copy(6), "stackunderflow");
    EXPECT_DEATH(stack_copy(-1), "rangecheck");
    push_numbers(494);
    EXPECT_DEATH(stack_copy(2), "stackoverflow");
}

TEST_F(InterpTest, CountToMarkMatchesOnlyItsOwnCode) {
    push_type(ProcMark);
    push_numbers(2);
    // The ProcMark beneath the two numbers does not count as a Mark. Later the reverse holds: the
    // search for ProcMark passes over the Mark and counts it, giving 3.
    EXPECT_DEATH(count_to_mark(Mark), "unmatchedmark");
    EXPECT_EQ(count_to_mark(ProcMark), 2);
    push_type(Mark);
    EXPECT_EQ(count_to_mark(Mark), 0);
    EXPECT_EQ(count_to_mark(ProcMark), 3);
}

TEST_F(InterpTest, ZeroByteAllocationIsVMerror) {
    // No command has run in this test, so the report shows "(null)" in its place.
    EXPECT_EXIT(ps_alloc(0), ::testing::ExitedWithCode(1), report_pattern("VMerror", "(null)"));
}

TEST_F(InterpTest, HeapStopsAtItsCap) {
    EXPECT_DEATH(
        {
            for (;;) ps_alloc(60000);
        },
        "VMerror");
    EXPECT_DEATH(ps_alloc(HEAP_CAP + 1), "VMerror");
}

// The results fit adding 0.5, dropping the fraction towards zero and keeping the low 16 bits: -1
// becomes -0.5 and then 0, and 70000 becomes 70000 - 65536 = 4464. NaN and the infinities give 0.
TEST(RealToInt, RoundsHalfUpAndKeeps16Bits) {
    const struct {
        double x;
        int16_t n;
    } cases[] = {
        {2.5, 3},
        {2.4, 2},
        {-0.7, 0},
        {-1.5, -1},
        {-2.5, -2},
        {3.49, 3},
        {-1, 0},
        {32767, 32767},
        {32768, -32768},
        {65536, 0},
        {70000, 4464},
        {-32770, 32767},
        {1e20, 0},
        {1e300, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {std::numeric_limits<double>::infinity(), 0},
        {-std::numeric_limits<double>::infinity(), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(real_to_int(c.x), c.n) << c.x;
}

TEST_F(InterpTest, DefinitionsReplaceAndCollideSafely) {
    PsObject five{};
    five.type = Real;
    five.value.real = 5;
    PsObject six = five;
    six.value.real = 6;
    // Both names add up to 195 and land in bucket 35, so the lookups below must compare whole
    // names along one chain.
    EXPECT_EQ(dict_hash("ab"), dict_hash("ba"));
    dict_put("ab", copy_to_heap(five));
    dict_put("ba", copy_to_heap(six));
    dict_put("ab", copy_to_heap(six));
    EXPECT_EQ(dict_lookup("ab")->value.real, 6);
    EXPECT_EQ(dict_lookup("ba")->value.real, 6);
    int entries = 0;
    // Walks the shared chain to show that the second definition of "ab" replaced the first instead
    // of adding an entry.
    for (DictEntry* e = system_dict.buckets[dict_hash("ab")]; e; e = e->next) {
        entries += std::string(e->name) == "ab";
    }
    EXPECT_EQ(entries, 1);
    // A name record that has found its value sees every later definition.
    const char* ab = make_name("ab");
    EXPECT_EQ(name_value(ab)->value.real, 6);
    dict_put("ab", copy_to_heap(five));
    EXPECT_EQ(name_value(ab)->value.real, 5);
    name_define(ab, six);
    EXPECT_EQ(dict_lookup("ab")->value.real, 6);
    EXPECT_DEATH(dict_lookup("Add"), "undefined");
}

TEST_F(InterpTest, HashStaysInsideTheTable) {
    EXPECT_EQ(dict_hash("add"), ('a' + 'd' + 'd') % 160);
    // Where char is signed these bytes are negative, and a plain sum could give a negative
    // remainder and an index before the first bucket.
    std::string high(128, '\xff');
    for (const std::string& name : {high, std::string("\x80"), std::string("a\xfe")}) {
        int h = dict_hash(name.c_str());
        EXPECT_GE(h, 0);
        EXPECT_LT(h, 160);
    }
}

} // namespace
