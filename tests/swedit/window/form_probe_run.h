// Runs the window library's probe program with scripted keys and reads back
// the text screen snapshots of its dump file (DOSPC_TEXT=dump:FILE).
#pragma once

#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/text_dump_reader.h"

namespace window_test {

using ScreenShot = test_support::TextSnapshot;

struct ProbeResult {
    int status = -1;
    std::string out, err;
    std::vector<ScreenShot> shots;
};

// Runs the probe with the scripted keys and the screen dumped to a file.
inline ProbeResult run_form_probe(const std::vector<std::string>& args, const std::string& keys,
                                  const std::vector<std::string>& settings = {}) {
    const std::string dir = test_support::make_temp_dir();
    const std::string dump = dir + "/screen.txt";
    test_support::RunOptions options;
    options.env = test_support::settings_env(settings);
    options.env.emplace_back("DOSPC_KEYS", keys);
    options.env.emplace_back("DOSPC_TEXT", "dump:" + dump);
    const test_support::RunResult r =
        test_support::run_program(std::string(BIN_DIR) + "/form_probe", args, options);
    ProbeResult result;
    result.status = r.status;
    result.out = r.out;
    result.err = r.err;
    result.shots = test_support::read_text_dump_file(dump);
    std::remove(dump.c_str());
    ::rmdir(dir.c_str());
    return result;
}

} // namespace window_test
