// Raw mode of the terminal on standard input, put back exactly once.
#include "pc/terminal/terminal.h"

#include <atomic>
#include <cstring>
#include <termios.h>
#include <unistd.h>

#include "pc/base/exit.h"

namespace pc {

namespace {

struct TerminalState {
    termios saved;
    bool have_saved;
    bool raw;
    char restore_text[256];
    std::atomic<bool> restored;
};

TerminalState terminal = {};

void restore_step() {
    terminal_restore();
}

} // namespace

bool terminal_is_tty() {
    return isatty(STDIN_FILENO) == 1;
}

// A program in the background would be stopped by setting the modes or
// reading the terminal.
bool terminal_in_foreground() {
    return tcgetpgrp(STDIN_FILENO) == getpgrp();
}

bool terminal_enter_raw() {
    // The single restore is spent by now, so nothing would put the modes back if raw mode were
    // entered again.
    if (terminal.restored.load()) return false;
    if (terminal.raw) return true;
    if (!terminal_is_tty() || !terminal_in_foreground()) return false;
    // A retry after a failed tcsetattr keeps the first saved modes and does not register the exit
    // step again.
    if (!terminal.have_saved) {
        if (tcgetattr(STDIN_FILENO, &terminal.saved) != 0) return false;
        terminal.have_saved = true;
        pc_at_exit_machine(restore_step);
    }
    termios raw = terminal.saved;
    raw.c_iflag &=
        ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag |= CS8;
    // A read waits for at least one byte and has no timer of its own; time limits come from poll
    // in the input reader.
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    if (tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw) != 0) return false;
    terminal.raw = true;
    return true;
}

void terminal_reset() {
    // Must come before the fields are cleared, as the restore needs the saved modes and text. It
    // also sets restored, which is therefore cleared last.
    if (terminal_in_raw_mode()) terminal_restore();
    terminal.saved = termios{};
    terminal.have_saved = false;
    terminal.raw = false;
    terminal.restore_text[0] = '\0';
    terminal.restored.store(false);
}

bool terminal_in_raw_mode() {
    return terminal.raw && !terminal.restored.load();
}

// Only write and tcsetattr, both safe in a signal handler.
void terminal_restore() {
    // The exchange lets one caller through, even if a signal arrives midway. Testing have_saved
    // first keeps an early call from using up the restore.
    if (!terminal.have_saved || terminal.restored.exchange(true)) return;
    size_t left = std::strlen(terminal.restore_text);
    const char* p = terminal.restore_text;
    while (left > 0) {
        ssize_t n = write(STDOUT_FILENO, p, left);
        if (n <= 0) break;
        p += n;
        left -= static_cast<size_t>(n);
    }
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &terminal.saved);
    terminal.raw = false;
}

void terminal_set_restore_text(const char* text) {
    // The last byte stays zero, so strlen in a signal handler stops inside the buffer; a 300-byte
    // text keeps its first 255.
    char copy[sizeof terminal.restore_text] = {};
    if (text) std::strncpy(copy, text, sizeof copy - 1);
    std::memcpy(terminal.restore_text, copy, sizeof copy);
}

} // namespace pc
