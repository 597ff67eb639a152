// The keyboard service seen from a program: scripted keys, piped input, the
// end of all input, and settings that cannot be understood.
#include <gtest/gtest.h>

#include "tests/pc/probe_run.h"

namespace {

// One run of the probe's "keys" command: the environment and standard input it gets, and the exact
// output, error text and exit status it must produce.
struct KeyboardRun {
    const char* name;
    std::vector<std::string> settings;
    std::string input;
    std::string out; // "word shift-flags" lines
    std::string err;
    int status;
};

// When a source runs dry the program first gets one Esc (011b), and only a read after that ends it
// with status 3. The Ctrl-C row ends by itself before this, so it has neither the extra Esc nor
// the message. Piped bytes are not decoded as terminal sequences: ESC [ A arrives as the three
// keys 011b, 1a5b and 1e41, not as an arrow.
const KeyboardRun RUNS[] = {
    {"script_then_esc_then_end",
     {"DOSPC_KEYS=aB<Enter>"},
     "",
     "1e61 00\n3042 00\n1c0d 00\n011b 00\n",
     "keyboard input ended\nexit step\n",
     3},
    {"script_is_the_only_source",
     {"DOSPC_KEYS=<F1>"},
     "piped text\n",
     "3b00 00\n011b 00\n",
     "keyboard input ended\nexit step\n",
     3},
    {"ins_toggles_insert_state_in_bit_7",
     {"DOSPC_KEYS=<Ins>x<Ins>y"},
     "",
     "5200 80\n2d78 80\n5200 00\n1579 00\n011b 00\n",
     "keyboard input ended\nexit step\n",
     3},
    {"script_ending_the_program_itself",
     {"DOSPC_KEYS=<Ctrl-C>"},
     "",
     "2e03 00\n",
     "exit step\n",
     0},
    {"piped_input_is_plain_characters",
     {},
     "q\x1b[A\n",
     "1071 00\n011b 00\n1a5b 00\n1e41 00\n1c0d 00\n011b 00\n",
     "keyboard input ended\nexit step\n",
     3},
    {"no_source_at_all", {}, "", "011b 00\n", "keyboard input ended\nexit step\n", 3},
};

TEST(KeyboardService, ScriptedAndPipedKeysAndTheEndOfInput) {
    for (const KeyboardRun& r : RUNS) {
        SCOPED_TRACE(r.name);
        ProbeRun run = run_probe({"keys"}, r.settings, r.input);
        EXPECT_EQ(run.out, r.out);
        EXPECT_EQ(run.err, r.err);
        EXPECT_EQ(run.status, r.status);
    }
}

// A setting that must stop the probe, and the variable its message must name.
struct BadSetting {
    const char* name;
    std::string setting;
    const char* variable;
};

// The window row relies on run_probe taking the display out of the child's environment, so the
// result does not depend on where the tests run.
const BadSetting BAD_SETTINGS[] = {
    {"unknown_key_name", "DOSPC_KEYS=ab<Foo>", "DOSPC_KEYS"},
    {"unclosed_key_name", "DOSPC_KEYS=<Enter", "DOSPC_KEYS"},
    {"control_character", "DOSPC_KEYS=a\x01", "DOSPC_KEYS"},
    {"png_without_file", "DOSPC_SCREEN=png:", "DOSPC_SCREEN"},
    {"unknown_screen", "DOSPC_SCREEN=monitor", "DOSPC_SCREEN"},
    {"window_without_display", "DOSPC_SCREEN=window", "DOSPC_SCREEN"},
};

TEST(MachineSettings, AValueThatCannotBeUnderstoodEndsWithStatus2) {
    for (const BadSetting& b : BAD_SETTINGS) {
        SCOPED_TRACE(b.name);
        ProbeRun run = run_probe({"keys"}, {b.setting}, "");
        EXPECT_EQ(run.status, 2);
        // Nothing on standard output shows that the run ended before a key was reported.
        EXPECT_EQ(run.out, "");
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix. The count below then limits the message to a single line.
        EXPECT_EQ(run.err.rfind(std::string(b.variable) + ": ", 0), 0u) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
}

} // namespace
