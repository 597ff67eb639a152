// The program waits for exactly one key after a picture, and for none in an
// animation run: the text screen's dump records every BIOS key request.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_program.h"
#include "tests/support/text_dump_reader.h"

using namespace test_support;

namespace {

int key_requests(const std::string& dump) {
    int n = 0;
    for (const test_support::TextSnapshot& s : test_support::read_text_dump_file(dump))
        n += s.reason == "bios-key";
    return n;
}

TEST(KeyWait, OneKeyAfterAPictureNoneWhenAnimating) {
    std::string dir = make_temp_dir();
    write_file(dir + "/pic.ps", "100 100 moveto 200 200 lineto stroke\n");
    write_file(dir + "/list", "a.ps\n");
    write_file(dir + "/a.ps", "100 100 moveto 200 200 lineto stroke\n");
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int requests;
    } cases[] = {
        {"picture", {"-device", "vgahi", "pic.ps"}, 1},
        {"animation", {"-device", "vgahi", "-animate", "list"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunOptions options;
        options.cwd = dir;
        options.env = {{"DOSPC_TEXT", "dump:" + dir + "/dump"}, {"DOSPC_KEYS", "x"}};
        RunResult r = run_program(scrnps_path(), c.args, options);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(key_requests(dir + "/dump"), c.requests);
    }
}

} // namespace
