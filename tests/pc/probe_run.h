// Runs the pcprobe tool as a child program (no shell) with chosen machine
// settings and standard input, and collects what it wrote and its status.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "tests/support/run_program.h"

struct ProbeRun {
    int status = -1; // exit status, or 128 + signal
    std::string out, err;
};

inline std::string probe_read_all(int fd) {
    std::string s;
    char buf[4096];
    lseek(fd, 0, SEEK_SET);
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) s.append(buf, static_cast<size_t>(n));
    close(fd);
    return s;
}

inline int probe_temp_file(const std::string& content) {
    char name[] = "/tmp/pcprobe_XXXXXX";
    int fd = mkstemp(name);
    if (fd < 0) return -1;
    unlink(name);
    if (!content.empty() && write(fd, content.data(), content.size()) < 0) return -1;
    lseek(fd, 0, SEEK_SET);
    return fd;
}

// settings: "NAME=value" entries; every other DOSPC_ variable and the display
// are removed from the child's environment unless given here.
inline ProbeRun run_probe(const std::vector<std::string>& args,
                          const std::vector<std::string>& settings, const std::string& input) {
    test_support::RunOptions options;
    options.env = test_support::settings_env(settings);
    options.stdin_text = input;
    test_support::RunResult r =
        test_support::run_program(std::string(BIN_DIR) + "/pcprobe", args, options);
    ProbeRun run;
    run.status = r.status;
    run.out = r.out;
    run.err = r.err;
    return run;
}
