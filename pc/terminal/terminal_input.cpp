// Standard input read into the keyboard queue.
#include "pc/terminal/terminal_input.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <poll.h>
#include <unistd.h>

#include "pc/keys/key_codes.h"
#include "pc/keys/key_hooks.h"
#include "pc/keys/keyboard.h"
#include "pc/terminal/terminal.h"

namespace pc {

namespace {

constexpr int PENDING_SIZE = 64;

struct TerminalInput {
    bool started, is_terminal, ended;
    uint8_t pending[PENDING_SIZE]; // bytes read from standard input, not yet keys
    int pending_count;
};

TerminalInput input;

void drop_pending(int n) {
    std::memmove(input.pending, input.pending + n, static_cast<size_t>(input.pending_count - n));
    input.pending_count -= n;
}

// Turns pending bytes into keys while the queue has room. Returns false when
// the bytes begin an escape sequence that may still be completed.
bool decode_pending(bool final) {
    while (input.pending_count > 0 && !key_queue_full()) {
        uint16_t w = 0;
        int n = 1;
        if (input.is_terminal) {
            bool more = !final && !input.ended;
            n = terminal_decode_key(input.pending, input.pending_count, more, &w);
            if (n == 0) return false;
        } else {
            uint8_t c = input.pending[0];
            w = c >= 0x80 ? c : key_word_for_char(c);
        }
        drop_pending(n);
        if (w != 0) key_push(w);
    }
    return true;
}

// A terminal is read in raw mode; one that this program may not use (it
// runs in the background) delivers nothing.
void start_input() {
    input.started = true;
    if (!terminal_is_tty()) return;
    input.is_terminal = terminal_enter_raw();
    if (!input.is_terminal && !terminal_in_foreground()) input.ended = true;
}

// Waits up to timeout_ms for standard input and reads what is there.
// Returns true when bytes arrived.
bool read_input(int timeout_ms) {
    pollfd p = {STDIN_FILENO, POLLIN, 0};
    int r = poll(&p, 1, timeout_ms);
    if (r < 0 && errno == EINTR) return false;
    if (r == 0) return false;
    if (r < 0 || (p.revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) == 0) {
        input.ended = true;
        return false;
    }
    ssize_t n = read(STDIN_FILENO, input.pending + input.pending_count,
                     static_cast<size_t>(PENDING_SIZE - input.pending_count));
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return false;
    if (n <= 0) {
        input.ended = true;
        return false;
    }
    input.pending_count += static_cast<int>(n);
    return true;
}

} // namespace

void terminal_input_reset() {
    input = TerminalInput{};
}

bool terminal_input_live() {
    return !input.ended || input.pending_count > 0;
}

void terminal_input_read(int timeout_ms) {
    if (!input.started) start_input();
    if (!decode_pending(false)) {
        // An Esc with nothing after it yet: give the rest of a sequence a moment.
        if (!read_input(TERMINAL_ESC_DELAY_MS)) decode_pending(true);
        decode_pending(false);
        return;
    }
    if (input.ended || key_queue_full() || input.pending_count == PENDING_SIZE) return;
    if (read_input(timeout_ms)) decode_pending(false);
}

} // namespace pc
