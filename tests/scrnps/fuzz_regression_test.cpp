// Inputs the fuzz target once found to crash, hang or misbehave, run through
// the real program: each must end with status 0 and nothing on standard
// error, or with status 1 and exactly one report (the fatal report, or for a
// bad command line the usage text or the bad-option line), and soon. Each
// input is a file in data/fuzz, its command line taken from its first line as
// the fuzz target takes it (fuzz/command_line.h).
#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/command_line.h"
#include "tests/support/run_program.h"

using namespace test_support;

namespace {

const std::string INPUTS = std::string(TEST_DATA_DIR) + "/fuzz";

std::vector<std::string> input_names() {
    std::vector<std::string> names;
    if (DIR* dir = opendir(INPUTS.c_str())) {
        while (dirent* entry = readdir(dir))
            if (entry->d_name[0] != '.') names.push_back(entry->d_name);
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The run's directory holds only files.
void remove_dir(const std::string& dir) {
    for (DIR* d = opendir(dir.c_str()); d;) {
        dirent* entry = readdir(d);
        if (!entry) {
            closedir(d);
            break;
        }
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            unlink((dir + "/" + entry->d_name).c_str());
    }
    rmdir(dir.c_str());
}

size_t occurrences(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// One fatal report, or one of the command line's own complaints.
bool one_report(const std::string& err) {
    const std::string head = "%%[ Error: ", tail = " ]%%\n";
    if (err.rfind("ERROR -- Bad option ", 0) == 0) return occurrences(err, "\n") == 1;
    if (err.rfind("Usage: ", 0) == 0) return occurrences(err, "Usage: ") == 1;
    if (err.rfind(head, 0) != 0 || err.size() < head.size() + tail.size() ||
        err.compare(err.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    // The one error name that ends in a line break of its own.
    size_t breaks = occurrences(err, "Invalid graphics device specified\n;") + 1;
    return occurrences(err, head) == 1 && occurrences(err, "\n") == breaks;
}

class FuzzRegression : public testing::TestWithParam<std::string> {};

TEST_P(FuzzRegression, EndsCleanly) {
    std::string picture = read_file(INPUTS + "/" + GetParam());
    std::string dir = make_temp_dir();
    write_file(dir + "/" + fuzz_input::PICTURE_NAME, picture);
    write_file(dir + "/" + fuzz_input::LIST_NAME, fuzz_input::LIST_TEXT);
    fuzz_input::Command command =
        fuzz_input::command_line(reinterpret_cast<const uint8_t*>(picture.data()), picture.size());
    std::vector<std::string> words(command.words.begin() + 1, command.words.end());

    RunOptions options;
    options.cwd = dir;
    options.env = {{"DOSPC_SCREEN", "none"},
                   {"DOSPC_TEXT", "none"},
                   {"DOSPC_KEYS", ""},
                   {"DOSPC_ADAPTER", command.adapter}};
    // A run that never ends is caught by the test's own time limit.
    RunResult r = run_program(scrnps_path(), words, options);

    EXPECT_TRUE(r.status == 0 || r.status == 1) << "status " << r.status << "\n" << r.err;
    if (r.status == 0) {
        EXPECT_EQ(r.err, "");
    } else if (r.status == 1) {
        EXPECT_TRUE(one_report(r.err)) << r.err;
    }
    remove_dir(dir);
}

std::string test_name(const testing::TestParamInfo<std::string>& info) {
    std::string name;
    for (char c : info.param) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Inputs, FuzzRegression, testing::ValuesIn(input_names()), test_name);

} // namespace
