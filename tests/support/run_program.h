// Runs a program of ours as a child, as a user would from a shell, and
// collects what it printed and how it ended. For the binary-level tests.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace test_support {

struct RunResult {
    int status = -1; // exit status, or 128 + signal
    int signal = 0;  // the signal that ended the program, 0 when it exited
    std::string out;
    std::string err;
};

struct RunOptions {
    std::vector<std::pair<std::string, std::string>>
        env;                // added to (or replacing in) the environment
    std::string cwd;        // empty: the test's own
    std::string stdin_text; // fed on standard input
};

inline std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void write_file(const std::string& path, const std::string& data) {
    std::ofstream out(path, std::ios::binary);
    out << data;
}

inline bool file_exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// A fresh empty directory under the system's temporary directory.
inline std::string make_temp_dir() {
    char name[] = "/tmp/kelvtest-XXXXXX";
    if (!::mkdtemp(name)) std::abort();
    return name;
}

// The names of the entries of a directory.
inline std::set<std::string> names_in(const std::string& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.insert(entry.path().filename().string());
    return names;
}

// Machine settings written "NAME=value", as RunOptions::env entries.
inline std::vector<std::pair<std::string, std::string>>
settings_env(const std::vector<std::string>& settings) {
    std::vector<std::pair<std::string, std::string>> env;
    for (const auto& entry : settings) {
        size_t equals = entry.find('=');
        env.emplace_back(entry.substr(0, equals),
                         equals == std::string::npos ? "" : entry.substr(equals + 1));
    }
    return env;
}

inline RunResult run_program(const std::string& program, const std::vector<std::string>& args,
                             const RunOptions& options = {}) {
    std::string dir = make_temp_dir();
    std::string in_path = dir + "/stdin", out_path = dir + "/stdout", err_path = dir + "/stderr";
    write_file(in_path, options.stdin_text);
    pid_t pid = ::fork();
    if (pid == 0) {
        int in = ::open(in_path.c_str(), O_RDONLY);
        int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        if (!options.cwd.empty() && ::chdir(options.cwd.c_str()) != 0) ::_exit(126);
        // The child sees the host's environment without any machine setting
        // or display of the test's own, so every run starts from the defaults.
        std::vector<std::string> drop;
        for (char** e = environ; *e; ++e) {
            std::string entry = *e;
            std::string name = entry.substr(0, entry.find('='));
            if (name.rfind("DOSPC_", 0) == 0 || name == "DISPLAY" || name == "WAYLAND_DISPLAY")
                drop.push_back(name);
        }
        for (const auto& name : drop) ::unsetenv(name.c_str());
        ::setenv("DOSPC_SCREEN", "none", 1);
        for (const auto& [name, value] : options.env) ::setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    RunResult result;
    int wstatus = 0;
    ::waitpid(pid, &wstatus, 0);
    result.signal = WIFSIGNALED(wstatus) ? WTERMSIG(wstatus) : 0;
    result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    result.out = read_file(out_path);
    result.err = read_file(err_path);
    std::remove(in_path.c_str());
    std::remove(out_path.c_str());
    std::remove(err_path.c_str());
    ::rmdir(dir.c_str());
    return result;
}

// A sanitizer build ends with status 1 on a fault: its report on standard
// error tells it from an ordinary failure.
inline void expect_no_sanitizer_report(const RunResult& result) {
    EXPECT_EQ(result.err.find("Sanitizer"), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find("runtime error"), std::string::npos) << result.err;
}

inline std::string scrnps_path() {
    return std::string(BIN_DIR) + "/scrnps";
}

} // namespace test_support
