// The control, stack, dictionary, arithmetic, array and string operators, as
// the stack they leave, the text they print and the errors they report.
#include "tests/scrnps/interp/interp_fixture.h"

#include <ostream>
#include <string>

using namespace interp_test;

namespace {

using namespace std::string_literals;

// The expected stack is a std::string because some results hold NUL bytes, which would cut a C
// string short; those rows use the s suffix to keep them.
struct Case {
    const char* name;
    const char* input;
    std::string stack;
};

// Test lists name a case by its name, not by its bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Several rows pin down number handling. A roll shift of -1.5 becomes -2, which on three records
// equals 1 and gives "3 1 2"; -1 would give "2 3 1". The for loop adds its increment each round,
// so 0.1 three times makes 0.30000000000000004, and that round still runs although the limit is
// 0.3. eq also allows a small difference: 1.000001 equals 1, 1.0001 does not. An exit outside a
// loop stays pending: p then pushes nothing, until the end of the next loop clears it.
const Case OPERATOR_CASES[] = {
    // stack
    {"roll_up", "1 2 3 3 1 roll", "3 1 2"},
    {"roll_down", "1 2 3 3 -1 roll", "2 3 1"},
    {"roll_beyond_count", "1 2 3 3 4 roll", "3 1 2"},
    {"roll_negative_beyond_count", "1 2 3 3 -4 roll", "2 3 1"},
    {"roll_nothing", "1 2 0 -1 roll", "1 2"},
    {"roll_shift_rounds_half_up", "1 2 3 3 0.5 roll", "3 1 2"},
    {"roll_shift_rounds_half_away_from_zero", "1 2 3 3 -1.5 roll", "3 1 2"},
    {"roll_part_of_the_stack", "9 1 2 3 3 1 roll", "9 3 1 2"},
    {"copy", "1 2 3 2 copy", "1 2 3 2 3"},
    {"copy_nothing", "1 0 copy", "1"},
    {"index_top", "5 6 7 0 index", "5 6 7 7"},
    {"index_deep", "5 6 7 2 index", "5 6 7 5"},
    {"dup_exch_pop", "1 2 exch dup 3 pop", "2 1 1"},
    {"counttomark", "mark 1 2 counttomark", "mark 1 2 2"},
    {"counttomark_after_bracket", "[ 1 counttomark", "mark 1 1"},
    // control
    {"for_up", "1 1 3 { } for", "1 2 3"},
    {"for_down", "3 -1 1 { } for", "3 2 1"},
    {"for_none", "1 1 0 { } for", ""},
    {"for_zero_increment_counts_up_but_never_runs", "2 0 1 { } for", ""},
    {"for_accumulates_by_addition", "0 0.1 0.3 { } for",
     "0 0.10000000000000001 0.20000000000000001 0.30000000000000004"},
    {"for_nan_limit_runs_nothing", "0 1 0 0 div { } for", ""},
    {"for_nan_increment_counts_up", "0 0 0 div 1 { } for", "0"},
    {"for_after_exit_outside_a_loop_runs_no_round", "exit 0 1e-300 1 { } for 5", "5"},
    {"repeat_rounds_count", "2.5 { 1 } repeat", "1 1 1"},
    {"repeat_negative", "-1 { 1 } repeat", ""},
    {"if_true", "true { 1 } if", "1"},
    {"if_false", "false { 1 } if", ""},
    {"ifelse_false", "false { 1 } { 2 } ifelse", "2"},
    {"ifelse_true", "true { 1 } { 2 } ifelse", "1"},
    {"exit_ends_repeat_and_next_repeat_runs", "3 { 1 exit 2 } repeat 2 { 3 } repeat", "1 3 3"},
    {"exit_inside_if_ends_for", "1 1 5 { dup 2 eq { exit } if } for 7 1 1 2 { } for", "1 2 7 1 2"},
    {"exit_unwinds_nested_procedures",
     "/inner { 1 exit 2 } def /outer { inner 3 } def 2 { outer 4 } repeat 5", "1 5"},
    {"exit_after_an_inline_operator_ends_only_the_inner_for",
     "1 1 3 { 1 1 3 { pop 1 add exit } for } for", "2 3 4"},
    {"exit_after_an_inline_operator_ends_only_the_inner_repeat",
     "2 { 3 { 1 2 add exit 4 } repeat 5 } repeat", "3 5 3 5"},
    {"for_inside_for_keeps_each_control_value", "1 1 2 { 10 1 11 { } for } for", "1 10 11 2 10 11"},
    {"exit_outside_loop_stops_procedures_until_a_loop_ends", "exit /p { 9 } def p 1 { } repeat 2 p",
     "2 9"},
    {"procedure_inside_procedure_is_pushed", "/p { 1 { 2 } } def p", "1 {2}"},
    {"procedures_and_operators_inside_one_share_the_stack",
     "/q { 5 6 } def /p { 1 q add 2 2 copy mul } def p", "1 11 2 22"},
    // dictionary
    {"def_and_use", "/x 5 def x", "5"},
    {"def_twice_keeps_second", "/x 5 def /x 6 def x", "6"},
    {"redefine_operator", "/add { 1 } def 2 3 add", "2 3 1"},
    {"procedure_sees_each_new_definition", "/x 1 def /p { x } def p /x 2 def p /x (s) def p",
     "1 2 (s)"},
    {"procedure_sees_a_redefined_operator", "/p { 2 3 add } def p /add { mul } def p", "5 6"},
    {"def_in_a_procedure_defines_again_each_run", "/p { /x exch def x } def 1 p 2 p", "1 2"},
    {"procedure_redefined_while_it_runs_ends_as_it_began", "/p { /p { 9 } def 1 } def p p", "1 9"},
    {"name_value_pushes", "/n /m def n", "/m"},
    {"same_character_sum_names", "/ab 1 def /ba 2 def ab ba", "1 2"},
    {"save_takes_and_leaves_nothing", "/k /s save def k", "/s"},
    {"bind_restore_do_nothing", "{ 1 } bind restore", "{1}"},
    {"true_false", "true false", "true false"},
    {"shared_routines", "[ mark", "mark mark"},
    // arithmetic
    {"sub", "7 2 sub", "5"},
    {"div", "7 2 div", "3.5"},
    {"neg", "3 neg", "-3"},
    {"mul_add", "2 3 mul 1 add", "7"},
    {"sin_degrees", "90 sin", "1"},
    {"cos_degrees", "180 cos", "-1"},
    {"division_by_zero_is_infinite", "1 0 div 0 lt", "false"},
    {"eq_close_reals", "1 1.000001 eq", "true"},
    {"eq_far_reals", "1 1.0001 eq", "false"},
    {"eq_sum", "0.1 0.2 add 0.3 eq", "true"},
    {"eq_string_and_name", "(abc) /abc eq", "true"},
    {"eq_different_text", "(abc) (abd) eq", "false"},
    {"eq_booleans_never", "true true eq", "false"},
    {"eq_marks_never", "mark mark eq", "false"},
    {"eq_real_and_string", "1 (1) eq", "false"},
    {"lt_strings", "(abc) (abd) lt", "true"},
    {"lt_prefix_sorts_first", "(ab) (abc) lt", "true"},
    {"lt_reals", "2 1 lt", "false"},
    // arrays and strings
    {"array_literal", "[ 1 2 3 ]", "[1 2 3]"},
    {"empty_array", "[ ]", "[]"},
    {"mark_bracket", "mark 1 ]", "[1]"},
    {"array_rounds_count", "2.5 array", "[0 0 0]"},
    {"zero_array", "0 array", "[]"},
    {"matrix", "matrix", "[1 0 0 1 0 0]"},
    {"string_is_zero_filled", "2 string", "(\0\0)"s},
    {"cvs_number", "42 10 string cvs", "(42)"},
    {"cvs_fraction", "2.5 10 string cvs", "(2.5)"},
    {"cvs_name_and_bool", "/abc 5 string cvs true 5 string cvs", "(abc) (true)"},
    {"cvs_shares_the_buffer", "/b 4 string def 7 b cvs pop b", "(7\0\0\0)"s},
};

// Each row is a test of its own, so SetUp gives it an empty stack and the built-in definitions
// again; a row that redefines add cannot affect the next.
class OperatorTest : public InterpTest, public ::testing::WithParamInterface<Case> {};

TEST_P(OperatorTest, LeavesStack) {
    run_text(GetParam().input);
    EXPECT_EQ(stack_text(), GetParam().stack);
    // A loop that ends must clear the exit request, or procedures and loops run afterwards would
    // stop early. This catches a request left behind even when the stack is right.
    EXPECT_EQ(scanner.exit_flag, 0);
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique
// within the suite, which limits what a row's name may hold.
INSTANTIATE_TEST_SUITE_P(Operators, OperatorTest, ::testing::ValuesIn(OPERATOR_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// error and command are the two variable parts of the fatal report, and both are compared exactly.
struct FatalCase {
    const char* name;
    const char* input;
    const char* error;
    const char* command;
};

// GoogleTest finds this overload through the namespace of FatalCase, so it has to stay in the same
// namespace as the type.
void PrintTo(const FatalCase& c, std::ostream* os) {
    *os << c.name;
}

// The order of checks matters: "(a) add" is a typecheck because the top record is tested before
// the missing second one. The endless loops fail in different ways: 1e20 + 1 is still 1e20, and
// counting up from 9007199254740990 sticks at 9007199254740992, where adding 1 rounds back, below
// the limit. Counts are tested before they are cut to 16 bits, as 65536 would otherwise become
// index 0 and 70000 an array of 4464. The last row has no input because the test builds it.
const FatalCase OPERATOR_ERRORS[] = {
    {"add_underflow", "1 add", "stackunderflow", "add"},
    {"add_type", "1 (a) add", "typecheck", "add"},
    {"underflow_before_type", "add", "stackunderflow", "add"},
    {"type_on_top_before_underflow", "(a) add", "typecheck", "add"},
    {"mul_type_beneath", "(a) 2 mul", "typecheck", "mul"},
    {"neg_underflow", "neg", "stackunderflow", "neg"},
    {"sin_type", "/a sin", "typecheck", "sin"},
    {"dup_underflow", "dup", "stackunderflow", "dup"},
    {"exch_underflow", "1 exch", "stackunderflow", "exch"},
    {"def_underflow_before_key_type", "5 def", "stackunderflow", "def"},
    {"if_needs_boolean", "1 { 2 } if", "typecheck", "if"},
    {"if_needs_procedure", "true 1 if", "typecheck", "if"},
    {"ifelse_needs_two_procedures", "true 1 { 2 } ifelse", "typecheck", "ifelse"},
    {"for_needs_reals", "1 (a) 3 { } for", "typecheck", "for"},
    {"for_zero_increment_loops_for_ever", "0 0 1 { pop } for", "limitcheck", "for"},
    {"for_increment_too_small_to_move", "1e20 1 2e20 { pop } for", "limitcheck", "for"},
    {"for_too_many_rounds", "0 1e-300 1 { pop } for", "limitcheck", "for"},
    {"for_stalls_where_doubles_grow_apart", "9007199254740990 1 9007199254740994 { pop } for",
     "limitcheck", "for"},
    {"repeat_needs_procedure", "2 3 repeat", "typecheck", "repeat"},
    {"copy_of_string", "(a) copy", "notyetimplemented", "copy"},
    {"copy_negative", "1 2 -1 copy", "rangecheck", "copy"},
    {"copy_too_many", "1 2 3 copy", "stackunderflow", "copy"},
    {"index_negative", "5 -1 index", "rangecheck", "index"},
    {"index_too_deep", "5 6 2 index", "stackunderflow", "index"},
    {"roll_negative_count", "1 2 -1 1 roll", "rangecheck", "roll"},
    {"roll_too_many", "1 2 3 1 roll", "stackunderflow", "roll"},
    {"roll_needs_reals", "1 2 2 (a) roll", "typecheck", "roll"},
    {"counttomark_without_mark", "1 counttomark", "unmatchedmark", "counttomark"},
    {"def_needs_literal_name", "(x) 5 def", "typecheck", "def"},
    {"def_underflow", "/x def", "stackunderflow", "def"},
    // In a procedure, of a name defined before: the procedure loop's own form
    {"def_in_a_procedure_on_an_empty_stack", "/x 1 def /p { def } def p", "stackunderflow", "def"},
    {"def_in_a_procedure_underflow", "/x 1 def /p { /x def } def p", "stackunderflow", "def"},
    {"def_in_a_procedure_needs_literal_name", "/x 1 def /p { (x) 5 def } def p", "typecheck",
     "def"},
    {"lt_names", "/a /b lt", "typecheck", "lt"},
    {"lt_mixed", "1 (a) lt", "typecheck", "lt"},
    {"bracket_without_mark", "1 2 ]", "unmatchedmark", "]"},
    {"empty_string", "0 string", "VMerror", "string"},
    {"negative_string", "-1 string", "rangecheck", "string"},
    {"negative_array", "-1 array", "rangecheck", "array"},
    {"array_too_big", "6554 array", "rangecheck", "array"},
    {"array_count_beyond_16_bits", "70000 array", "rangecheck", "array"},
    {"index_beyond_16_bits", "1 65536 index", "rangecheck", "index"},
    {"index_nan", "1 0 0 div index", "rangecheck", "index"},
    {"cvs_needs_string", "1 2 cvs", "typecheck", "cvs"},
    {"cvs_too_small", "12345 3 string cvs", "rangecheck", "cvs"},
    {"undefined_inside_procedure", "/p { 1 show } def p", "undefined", "show"},
    {"not_in_vocabulary", "(a) stringwidth", "undefined", "stringwidth"},
    {"operator_error_inside_procedure", "/p { pop } def p", "stackunderflow", "pop"},
    {"type_error_inside_procedure", "/p { 1 (a) mul } def p", "typecheck", "mul"},
    {"add_on_one_real_inside_procedure", "/p { 1 add } def p", "stackunderflow", "add"},
    {"sin_on_empty_stack_inside_procedure", "/p { sin } def p", "stackunderflow", "sin"},
    {"matrix_overflows", "", "stackoverflow", "matrix"},
};

class OperatorErrorTest : public InterpTest, public ::testing::WithParamInterface<FatalCase> {};

TEST_P(OperatorErrorTest, EndsTheRun) {
    std::string input = GetParam().input;
    // An empty input stands for the matrix row. With 495 numbers on the stack five places are
    // free; the finished matrix would need just one, so the overflow shows that its six elements
    // pass through the stack while it is built.
    if (input.empty()) {
        for (int i = 0; i < 495; ++i) input += "0 ";
        input += "matrix";
    }
    // The input runs in a child process, which exits with status 1 after the report; the test
    // process itself never executes it.
    EXPECT_FATAL(input, GetParam().error, GetParam().command);
}

INSTANTIATE_TEST_SUITE_P(Operators, OperatorErrorTest, ::testing::ValuesIn(OPERATOR_ERRORS),
                         [](const auto& info) { return std::string(info.param.name); });

// What pushes one record too many onto a full stack of 500 names itself in
// the report: an operator, a name inside a procedure whose value is data, or
// the loop whose control value does not fit.
TEST_F(InterpTest, PushOntoAFullStackEndsWithStackoverflow) {
    // FULL marks where the 500 records go. Procedures are defined before it, since def needs room
    // for its own operands. The pops then make room for the loop's operands, which the loop takes
    // off again. For the plain for loop, four pops leave 496, so the control values 1 to 4 fit and
    // the fifth does not. With five x in the body, 496 plus the control value and three x is 500,
    // and the fourth x fails. For repeat, two pops leave 498, so the third dup fails.
    const FatalCase cases[] = {
        {"dup", "dup", "stackoverflow", "dup"},
        {"name_with_a_number_value", "/x 1 def /p { x } def FULL p", "stackoverflow", "x"},
        {"element_of_a_procedure", "/p { 7 } def FULL p", "stackoverflow", "p"},
        {"dup_inside_a_procedure", "/p { dup } def FULL p", "stackoverflow", "dup"},
        {"control_value_of_for", "/l { 1 1 10 { } for } def FULL pop pop pop pop l",
         "stackoverflow", "for"},
        {"name_in_a_for_body",
         "/x 1 def /l { 1 1 10 { x x x x x } for } def FULL pop pop pop pop l", "stackoverflow",
         "x"},
        {"dup_in_a_repeat_body", "/l { 10 { dup } repeat } def FULL pop pop l", "stackoverflow",
         "dup"},
    };
    std::string full;
    // Built from the real stack size, though the pop counts in the rows depend only on how many
    // operands each loop takes.
    for (int i = 0; i < OPERAND_STACK_SIZE; ++i) full += "0 ";
    for (const FatalCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string input = c.input;
        // The marker includes its trailing space, hence the length 5 in the replacement. The
        // filler also ends in a space, so the next token stays separate.
        size_t at = input.find("FULL ");
        if (at == std::string::npos) {
            // A row without the marker needs nothing defined first, so the whole filler goes in
            // front of it.
            input = full + input;
        } else {
            input.replace(at, 5, full);
        }
        EXPECT_FATAL(input, c.error, c.command);
    }
}

// The output is a C string, which is enough because = stops printing a string at its first NUL.
struct PrintCase {
    const char* name;
    const char* input;
    const char* output;
};

void PrintTo(const PrintCase& c, std::ostream* os) {
    *os << c.name;
}

// The = operator writes reals with six decimals, while cvs gives the short form, so 3.25 turned
// into a string prints as 3.25. The string <610062> holds a, NUL and b, and printing ends after
// the a; a new string of three NULs therefore leaves only the line break. Arrays put each bracket
// and element on a line of its own, at every depth. For other records the number printed is the
// type code, so reordering the types changes these rows.
const PrintCase PRINT_CASES[] = {
    {"real", "5 =", "5.000000\n"},
    {"negative_fraction", "-2.25 =", "-2.250000\n"},
    {"string", "(hi) =", "hi\n"},
    {"string_up_to_nul", "<610062> =", "a\n"},
    {"boolean", "true =", "--Unprintable type 1--\n"},
    {"procedure", "{ 1 } =", "--Unprintable type 3--\n"},
    {"literal_name", "/a =", "--Unprintable type 6--\n"},
    {"mark", "mark =", "--Unprintable type 8--\n"},
    {"matrix", "matrix =", "[\n1.000000\n0.000000\n0.000000\n1.000000\n0.000000\n0.000000\n]\n"},
    {"nested_array", "[ 1 [ (x) ] ] =", "[\n1.000000\n[\nx\n]\n]\n"},
    {"new_array_holds_zeros", "1 array =", "[\n0.000000\n]\n"},
    {"new_string_is_empty", "3 string =", "\n"},
    {"cvs_result", "3.25 10 string cvs =", "3.25\n"},
};

class PrintTest : public InterpTest, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(PrintTest, WritesStandardOutput) {
    ::testing::internal::CaptureStdout();
    run_text(GetParam().input);
    // The interpreter writes through its own stream layer, so its text has to be flushed before
    // the captured output is read, or the comparison could miss some of it.
    pc::dos_fflush(pc::dos_stdout());
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), GetParam().output);
    // The printed record must also be taken off the stack.
    EXPECT_EQ(operand_stack.count, 0);
}

INSTANTIATE_TEST_SUITE_P(Operators, PrintTest, ::testing::ValuesIn(PRINT_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// Every built-in name is registered, each with a record of its own.
TEST_F(InterpTest, VocabularyIsComplete) {
    // Adding or removing an operator means changing this number too, so the vocabulary cannot
    // change unnoticed.
    EXPECT_EQ(OPERATOR_COUNT, 86);
    for (const OperatorEntry& entry : OPERATOR_TABLE) {
        // A missing name does not return null here: the lookup ends the process with "undefined",
        // so the test would stop at that name instead of reporting a failed comparison.
        PsObject* value = dict_lookup(entry.name);
        EXPECT_EQ(value->type, Operator) << entry.name;
        EXPECT_EQ(value->value.routine, entry.routine) << entry.name;
    }
    // The two names share a routine but not a record. With a shared record, a new value written
    // into it for one name would also change the other.
    EXPECT_NE(dict_lookup("["), dict_lookup("mark"));
    EXPECT_EQ(dict_lookup("[")->value.routine, dict_lookup("mark")->value.routine);
    // The short and long spellings must run the same routine, so a picture may use either.
    EXPECT_EQ(dict_lookup("Kpend")->value.routine, dict_lookup("KelvPictureEnd")->value.routine);
    EXPECT_EQ(dict_lookup("Kpstart")->value.routine,
              dict_lookup("KelvPictureStart")->value.routine);
    // These names must stay undefined, so that a picture using one ends with a report naming it.
    for (const char* name : {"show", "stringwidth", "gt", "not", "loop", "exec"}) {
        EXPECT_DEATH(dict_lookup(name), "undefined") << name;
    }
}

} // namespace
