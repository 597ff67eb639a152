// The terminal view: when it starts, what it sends and when, and the end.
#include "pc/terminal/terminal_view.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>

#include "pc/base/exit.h"
#include "pc/terminal/terminal.h"
#include "pc/terminal/terminal_render.h"
#include "pc/text/cp437.h"
#include "pc/text/text_dump.h"
#include "pc/text/text_settings.h"

namespace pc {

// Mirrors the shared text page onto the terminal. text_view_tick limits how often changes go out,
// while text_view_flush sends what is outstanding through send_page, which renders the page
// against view.shown and records the version sent. view_start runs at the first flush that finds
// the page no longer fresh, and view_end undoes it and prints the last screen. The state is one
// static TerminalView plus the resized flag set by the signal handler.
constexpr long SEND_INTERVAL_NS = 1000000000L / 30;
// Cursor shown, usual shape and colours, auto-wrap on, main screen back.
constexpr const char* VIEW_RESTORE_TEXT = "\x1b[0m\x1b[?25h\x1b[0 q\x1b[?7h\x1b[?1049l";

// started and ended are cleared only by text_view_reset. When shown.valid is false, the next flush
// sends even if the version has not moved.
struct TerminalView {
    bool started, ended, vanished, small_shown;
    bool raw; // raw mode was entered, so the restore sends VIEW_RESTORE_TEXT
    bool child_running;
    uint64_t sent_version;
    long last_send_ns;
    TerminalShadow shown;
    std::string out;
    std::string messages; // for standard error after the end
};

static TerminalView view;
// A type that a signal handler may write. The handler only sets it; the redraw waits for the next
// flush or poll.
static volatile sig_atomic_t resized = 0;

static long now_ns() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000L + t.tv_nsec;
}

// A terminal that cannot be written any more has gone away: the program ends
// as it would on SIGHUP.
static void send(const std::string& text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0 && !view.vanished) {
        // write may take only part of the text: if 4096 of 5000 bytes go out, p moves on and 904
        // are left for the next round.
        ssize_t n = write(STDOUT_FILENO, p, left);
        if (n > 0) {
            p += n;
            left -= static_cast<size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // A non-blocking terminal is full: wait up to 100 ms for room, then try the write
            // again whatever poll returned.
            pollfd out = {STDOUT_FILENO, POLLOUT, 0};
            poll(&out, 1, 100);
        } else {
            // Set before raise, so that the loop stops if raise returns and view_end leaves the
            // terminal alone.
            view.vanished = true;
            raise(SIGHUP);
        }
    }
}

static void on_resize(int) {
    resized = 1;
}

static bool terminal_fits(int columns) {
    winsize size{};
    // An unknown size counts as fitting, so the page is still drawn.
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return true;
    return size.ws_col >= columns && size.ws_row >= TEXT_ROWS;
}

static void view_end();

static void view_start() {
    view.started = true;
    pc_at_exit_machine(view_end);
    // Registered before the terminal is altered, so the way back is known from the first change
    // on.
    terminal_set_restore_text(VIEW_RESTORE_TEXT);
    view.raw = terminal_enter_raw();
    struct sigaction action = {};
    action.sa_handler = on_resize;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGWINCH, &action, nullptr);
    view.shown.valid = false;
    // Alternate screen, auto-wrap off: a glyph in the last column cannot wrap and scroll the
    // screen.
    send("\x1b[?1049h\x1b[?7l");
}

static void send_page() {
    view.out.clear();
    if (resized) {
        // Cleared before the size is read, so a resize arriving later sets it again and is not
        // lost.
        resized = 0;
        view.shown.valid = false;
    }
    if (!terminal_fits(text_page.columns)) {
        if (!view.small_shown) {
            view.out = "\x1b[0m\x1b[2J\x1b[H\x1b[?25htext screen needs " +
                       std::to_string(text_page.columns) + "x25";
            view.small_shown = true;
            // The message wiped the page, so the whole page must be drawn once it fits again.
            view.shown.valid = false;
        }
    } else {
        view.small_shown = false;
        render_text_page(text_page, view.shown, view.out);
    }
    send(view.out);
    // Recorded even when the page did not fit; the invalid shadow then brings the redraw.
    view.sent_version = text_page.version;
    view.last_send_ns = now_ns();
}

