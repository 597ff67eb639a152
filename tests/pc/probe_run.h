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

extern char** environ;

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
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "DOSPC_", 6) != 0 && std::strncmp(*e, "DISPLAY=", 8) != 0 &&
            std::strncmp(*e, "WAYLAND_DISPLAY=", 16) != 0)
            env.push_back(*e);
    env.insert(env.end(), settings.begin(), settings.end());
    std::string program = std::string(BIN_DIR) + "/pcprobe";
    std::vector<char*> argv{program.data()}, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    int in = probe_temp_file(input), out = probe_temp_file(""), err = probe_temp_file("");
    ProbeRun run;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        execve(program.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    close(in);
    run.out = probe_read_all(out);
    run.err = probe_read_all(err);
    return run;
}
