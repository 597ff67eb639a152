// The previewer run twice in one process, each run started through pc_reset
// and scrnps_reset as a host that runs it many times does: whatever the first
// run leaves behind (an error inside gsave, an animation, another adapter, an
// open procedure), the second run must end with the status and show the
// screen that the same run shows in a fresh process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "pc/display/png_screen.h"
#include "pc/machine.h"
#include "scrnps/interp/program_start.h"
#include "tests/support/run_program.h"

using namespace test_support;

namespace {

// The normal picture is an example (the picture procedures, text, paths,
// colour): everything an earlier run could have left in a bad state.
std::string normal_picture() {
    return read_file(std::string(SOURCE_DIR) + "/examples/plot2d.ps");
}

struct ProgramEnd {
    int status;
};

[[noreturn]] void end_program(int status) {
    throw ProgramEnd{status};
}

// One run: the arguments after the program name and its machine settings;
// the names are of files in the run's directory.
struct ProgramRun {
    std::vector<std::string> args;
    std::vector<std::pair<std::string, std::string>> settings;
};

struct Outcome {
    int status = -1;
    bool has_screen = false;
    pc::ScreenImage screen;
};

// Settings every run gets: the DOS current directory is the run directory, a
// key is waiting, and the screen is written to the named PNG file.
std::vector<std::pair<std::string, std::string>>
run_settings(const ProgramRun& run, const std::string& dir, const std::string& png) {
    std::vector<std::pair<std::string, std::string>> env = {{"DOSPC_CWD", "C:" + dir},
                                                            {"DOSPC_KEYS", "x"},
                                                            {"DOSPC_TEXT", "none"},
                                                            {"DOSPC_SCREEN", "png:" + png},
                                                            {"DOSPC_ADAPTER", ""}};
    for (const auto& setting : run.settings) env.push_back(setting);
    return env;
}

Outcome outcome(int status, const std::string& png) {
    Outcome result;
    result.status = status;
    result.has_screen = pc::png_read_screen(png.c_str(), result.screen);
    ::unlink(png.c_str());
    return result;
}

Outcome run_in_this_process(const ProgramRun& run, const std::string& dir) {
    const std::string png = dir + "/here.png";
    const auto env = run_settings(run, dir, png);
    for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
    pc::pc_reset();
    scrnps_reset();
    pc::pc_set_exit_hook(end_program);
    std::vector<std::string> words = {"scrnps"};
    words.insert(words.end(), run.args.begin(), run.args.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    int status;
    try {
        status = scrnps_main(static_cast<int>(words.size()), argv.data());
    } catch (const ProgramEnd& end) {
        status = end.status;
    }
    pc::pc_set_exit_hook(nullptr);
    for (const auto& setting : env) ::unsetenv(setting.first.c_str());
    return outcome(status, png);
}

Outcome run_in_fresh_process(const ProgramRun& run, const std::string& dir) {
    const std::string png = dir + "/fresh.png";
    RunOptions options;
    options.env = run_settings(run, dir, png);
    options.cwd = dir;
    RunResult result = run_program(scrnps_path(), run.args, options);
    return outcome(result.signal ? -1 : result.status, png);
}

TEST(RunAgain, SecondRunInOneProcessIsAFreshRun) {
    const ProgramRun normal = {{"picture.ps"}, {}};
    struct Case {
        const char* name;
        ProgramRun first;
        int first_status;
        ProgramRun second;
    };
    const Case cases[] = {
        {"fatal error inside gsave", {{"broken.ps"}, {}}, 1, normal},
        {"animation", {{"-animate", "list", "unused.ps"}, {}}, 0, normal},
        {"4-colour adapter, then 16 colours",
         {{"picture.ps"}, {{"DOSPC_ADAPTER", "cga"}}},
         0,
         {{"picture.ps"}, {{"DOSPC_ADAPTER", "ega"}}}},
        {"unclosed procedure", {{"open.ps"}, {}}, 0, normal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = make_temp_dir();
        write_file(dir + "/picture.ps", normal_picture());
        write_file(dir + "/broken.ps",
                   "gsave [4 4] 0 setdash 0.5 setgray 10 10 moveto 100 100 lineto undefinedname");
        write_file(dir + "/open.ps", "72 72 moveto { 300 300 lineto stroke");
        write_file(dir + "/frame.ps", normal_picture());
        write_file(dir + "/list", "frame.ps\n");

        Outcome first = run_in_this_process(c.first, dir);
        EXPECT_EQ(first.status, c.first_status);
        Outcome again = run_in_this_process(c.second, dir);
        Outcome fresh = run_in_fresh_process(c.second, dir);
        EXPECT_EQ(fresh.status, 0);
        ASSERT_TRUE(fresh.has_screen);
        EXPECT_EQ(again.status, fresh.status);
        ASSERT_TRUE(again.has_screen);
        EXPECT_EQ(again.screen.width, fresh.screen.width);
        EXPECT_EQ(again.screen.height, fresh.screen.height);
        EXPECT_EQ(again.screen.colours, fresh.screen.colours);
        EXPECT_TRUE(again.screen.pixels == fresh.screen.pixels) << "the pictures differ";
        EXPECT_TRUE(again.screen.palette_rgb == fresh.screen.palette_rgb);

        for (const char* f : {"/picture.ps", "/broken.ps", "/open.ps", "/frame.ps", "/list"})
            ::unlink((dir + f).c_str());
        ::rmdir(dir.c_str());
    }
    pc::pc_reset();
    scrnps_reset();
}

} // namespace