static bool view_active() {
    return text_display() == TEXT_DISPLAY_TERMINAL && !view.ended && !view.vanished &&
           !view.child_running;
}

void text_view_flush() {
    if (!view_active()) return;
    text_ready();
    if (!view.started) {
        if (text_page_is_fresh()) return;
        view_start();
    }
    if (view.sent_version != text_page.version || resized || !view.shown.valid) send_page();
}

void text_view_tick() {
    if (!view_active()) return;
    // 20 ms after a send, 20,000,000 is below 33,333,333 and nothing goes out. No timer is set:
    // the change waits for a later tick or flush.
    if (now_ns() - view.last_send_ns >= SEND_INTERVAL_NS) text_view_flush();
}

void text_key_request(const char* reason) {
    // The flush acts only in terminal mode and the snapshot only in dump mode, so at most one of
    // the two does anything.
    text_view_flush();
    text_dump_snapshot(reason);
}

void text_view_poll() {
    if (resized) text_view_flush();
}

void text_view_message(const char* line) {
    if (view.started && !view.ended) {
        view.messages += line;
        return;
    }
    std::fputs(line, stderr);
    std::fflush(stderr);
}

// A count rather than a flag, so nested brackets stay balanced.
static int dos_reads = 0;

void text_dos_read(bool reading) {
    dos_reads += reading ? 1 : -1;
}

void text_bios_key_wait() {
    if (dos_reads > 0)
        text_view_flush();
    else
        text_key_request("bios-key");
}

void text_view_bell() {
    // view_active is not used here: a bell still sounds while a child runs, when the flush does
    // nothing.
    if (text_display() != TEXT_DISPLAY_TERMINAL || view.ended || view.vanished) return;
    text_view_flush();
    send("\a");
}

void text_view_child_start() {
    text_view_flush();
    if (!view.started || view.ended) return;
    // Leaves out the switch to the main screen, so the child writes on the alternate one.
    send("\x1b[0m\x1b[?25h\x1b[0 q\x1b[?7h");
    view.child_running = true;
}

void text_view_child_end() {
    if (!view.child_running) return;
    view.child_running = false;
    send("\x1b[?7l");
    // The child may have drawn anything, so the shadow no longer describes the screen.
    view.shown.valid = false;
    text_view_flush();
}

void text_view_reset() {
    // Must come before the view is cleared, since view_end still needs its messages and flags.
    if (view.started) view_end();
    view = TerminalView{};
    resized = 0;
    dos_reads = 0;
}

std::string text_plain_rows(const TextPage& page) {
    // With the cursor on row 3, rows 0 to 2 are kept even if blank; text on row 10 raises last to
    // 10. A blank page with the cursor on row 0 leaves last at -1 and gives an empty string.
    int last = page.row - 1;
    for (int row = TEXT_ROWS - 1; row > last; --row) {
        bool blank = true;
        for (int col = 0; col < page.columns && blank; ++col) {
            const uint8_t ch = page.cells[row][col].ch;
            blank = ch == ' ' || ch == 0x00 || ch == 0xFF;
        }
        if (!blank) last = row;
    }
    std::string text;
    for (int row = 0; row <= last; ++row) {
        std::string line;
        for (int col = 0; col < page.columns; ++col) {
            const Utf8Glyph& glyph = cp437_utf8(page.cells[row][col].ch);
            line.append(glyph.bytes, glyph.length);
        }
        // For a line of spaces only, the search gives npos; npos + 1 wraps to 0 and the whole line
        // is erased.
        line.erase(line.find_last_not_of(' ') + 1);
        text += line + "\n";
    }
    return text;
}

// The end: the terminal put back (once, whoever asks first), then the last
// screen as plain text on the main screen.
static void view_end() {
    if (view.ended) return;
    view.ended = true;
    if (!view.vanished) {
        terminal_restore();
        if (!view.raw) send(VIEW_RESTORE_TEXT);
        // Sent after the alternate screen is left, so the text stays on the main screen.
        send(text_plain_rows(text_page));
    }
    std::fputs(view.messages.c_str(), stderr);
    std::fflush(stderr);
}

} // namespace pc
