// The scrnps program as a user starts it: usage, bad options, the input file,
// exit statuses, and what goes to standard output and standard error.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/run_program.h"

using namespace test_support;

namespace {

const std::string USAGE_TAIL = " [Options] filename\n"
                               "Options include:\n"
                               "-device <devname>\tUse device <devname>\n"
                               "-monitor <mnum>\t\tUse monitor number <mnum>\n"
                               "-reverse\t\tProduce graphics in reverse video\n"
                               "-animate <afile>\tProduce animation file\n"
                               "-w width\t\tProduce image of width <width>\n"
                               "-h height\t\tProduce image of height <height>\n";

std::string report(const std::string& error, const std::string& command) {
    return "%%[ Error: " + error + "; OffendingCommand: " + command + " ]%%\n";
}

// Runs scrnps with its standard streams on host files, where a line ends in
// a line feed alone.
RunResult run_scrnps(const std::vector<std::string>& args, const RunOptions& options = {}) {
    return run_program(scrnps_path(), args, options);
}

// A picture file in a fresh directory.
struct Picture {
    std::string dir = make_temp_dir();
    std::string path(const std::string& name) const { return dir + "/" + name; }
    std::string write(const std::string& name, const std::string& text) const {
        write_file(path(name), text);
        return path(name);
    }
};

TEST(ProgramStart, NoArgumentPrintsUsage) {
    RunResult r = run_scrnps({});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "Usage: " + scrnps_path() + USAGE_TAIL);
}

TEST(ProgramStart, BadOptionsEndAtOnce) {
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"-x", "f.ps"}, {"-", "f.ps"}, {"f.ps", "-w"}}) {
        RunResult r = run_scrnps(args);
        const std::string& bad = args[0] == "f.ps" ? args[1] : args[0];
        EXPECT_EQ(r.status, 1) << bad;
        EXPECT_EQ(r.err, "ERROR -- Bad option " + bad + "!\a\n");
        EXPECT_EQ(r.out, "");
    }
}

TEST(ProgramStart, InputFileThatCannotBeOpened) {
    Picture p;
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {p.path("missing.ps")}, {"-dog"}, {"-w", "320", "-h", "200", p.path("no.ps")}}) {
        RunResult r = run_scrnps(args);
        EXPECT_EQ(r.status, 1) << args[0];
        EXPECT_EQ(r.err, report("OpenError", "(null)"));
        EXPECT_EQ(r.out, "");
    }
}

struct RunCase {
    const char* name;
    const char* picture;
    int status;
    const char* out;
    const char* err;
};

// Test lists name a case by its name, not by its bytes.
void PrintTo(const RunCase& c, std::ostream* os) {
    *os << c.name;
}

const RunCase RUN_CASES[] = {
    {"normal_end", "1 2 add = (done) =\r\n", 0, "3.000000\ndone\n", ""},
    {"empty_file", "", 0, "", ""},
    {"objects_left_on_the_stack", "1 2 3 { 4", 0, "", ""},
    {"output_before_an_error_stays", "1 = 1 (a) add 2 =", 1, "1.000000\n",
     "%%[ Error: typecheck; OffendingCommand: add ]%%\n"},
    {"undefined_name", "/x 5 def x show", 1, "",
     "%%[ Error: undefined; OffendingCommand: show ]%%\n"},
    {"ctrl_z_ends_a_text_file", "1 =\x1a garbage", 0, "1.000000\n", ""},
    {"showpage_does_nothing", "showpage 2 =", 0, "2.000000\n", ""},
    {"deep_recursion", "/r { r } def r", 1, "", "%%[ Error: limitcheck; OffendingCommand: r ]%%\n"},
};

class ProgramRunTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(ProgramRunTest, StatusAndStreams) {
    Picture p;
    RunResult r = run_scrnps({"-device", "vga", p.write("pic.ps", GetParam().picture)});
    EXPECT_EQ(r.status, GetParam().status);
    EXPECT_EQ(r.out, GetParam().out);
    EXPECT_EQ(r.err, GetParam().err);
}

INSTANTIATE_TEST_SUITE_P(ProgramStart, ProgramRunTest, ::testing::ValuesIn(RUN_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProgramStart, LastFileNameCounts) {
    Picture p;
    std::string first = p.write("a.ps", "(first) =");
    std::string second = p.write("b.ps", "(second) =");
    RunResult r = run_scrnps({first, "-reverse", second});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "second\n");
}

