// The keyboard queue and its sources. The scripted keys, when set, are the
// only source and are typed one at a time as the queue runs empty; otherwise
// the window (through key_push) and standard input feed it. Standard input is
// read only while the queue has room, so no typed-ahead or piped key is lost.
#include "pc/keys/keyboard.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "pc/base/end_signals.h"
#include "pc/base/settings.h"
#include "pc/display/present.h"
#include "pc/keys/breaks.h"
#include "pc/keys/key_codes.h"
#include "pc/keys/key_script.h"
#include "pc/machine.h"
#include "pc/terminal/terminal.h"
#include "pc/terminal/terminal_view.h"

namespace pc {

namespace {

constexpr int QUEUE_SIZE = 15;
constexpr int PENDING_SIZE = 64;
constexpr int WINDOW_SLICE_MS = 10;
constexpr int SIGNAL_SLICE_MS = 100;

struct Keyboard {
    uint16_t queue[QUEUE_SIZE];
    int head, count;
    uint8_t shift_flags;
    bool settings_read;
    bool scripted;
    std::vector<uint16_t> script;
    size_t script_next;
    bool input_started, input_is_terminal, input_ended;
    uint8_t pending[PENDING_SIZE]; // bytes read from standard input, not yet keys
    int pending_count;
    bool esc_given;
};

Keyboard keyboard;

void ensure_settings() {
    if (!keyboard.settings_read) keyboard_settings_check();
}

bool queue_full() {
    return keyboard.count == QUEUE_SIZE;
}

uint16_t queue_pop() {
    uint16_t w = keyboard.queue[keyboard.head];
    keyboard.head = (keyboard.head + 1) % QUEUE_SIZE;
    --keyboard.count;
    return w;
}

bool sources_live() {
    if (keyboard.scripted) return keyboard.script_next < keyboard.script.size();
    return screen_window_open() || !keyboard.input_ended || keyboard.pending_count > 0;
}

void drop_pending(int n) {
    std::memmove(keyboard.pending, keyboard.pending + n,
                 static_cast<size_t>(keyboard.pending_count - n));
    keyboard.pending_count -= n;
}

// Turns pending bytes into keys while the queue has room. Returns false when
// the bytes begin an escape sequence that may still be completed.
bool decode_pending(bool final) {
    while (keyboard.pending_count > 0 && !queue_full()) {
        uint16_t w = 0;
        int n = 1;
        if (keyboard.input_is_terminal) {
            bool more = !final && !keyboard.input_ended;
            n = terminal_decode_key(keyboard.pending, keyboard.pending_count, more, &w);
            if (n == 0) return false;
        } else {
            uint8_t c = keyboard.pending[0];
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
    keyboard.input_started = true;
    if (!terminal_is_tty()) return;
    keyboard.input_is_terminal = terminal_enter_raw();
    if (!keyboard.input_is_terminal && !terminal_in_foreground()) keyboard.input_ended = true;
}

// Waits up to timeout_ms for standard input and reads what is there.
// Returns true when bytes arrived.
bool read_input(int timeout_ms) {
    pollfd p = {STDIN_FILENO, POLLIN, 0};
    int r = poll(&p, 1, timeout_ms);
    if (r < 0 && errno == EINTR) return false;
    if (r == 0) return false;
    if (r < 0 || (p.revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) == 0) {
        keyboard.input_ended = true;
        return false;
    }
    ssize_t n = read(STDIN_FILENO, keyboard.pending + keyboard.pending_count,
                     static_cast<size_t>(PENDING_SIZE - keyboard.pending_count));
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return false;
    if (n <= 0) {
        keyboard.input_ended = true;
        return false;
    }
    keyboard.pending_count += static_cast<int>(n);
    return true;
}

void pump_input(int timeout_ms) {
    if (!keyboard.input_started) start_input();
    if (!decode_pending(false)) {
        // An Esc with nothing after it yet: give the rest of a sequence a moment.
        if (!read_input(TERMINAL_ESC_DELAY_MS)) decode_pending(true);
        decode_pending(false);
        return;
    }
    if (keyboard.input_ended || queue_full() || keyboard.pending_count == PENDING_SIZE) return;
    if (read_input(timeout_ms)) decode_pending(false);
}

// Serves the sources for up to timeout_ms (negative: until a key or the end).
void pump(int timeout_ms) {
    end_signal_take();
    if (keyboard.scripted) {
        if (keyboard.count == 0 && keyboard.script_next < keyboard.script.size())
            key_push(keyboard.script[keyboard.script_next++]);
        return;
    }
    // Waits are cut into slices so that a window is served and a signal that
    // came just before the wait still ends the program.
    int longest = screen_window_open() ? WINDOW_SLICE_MS : SIGNAL_SLICE_MS;
    int slice = timeout_ms < 0 || timeout_ms > longest ? longest : timeout_ms;
    screen_present_poll(0);
    if (!keyboard.input_ended || keyboard.pending_count > 0)
        pump_input(slice);
    else if (slice != 0)
        poll(nullptr, 0, slice);
}

} // namespace

void keyboard_settings_check() {
    keyboard.settings_read = true;
    const char* text = setting("DOSPC_KEYS");
    if (!text) return;
    std::string bad;
    if (!key_script_parse(text, keyboard.script, bad))
        setting_error("DOSPC_KEYS", bad.c_str(),
                      "characters and key names such as <Enter> or <Ctrl-Home>");
    keyboard.scripted = true;
}

void key_push(uint16_t word) {
    if (!key_arrives(word)) return;
    if (word == KEY_INS) keyboard.shift_flags ^= SHIFT_FLAG_INSERT;
    if (queue_full()) return;
    keyboard.queue[(keyboard.head + keyboard.count) % QUEUE_SIZE] = word;
    ++keyboard.count;
}

bool key_wait(int timeout_ms) {
    ensure_settings();
    using clock = std::chrono::steady_clock;
    auto end = clock::now() + std::chrono::milliseconds(timeout_ms < 0 ? 0 : timeout_ms);
    for (;;) {
        pump(0);
        if (keyboard.count > 0 || !sources_live()) return true;
        int left = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(end - clock::now()).count());
        if (timeout_ms >= 0 && left <= 0) return false;
        pump(timeout_ms < 0 ? -1 : left);
        if (keyboard.count > 0) return true;
    }
}

uint16_t bios_read_key() {
    ensure_settings();
    screen_present_wait();
    text_bios_key_wait();
    for (;;) {
        if (keyboard.count > 0) return queue_pop();
        if (!sources_live()) {
            if (!keyboard.esc_given) {
                keyboard.esc_given = true;
                return KEY_ESC;
            }
            text_view_message("keyboard input ended\n");
            pc_exit(3);
        }
        pump(-1);
    }
}

bool bios_key_ready(uint16_t* word) {
    ensure_settings();
    pump(0);
    if (keyboard.count == 0) return false;
    if (word) *word = keyboard.queue[keyboard.head];
    return true;
}

uint8_t bios_shift_flags() {
    ensure_settings();
    return keyboard.shift_flags;
}

} // namespace pc
