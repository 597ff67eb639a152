// Runs the swedit binary on sample executables in a drive of its own, with
// scripted keys and the text screen dumped, and reads back what it left:
// the snapshots of the screen, the files' bytes and modification times.
#pragma once

#include <gtest/gtest.h>

#include <ftw.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "exe_fixture.h"
#include "tests/support/run_program.h"
#include "tests/support/text_dump_reader.h"

namespace swedit_test {

// One snapshot of the screen as the dump holds it.
using Snapshot = test_support::TextSnapshot;

inline int count_of(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

struct FileState {
    std::string bytes;
    struct timespec mtime;
};

inline int remove_entry(const char* path, const struct stat*, int, struct FTW*) {
    chmod(path, 0700);
    return remove(path);
}

class SweditRun : public ::testing::Test {
  protected:
    std::string root; // mounted as C:, the current directory
    std::string dump; // the dump file of the last run
    test_support::RunResult result;
    std::vector<Snapshot> shots;

    void SetUp() override {
        root = test_support::make_temp_dir();
        dump = root + ".dump";
    }
    void TearDown() override {
        nftw(root.c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS);
        std::remove(dump.c_str());
    }
    std::string host(const std::string& rel) const { return root + "/" + rel; }
    void make_dir(const std::string& rel) const { mkdir(host(rel).c_str(), 0755); }

    exe_fixture::ExeLayout exe(const std::string& rel, const exe_fixture::ExePlan& plan) {
        exe_fixture::ExeLayout layout{};
        EXPECT_TRUE(exe_fixture::write_exe(host(rel), plan, &layout)) << rel;
        return layout;
    }
    exe_fixture::ExeLayout exe(const std::string& rel, const char* variant) {
        const exe_fixture::ExeVariant* v = exe_fixture::find_variant(variant);
        EXPECT_NE(v, nullptr) << variant;
        return exe(rel, v ? v->plan : exe_fixture::ExePlan{});
    }
    FileState state(const std::string& rel) const {
        struct stat info = {};
        stat(host(rel).c_str(), &info);
        return {test_support::read_file(host(rel)), info.st_mtim};
    }

    // swedit with the arguments, under a time limit; settings "NAME=value"
    // are added to the machine's (C: is the test's directory, no PATH).
    void run(const std::string& keys, const std::vector<std::string>& args,
             const std::vector<std::string>& settings = {}) {
        std::vector<std::string> all = {"DOSPC_DRIVE_C=" + root, "DOSPC_CWD=C:\\",
                                        "DOSPC_PATH=", "DOSPC_TEXT=dump:" + dump,
                                        "DOSPC_KEYS=" + keys};
        all.insert(all.end(), settings.begin(), settings.end());
        std::vector<std::string> argv = {"30", std::string(BIN_DIR) + "/swedit"};
        argv.insert(argv.end(), args.begin(), args.end());
        test_support::RunOptions options;
        options.env = test_support::settings_env(all);
        result = test_support::run_program("/usr/bin/timeout", argv, options);
        shots = test_support::read_text_dump_file(dump);
        test_support::expect_no_sanitizer_report(result);
    }
    const Snapshot& last() const {
        static const Snapshot none;
        return shots.empty() ? none : shots.back();
    }
};

inline bool same_time(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Offsets where two byte strings differ (and their sizes when they differ).
inline std::vector<size_t> differences(const std::string& a, const std::string& b) {
    std::vector<size_t> at;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i]) at.push_back(i);
    return at;
}

} // namespace swedit_test
