// The window: the visible page shown by the window program (pcwindow), a
// process of its own beside the program, which gets the screens and sends
// back the keys typed in the window over a socket.
#include "pc/display/window.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "pc/display/window_protocol.h"
#include "pc/keys/keyboard.h"
#include "pc/video/graphics.h"

extern char** environ;

namespace pc {

bool window_built_in() {
#ifdef PC_HAVE_SDL2
    return true;
#else
    return false;
#endif
}

bool window_display_available() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return window_built_in() && ((x && *x) || (wayland && *wayland));
}

#ifdef PC_HAVE_SDL2

namespace {

constexpr auto REDRAW_INTERVAL = std::chrono::milliseconds(30);
// Long enough for a slow display to open a window or take a picture, short
// enough that a run does not seem to hang when the window program is stuck.
constexpr int ANSWER_TIMEOUT_MS = 10000;
// How long the window program has to end once told to.
constexpr int END_TIMEOUT_MS = 1000;

struct Window {
    pid_t program = 0; // the window program, 0 when no window is open
    int socket = -1;
    uint64_t drawn_generation = 0;
    std::chrono::steady_clock::time_point last_draw;
    ScreenImage image;
    WindowReport report{};
    size_t report_bytes = 0; // of report, read so far
};

Window win;

// The window program of this build: beside the running program; empty when
// the running program's own file cannot be found (a program of that name
// elsewhere is never run in its place).
std::string window_program_path() {
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self);
    if (n <= 0 || static_cast<size_t>(n) >= sizeof self) return "";
    std::string path(self, static_cast<size_t>(n));
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return "";
    return path.substr(0, slash + 1) + WINDOW_PROGRAM_NAME;
}

// Sends the page in win.image, taken at `generation`; false when the window
// program is gone.
bool send_image(uint64_t generation) {
    win.drawn_generation = generation;
    win.last_draw = std::chrono::steady_clock::now();
    const ScreenImage& im = win.image;
    WindowScreenRecord r{};
    r.width = im.width;
    r.height = im.height;
    r.colours = im.colours;
    std::memcpy(r.palette_rgb, im.palette_rgb.data(),
                std::min(im.palette_rgb.size(), sizeof r.palette_rgb));
    return window_send(win.socket, &r, sizeof r, ANSWER_TIMEOUT_MS) &&
           window_send(win.socket, im.pixels.data(), im.pixels.size(), ANSWER_TIMEOUT_MS);
}

// Sends the visible page as it is now (nothing outside graphics mode).
bool send_screen() {
    uint64_t generation = screen_generation();
    return !visible_page(win.image) || send_image(generation);
}

// The window program told to end (by the end of its socket) and waited for;
// one that does not end in END_TIMEOUT_MS is killed.
void end_window_program() {
    if (win.socket >= 0) close(win.socket);
    win.socket = -1;
    if (win.program > 0) {
        int status;
        bool ended = false;
        for (int waited = 0; !ended && waited < END_TIMEOUT_MS; waited += 10) {
            ended = waitpid(win.program, &status, WNOHANG) == win.program;
            if (!ended) usleep(10000);
        }
        if (!ended) {
            kill(win.program, SIGKILL);
            while (waitpid(win.program, &status, 0) < 0 && errno == EINTR) {
            }
        }
    }
    win.program = 0;
    win.report_bytes = 0;
}

// Starts the window program on a socket of its own; its standard input is
// /dev/null, so that it never reads what the keyboard reads.
bool start_window_program(std::string& error) {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        error = std::strerror(errno);
        return false;
    }
    // A socket already at the window program's number would keep its
    // close-on-exec flag through the renumbering.
    if (ends[1] == WINDOW_PROGRAM_FD) {
        int moved = fcntl(ends[1], F_DUPFD_CLOEXEC, WINDOW_PROGRAM_FD + 1);
        int reason = errno;
        close(ends[1]);
        ends[1] = moved;
        if (moved < 0) {
            close(ends[0]);
            error = std::strerror(reason);
            return false;
        }
    }
    std::string path = window_program_path();
    if (path.empty()) {
        close(ends[0]);
        close(ends[1]);
        error = "cannot find the window program beside this one";
        return false;
    }
    // The socket first: it may be the closed standard input's number.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], WINDOW_PROGRAM_FD);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    char* argv[] = {path.data(), nullptr};
    pid_t pid = 0;
    int failed = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    if (failed != 0) {
        close(ends[0]);
        error = "cannot start " + path + ": " + std::strerror(failed);
        return false;
    }
    win.program = pid;
    win.socket = ends[0];
    return true;
}

// The window program's answer to the first screen.
bool window_opened(std::string& error) {
    WindowReport r{};
    if (!window_receive(win.socket, &r, sizeof r, ANSWER_TIMEOUT_MS)) {
        error = "the window did not open";
        return false;
    }
    if (r.kind == WINDOW_OPENED) return true;
    std::string reason(r.kind == WINDOW_FAILED ? r.value : 0, '\0');
    if (reason.empty() || !window_receive(win.socket, reason.data(), reason.size(), ANSWER_TIMEOUT_MS))
        reason = "the window did not open";
    error = reason;
    return false;
}

// The window's reports that have arrived; false when it was closed or its
// program ended (both count as Esc).
bool take_reports() {
    for (;;) {
        auto* p = reinterpret_cast<uint8_t*>(&win.report);
        ssize_t n = recv(win.socket, p + win.report_bytes, sizeof win.report - win.report_bytes,
                         MSG_DONTWAIT);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
        if (n <= 0) return false;
        win.report_bytes += static_cast<size_t>(n);
        if (win.report_bytes < sizeof win.report) continue;
        win.report_bytes = 0;
        if (win.report.kind == WINDOW_CLOSED) return false;
        if (win.report.kind == WINDOW_KEY) key_push(win.report.value);
    }
}

} // namespace

bool window_open(std::string& error) {
    if (win.program) return true;
    uint64_t generation = screen_generation();
    if (!visible_page(win.image)) {
        error = "no picture to show";
        return false;
    }
    if (!start_window_program(error)) return false;
    bool sent = send_image(generation);
    if (!sent) error = "the window program ended";
    if (!sent || !window_opened(error)) {
        end_window_program();
        return false;
    }
    return true;
}

void window_close() {
    end_window_program();
}

bool window_is_open() {
    return win.program != 0;
}

void window_reset() {
    window_close();
    win = Window{};
}

void window_serve(bool redraw_now) {
    if (!win.program) return;
    bool open = take_reports();
    if (open) {
        bool changed = screen_generation() != win.drawn_generation;
        bool due = std::chrono::steady_clock::now() - win.last_draw >= REDRAW_INTERVAL;
        if (changed && (due || redraw_now)) open = send_screen();
    }
    if (!open) {
        // Closing the window is answered as Esc.
        key_push(KEY_ESC);
        window_close();
    }
}

#else

bool window_open(std::string& error) {
    error = "this build has no window";
    return false;
}
void window_close() {}
void window_reset() {}
bool window_is_open() {
    return false;
}
void window_serve(bool) {}

#endif

} // namespace pc
