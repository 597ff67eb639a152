// Runs the scrnps program on a picture with the screen written as a PNG and
// collects its exit status, its error stream and the last screen.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pc/png_screen.h"

extern char** environ;

namespace run_scrnps {

struct Result {
    int status = -1;    // exit status, -1 when it did not exit normally
    std::string errors; // everything written to the error stream
    bool has_screen = false;
    pc::ScreenImage screen;

    int pixel(int x, int y) const {
        return screen.pixels[static_cast<size_t>(y) * screen.width + x];
    }
    // How many pixels of the rectangle have the colour number.
    int count(int x0, int y0, int width, int height, int colour) const {
        int n = 0;
        for (int y = y0; y < y0 + height; ++y)
            for (int x = x0; x < x0 + width; ++x) n += pixel(x, y) == colour;
        return n;
    }
};

// A private directory for one run, removed with its files afterwards.
struct RunDirectory {
    std::string path;
    RunDirectory() {
        char name[] = "/tmp/scrnps-run-XXXXXX";
        if (!::mkdtemp(name)) std::abort();
        path = name;
    }
    ~RunDirectory() {
        for (const char* f : {"/picture.ps", "/screen.png", "/errors.txt"})
            ::unlink((path + f).c_str());
        ::rmdir(path.c_str());
    }
};

// Runs scrnps with the arguments, then the picture file holding `picture`;
// `settings` are extra NAME=VALUE machine settings. A key is always waiting.
inline Result run(const std::vector<std::string>& arguments, const std::string& picture = "",
                  const std::vector<std::string>& settings = {}) {
    RunDirectory dir;
    std::string picture_path = dir.path + "/picture.ps", png = dir.path + "/screen.png",
                errors = dir.path + "/errors.txt";
    std::ofstream(picture_path) << picture;

    std::string program = std::string(BIN_DIR) + "/scrnps";
    std::vector<std::string> args = {program};
    args.insert(args.end(), arguments.begin(), arguments.end());
    args.push_back(picture_path);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "DOSPC_", 6) != 0) env.push_back(*e);
    env.push_back("DOSPC_SCREEN=png:" + png);
    env.push_back("DOSPC_KEYS=x");
    env.insert(env.end(), settings.begin(), settings.end());

    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_EXCL,
                                     0600);
    Result result;
    pid_t pid;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
        int wstatus = 0;
        if (::waitpid(pid, &wstatus, 0) == pid && WIFEXITED(wstatus))
            result.status = WEXITSTATUS(wstatus);
    }
    posix_spawn_file_actions_destroy(&actions);
    std::stringstream text;
    text << std::ifstream(errors).rdbuf();
    // The error stream is a DOS text stream: line ends arrive as CR LF.
    result.errors = text.str();
    for (size_t at; (at = result.errors.find("\r\n")) != std::string::npos;) result.errors.erase(at, 1);
    result.has_screen = pc::png_read_screen(png.c_str(), result.screen);
    return result;
}

} // namespace run_scrnps
