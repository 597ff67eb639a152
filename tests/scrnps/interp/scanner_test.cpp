// Tokens, numbers, strings, comments and procedure building, as the stack
// they leave behind.
#include "tests/scrnps/interp/interp_fixture.h"

#include <ostream>

#include "scrnps/interp/interpreter.h"

using namespace interp_test;

namespace {

// The input is a std::string because one token case has a zero byte in its middle, where a C
// string would end. The stack is the text that stack_text() must give after the run, so procedures
// and strings are compared in printed form.
struct Case {
    const char* name;
    std::string input;
    const char* stack;
};

// Test lists name a case by its name, not by its bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Used to fill the operand stack and to build tokens of a given length; zero times gives an empty
// string.
std::string repeated(const std::string& text, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += text;
    return s;
}

// The printed form is normalised: spaces just inside braces go, and <41> comes back as (A).
// Brackets inside a procedure stay separate elements, so no array is built until it runs. The last
// input is exactly six bytes, /ab, the zero byte, a space and 7: the zero byte ends the name and
// then counts as a number 0 of its own.
const Case TOKEN_CASES[] = {
    {"braces_split_a_procedure", "{dup}", "{dup}"},
    {"slash_inside_a_literal_name", "/a/b", "/a/b"},
    {"double_slash", "//a", "//a"},
    {"lone_slash_is_the_empty_name", "/ 1", "/ 1"},
    {"percent_inside_a_token", "{abc%x}", "{abc%x}"},
    {"percent_starts_a_comment", "1 %2 3\n4", "1 4"},
    {"comment_at_the_end", "5 % no line feed", "5"},
    {"vertical_tab_does_not_end_a_token", "{a\vb}", "{a\vb}"},
    {"high_bytes_are_name_characters", "/\xe9t\xe9 {\xff}", "/\xe9t\xe9 {\xff}"},
    {"nested_procedure_is_one_element", "{ 1 { 2 } }", "{1 {2}}"},
    {"empty_procedure", "{}", "{}"},
    {"numbers_strings_and_literals_inside_procedures", "{ 1 (s) /n <41> }", "{1 (s) /n (A)}"},
    {"brackets_are_deferred_inside_procedures", "{ [ 1 ] }", "{[ 1 ]}"},
    {"carriage_returns_never_reach_the_scanner", "1\r\n2\r\n", "1 2"},
    {"nul_byte_ends_a_token_and_is_zero", std::string("/ab\0 7", 6), "/ab 0 7"},
};

// Each table has its own class, because an instantiation feeds its cases to every TEST_P of the
// class. With one shared class both tables would run through both bodies.
class TokenTest : public InterpTest, public ::testing::WithParamInterface<Case> {};

TEST_P(TokenTest, LeavesStack) {
    run_text(GetParam().input);
    EXPECT_EQ(stack_text(), GetParam().stack);
    // Each input in the table closes the braces it opens, so procedure building must be back at
    // the outermost level; the stack text alone would not show a level left open.
    EXPECT_EQ(scanner.build_depth, 0);
}

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique
// within the table, so a new case must be named accordingly.
INSTANTIATE_TEST_SUITE_P(Scanner, TokenTest, ::testing::ValuesIn(TOKEN_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

struct NumberCase {
    const char* token;
    double value;
};

// Results are held between 1e-37 and 1e37 in size, so 1e40 and 1e99 both give 1e37, and a tiny
// value written out digit by digit is raised to 1e-37 just like 1e-99. A token made only of signs,
// a point or an exponent letter, or of nothing at all, counts as 0.
const NumberCase NUMBER_CASES[] = {
    {"0.25e1", 2.5},
    {"25e-1", 2.5},
    {"1e40", 1e37},
    {"1e99", 1e37},
    {"1e-99", 1e-37},
    {"-", 0},
    {"+", 0},
    {".", 0},
    {"e", 0},
    {"E", 0},
    {"-.e+", 0},
    {"", 0},
    {"1e", 1},
    {"5.", 5},
    {".5", 0.5},
    {"-3", -3},
    {"+7", 7},
    {"1E2", 100},
    {"0.1", 0.1},
    {"123456789", 123456789},
    {"2147483647", 2147483647.0},
    {"2147483648", 2147483648.0},
    {"12345678901234567890", 12345678901234567890.0},
    {"3.14159265358979323846", 3.14159265358979323846},
    {"-98765432109876543210e-10", -9876543210.9876543210},
    {"0.000000000000000000000000000000000000000001", 1e-37},
    {"1e99999", 1e37}, // the exponent is held, never wrapped
    {"1e-99999", 1e-37},
};

TEST(NumberSyntax, Values) {
    for (const NumberCase& c : NUMBER_CASES) {
        // No case expects this value, so a parser that reports success without storing a result
        // fails.
        double value = -12345;
        ASSERT_TRUE(parse_number(c.token, &value)) << c.token;
        // The comparison is exact: the parser must reach the same double as the compiler does for
        // the literal.
        EXPECT_EQ(value, c.value) << c.token;
    }
}

TEST(NumberSyntax, NamesThatLookLikeNumbers) {
    // Each token breaks the number form at one place, such as a second point, a second exponent, a
    // sign after a digit or a point in the exponent. Only the return value is checked, so the
    // variable needs no starting value.
    for (const char* token : {"1.5.2", "16#FF", "1e5e", "--1", "1-", "a1", "1x", "e1.5", ". 5"}) {
        double value;
        EXPECT_FALSE(parse_number(token, &value)) << token;
    }
}

// The first closing parenthesis ends a string, and a backslash before an unlisted character just
// drops out, so \101 gives 101. Hex strings skip whatever is not a digit: 4x8g6 and 5 pair up as
// 48 65, which is He. A string still open at the end of the input leaves nothing, while the
// operands before it stay.
const Case STRING_CASES[] = {
    {"parentheses_do_not_nest", "(a(b)", "(a(b)"},
    {"escapes", "(\\n\\r\\t\\b\\f\\\\\\(\\))", "(\n\r\t\b\f\\())"},
    {"line_continuation", "(x\\\ny)", "(xy)"},
    {"unknown_escape_gives_the_character", "(\\q)", "(q)"},
    {"no_octal_escapes", "(\\101)", "(101)"},
    {"empty_string", "()", "()"},
    {"hex_string", "<48 65 6C 6C 6F>", "(Hello)"},
    {"hex_lower_case_and_junk", "<4x8g6\n5>", "(He)"},
    {"empty_hex_string", "<>", "()"},
    {"unpaired_hex_digit_dropped", "<414>", "(A)"},
    {"unfinished_string_dropped", "1 (abc", "1"},
    {"unfinished_after_backslash", "1 (abc\\", "1"},
    {"unfinished_hex_string_dropped", "1 <4142", "1"},
    {"string_ends_a_token", "{a(b)c}", "{a (b) c}"},
};

class StringTest : public InterpTest, public ::testing::WithParamInterface<Case> {};

TEST_P(StringTest, LeavesStack) {
    run_text(GetParam().input);
    EXPECT_EQ(stack_text(), GetParam().stack);
}

INSTANTIATE_TEST_SUITE_P(Scanner, StringTest, ::testing::ValuesIn(STRING_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InterpTest, StringOfTheLimitIsAccepted) {
    run_text("(" + std::string(2048, 'x') + ")");
    ASSERT_EQ(operand_stack.count, 1);
    EXPECT_EQ(operand_stack.slots[0].value.string->length, 2048);
    // The 4096 digits pair up to 2048 bytes, exactly the limit. The first string is still on the
    // stack, so this one lies in slot 1.
    run_text("<" + std::string(4096, 'a') + "b>"); // the unpaired digit is dropped
    EXPECT_EQ(operand_stack.slots[1].value.string->length, 2048);
}

// Both closed strings are one byte over, 4098 hex digits being 2049 bytes. The last has no closing
// parenthesis: the limit must strike while the characters are read, or the string would be dropped
// quietly as unfinished.
TEST_F(InterpTest, StringLimitsAreEnforced) {
    EXPECT_FATAL("(" + std::string(2049, 'x') + ")", "String too big", "-string-");
    EXPECT_FATAL("<" + std::string(4098, 'a') + ">", "String too big", "-string-");
    EXPECT_FATAL("(" + std::string(100000, 'x'), "String too big", "-string-");
}

struct FatalCase {
    const char* name;
    std::string input;
    const char* error;
    std::string command;
};

void PrintTo(const FatalCase& c, std::ostream* os) {
    *os << c.name;
}

// The 500 zeros just fill the operand stack, so the next operand is the one reported. In the
// report of a string, a line feed turns into a space whether it was typed or escaped. A token of
// 130 characters is reported by its first 129.
const FatalCase SCANNER_ERRORS[] = {
    {"undefined_name", "1 2 foo", "undefined", "foo"},
    {"names_are_case_sensitive", "1 2 Add", "undefined", "Add"},
    {"two_points_make_a_name", "1.5.2", "undefined", "1.5.2"},
    {"radix_number_is_a_name", "16#FF", "undefined", "16#FF"},
    {"stray_close_parenthesis", "(a(b)c)", "undefined", "c"},
    {"stray_close_angle", "1 >", "undefined", ">"},
    {"close_brace_without_open", "1 }", "unmatchedmark", "}"},
    {"unknown_name_inside_procedure_runs_late", "/p { nothere } def 1 p", "undefined", "nothere"},
    {"number_overflows_the_stack", repeated("0 ", 500) + "12", "stackoverflow", "12"},
    {"string_overflows_the_stack", repeated("0 ", 500) + "(s)", "stackoverflow", "s"},
    {"report_of_a_string_stays_one_line", repeated("0 ", 500) + "(a\nb\\nc)", "stackoverflow",
     "a b c"},
    {"long_token", repeated("a", 130), "limitcheck", repeated("a", 129)},
};

class ScannerErrorTest : public InterpTest, public ::testing::WithParamInterface<FatalCase> {};

TEST_P(ScannerErrorTest, EndsTheRun) {
    EXPECT_FATAL(GetParam().input, GetParam().error, GetParam().command);
}

INSTANTIATE_TEST_SUITE_P(Scanner, ScannerErrorTest, ::testing::ValuesIn(SCANNER_ERRORS),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