// With -animate the file argument is never opened, so a missing one is no error.
TEST(ProgramStart, AnimationDoesNotOpenTheInputFile) {
    Picture p;
    p.write("list.txt", "");
    RunOptions in_dir;
    in_dir.cwd = p.dir;
    RunResult r = run_scrnps({"-animate", "list.txt", "missing.ps"}, in_dir);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

// True when the report is one line of printable text: no control byte but
// its final line feed (bytes above 127 are the user's text and stay).
bool one_printable_line(const std::string& report) {
    for (size_t i = 0; i + 1 < report.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(report[i]);
        if (c < 0x20 || c == 0x7F) return false;
    }
    return !report.empty() && report.back() == '\n';
}

struct CaretCase {
    const char* name;
    const char* picture;
    const char* command;
};

// A name made of control bytes is reported, not sent to the terminal.
TEST(ProgramStart, ReportShowsControlBytesInCaretNotation) {
    const CaretCase cases[] = {
        {"escape_sequence",
         "\x1b"
         "c 1 add",
         "^[c"},
        {"bell_backspace_and_unit_separator", "a\x07\x08\x1f", "a^G^H^_"},
        {"delete_and_small_codes",
         "\x7f"
         "ELF\x02\x01\x01",
         "^?ELF^B^A^A"},
        {"bytes_above_127_unchanged", "caf\xe9\xff", "caf\xe9\xff"},
    };
    Picture p;
    for (const CaretCase& c : cases) {
        RunResult r = run_scrnps({p.write("hostile.ps", c.picture)});
        EXPECT_EQ(r.status, 1) << c.name;
        EXPECT_EQ(r.err, report("undefined", c.command)) << c.name;
    }
}

TEST(ProgramStart, ABinaryFileGivesAPrintableReport) {
    const std::string binary = "/bin/ls";
    if (!file_exists(binary)) GTEST_SKIP() << "no " << binary;
    RunResult r = run_scrnps({binary});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind("%%[ Error: ", 0), 0u) << r.err;
    EXPECT_TRUE(one_printable_line(r.err)) << r.err;
}

// No input may crash the program: it ends with status 0 and nothing on
// standard error, or with one printable report line and status 1.
void expect_clean_end(const std::string& input, const std::string& what) {
    Picture p;
    RunResult r = run_scrnps({p.write("noise.ps", input)});
    EXPECT_TRUE(r.status == 0 || r.status == 1) << what << ": status " << r.status;
    if (r.status == 0) {
        EXPECT_EQ(r.err, "") << what;
    }
    if (r.status == 1) {
        EXPECT_EQ(r.err.rfind("%%[ Error: ", 0), 0u) << what << ": " << r.err;
        EXPECT_TRUE(one_printable_line(r.err)) << what << ": " << r.err;
    }
}

uint32_t next_random(uint32_t& seed) {
    seed = seed * 1103515245 + 12345;
    return seed >> 16;
}

TEST(ProgramStart, ArbitraryBytesEndCleanly) {
    uint32_t seed = 12345;
    for (int file = 0; file < 30; ++file) {
        std::string bytes;
        for (int i = 0; i < 3000; ++i) bytes += static_cast<char>(next_random(seed));
        expect_clean_end(bytes, "bytes " + std::to_string(file));
    }
}

// Random programs of the interpreter's own tokens reach deeper than bytes do.
TEST(ProgramStart, ArbitraryProgramsEndCleanly) {
    const char* tokens[] = {
        "{",     "}",      "[",    "]",           "0",   "1",      "2",    "-1",     "0.5",  "3",
        "/a",    "/b",     "a",    "b",           "(s)", "<41>",   "def",  "dup",    "exch", "pop",
        "index", "roll",   "copy", "counttomark", "if",  "ifelse", "for",  "repeat", "exit", "true",
        "false", "add",    "sub",  "mul",         "div", "neg",    "sin",  "eq",     "lt",   "mark",
        "array", "string", "cvs",  "matrix",      "=",   "save",   "bind", "x"};
    uint32_t seed = 777;
    for (int file = 0; file < 60; ++file) {
        std::string program;
        for (int i = 0; i < 400; ++i) {
            program += tokens[next_random(seed) % (sizeof tokens / sizeof tokens[0])];
            program += ' ';
        }
        expect_clean_end(program, program);
    }
}

} // namespace
