// The keyboard on a real terminal (a pseudo-terminal here): raw mode,
// escape sequences and a lone Esc, and the terminal put back as it was
// whichever way the program ends.
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/pc/probe_run.h"

namespace {

struct TerminalRun {
    int master = -1, slave = -1, err = -1;
    pid_t pid = -1;
};

void pause_ms(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool in_raw_mode(int fd) {
    termios t = {};
    return tcgetattr(fd, &t) == 0 && !(t.c_lflag & (ICANON | ECHO));
}

// Starts "pcprobe keys" on a new pseudo-terminal (in its foreground or not).
bool spawn_on_terminal(TerminalRun& run, bool foreground) {
    if (openpty(&run.master, &run.slave, nullptr, nullptr, nullptr) != 0) return false;
    run.err = probe_temp_file("");
    std::string program = std::string(BIN_DIR) + "/pcprobe";
    run.pid = fork();
    if (run.pid == 0) {
        setsid();
        ioctl(run.slave, TIOCSCTTY, 0);
        if (!foreground) {
            // The session leader keeps the foreground; its child runs in a
            // process group of its own, in the background.
            pid_t child = fork();
            if (child > 0) {
                int wstatus = 0;
                waitpid(child, &wstatus, 0);
                _exit(WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 127);
            }
            setpgid(0, 0);
        }
        dup2(run.slave, 0);
        dup2(run.slave, 1);
        dup2(run.err, 2);
        unsetenv("DOSPC_KEYS");
        setenv("DOSPC_SCREEN", "none", 1);
        execl(program.c_str(), program.c_str(), "keys", static_cast<char*>(nullptr));
        _exit(127);
    }
    return run.pid > 0;
}

// Starts "pcprobe keys" in the foreground and waits until it is in raw mode.
bool start_on_terminal(TerminalRun& run) {
    if (!spawn_on_terminal(run, true)) return false;
    for (int i = 0; i < 500 && !in_raw_mode(run.slave); ++i) pause_ms(10);
    return in_raw_mode(run.slave);
}

void send(const TerminalRun& run, const char* bytes) {
    ASSERT_EQ(write(run.master, bytes, std::strlen(bytes)),
              static_cast<ssize_t>(std::strlen(bytes)));
}

// Reads the program's output until `lines` lines came (or two seconds passed).
std::string read_lines(const TerminalRun& run, int lines) {
    std::string out;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::count(out.begin(), out.end(), '\n') < lines &&
           std::chrono::steady_clock::now() < end) {
        pollfd p = {run.master, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0) continue;
        char buf[256];
        ssize_t n = read(run.master, buf, sizeof buf);
        if (n <= 0) break;
        for (ssize_t i = 0; i < n; ++i)
            if (buf[i] != '\r') out += buf[i];
    }
    return out;
}

int wait_end(const TerminalRun& run) {
    int wstatus = 0;
    for (int i = 0; i < 300; ++i) {
        if (waitpid(run.pid, &wstatus, WNOHANG) == run.pid)
            return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
        pause_ms(10);
    }
    kill(run.pid, SIGKILL);
    waitpid(run.pid, &wstatus, 0);
    return -1;
}

TEST(TerminalKeyboard, SequencesAndALoneEscFromARealTerminal) {
    TerminalRun run;
    ASSERT_TRUE(start_on_terminal(run));
    send(run, "\x1b[A"
              "q"
              "\x1b[1;5H"
              "\x1bx");
    EXPECT_EQ(read_lines(run, 4), "4800 00\n1071 00\n7700 00\n2d00 00\n");
    // An Esc on its own is Esc once the short delay has passed; what follows
    // later is typed on its own.
    send(run, "\x1b");
    pause_ms(200);
    send(run, "[A");
    EXPECT_EQ(read_lines(run, 3), "011b 00\n1a5b 00\n1e41 00\n");
    // A sequence whose bytes arrive a moment apart is still one key.
    send(run, "\x1b[");
    pause_ms(2);
    send(run, "B");
    EXPECT_EQ(read_lines(run, 1), "5000 00\n");
    send(run, "\x03"); // Ctrl-C arrives as a key and ends pcprobe
    EXPECT_EQ(read_lines(run, 1), "2e03 00\n");
    EXPECT_EQ(wait_end(run), 0);
    EXPECT_FALSE(in_raw_mode(run.slave));
    close(run.master);
    close(run.slave);
    close(run.err);
}

TEST(TerminalKeyboard, PutBackOnEveryWayOut) {
    struct Ending {
        const char* name;
        int signal; // 0: the program ends by itself
        int status;
    } endings[] = {
        {"ctrl_c_key", 0, 0},
        {"sigterm", SIGTERM, 128 + SIGTERM},
        {"sighup", SIGHUP, 128 + SIGHUP},
        {"sigint", SIGINT, 128 + SIGINT},
    };
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.name);
        TerminalRun run;
        ASSERT_TRUE(start_on_terminal(run));
        termios modes = {};
        if (e.signal)
            kill(run.pid, e.signal);
        else
            send(run, "\x03");
        EXPECT_EQ(wait_end(run), e.status);
        ASSERT_EQ(tcgetattr(run.slave, &modes), 0);
        EXPECT_TRUE(modes.c_lflag & ICANON);
        EXPECT_TRUE(modes.c_lflag & ECHO);
        EXPECT_TRUE(modes.c_lflag & ISIG);
        EXPECT_EQ(probe_read_all(run.err), "exit step\n");
        close(run.master);
        close(run.slave);
    }
}

TEST(TerminalKeyboard, AProgramInTheBackgroundLeavesTheTerminalAlone) {
    // It may neither set the modes nor read keys (it would be stopped), so
    // it has no key source: Esc, then the end of input.
    TerminalRun run;
    ASSERT_TRUE(spawn_on_terminal(run, false));
    EXPECT_EQ(wait_end(run), 3);
    EXPECT_FALSE(in_raw_mode(run.slave));
    EXPECT_EQ(read_lines(run, 1), "011b 00\n");
    EXPECT_EQ(probe_read_all(run.err), "keyboard input ended\nexit step\n");
    close(run.master);
    close(run.slave);
}

} // namespace
