// The fatal report's command text: one printable line whatever the command
// holds, and never more than its bound however the text expands.
#include "tests/scrnps/interp/interp_fixture.h"

using namespace interp_test;

namespace {

struct CommandCase {
    const char* name;
    std::string command, shown;
};

std::string repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

TEST_F(InterpTest, ReportedCommandIsOnePrintableLine) {
    const CommandCase cases[] = {
        {"line_breaks_as_spaces", "(a\nb\r\nc)", "(a b  c)"},
        {"tab_and_escape_sequence", "x\ty\x1b[2J", "x^Iy^[[2J"},
        {"first_and_last_control_codes_and_delete", "\x01\x1f\x7f", "^A^_^?"},
        {"bytes_above_127_unchanged", "\x80\xe9\xff", "\x80\xe9\xff"},
        // Every character expands to two: the report still shows 2048 of them.
        {"long_text_of_escapes_cut_at_2048", std::string(3000, '\x1b'), repeat("^[", 2048)},
        {"long_plain_text_cut_at_2048", std::string(3000, 'a'), std::string(2048, 'a')},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(
            {
                current_command = c.command.c_str();
                fatal_error("typecheck");
            },
            ::testing::ExitedWithCode(1), report_pattern("typecheck", c.shown));
    }
}

} // namespace
