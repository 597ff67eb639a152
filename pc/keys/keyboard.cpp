// The keyboard queue and its sources. The scripted keys, when set, are the
// only source and are typed one at a time as the queue runs empty; otherwise
// the window and standard input (both through key_push, served by the hooks
// in key_hooks.h) feed it.
#include "pc/keys/keyboard.h"

#include <chrono>
#include <cstdio>
#include <poll.h>
#include <string>
#include <vector>

#include "pc/base/end_signals.h"
#include "pc/base/exit.h"
#include "pc/base/settings.h"
#include "pc/keys/breaks.h"
#include "pc/keys/key_hooks.h"
#include "pc/keys/key_script.h"

namespace pc {

namespace {

constexpr int QUEUE_SIZE = 15;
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
    bool esc_given;
};

Keyboard keyboard;

void ensure_settings() {
    if (!keyboard.settings_read) keyboard_settings_check();
}

uint16_t queue_pop() {
    uint16_t w = keyboard.queue[keyboard.head];
    keyboard.head = (keyboard.head + 1) % QUEUE_SIZE;
    --keyboard.count;
    return w;
}

bool window_open() {
    return key_hooks.window_open && key_hooks.window_open();
}

bool input_live() {
    return key_hooks.input_live && key_hooks.input_live();
}

bool sources_live() {
    if (keyboard.scripted) return keyboard.script_next < keyboard.script.size();
    return window_open() || input_live();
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
    int longest = window_open() ? WINDOW_SLICE_MS : SIGNAL_SLICE_MS;
    int slice = timeout_ms < 0 || timeout_ms > longest ? longest : timeout_ms;
    if (key_hooks.window_serve) key_hooks.window_serve();
    if (input_live() && key_hooks.input_read)
        key_hooks.input_read(slice);
    else if (slice != 0)
        poll(nullptr, 0, slice);
}

} // namespace

KeyHooks key_hooks;

void keyboard_reset() {
    keyboard = Keyboard{};
}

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

bool key_queue_full() {
    return keyboard.count == QUEUE_SIZE;
}

void key_push(uint16_t word) {
    if (!key_arrives(word)) return;
    if (word == KEY_INS) keyboard.shift_flags ^= SHIFT_FLAG_INSERT;
    if (key_queue_full()) return;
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
    if (key_hooks.picture_wait) key_hooks.picture_wait();
    if (key_hooks.bios_wait) key_hooks.bios_wait();
    for (;;) {
        if (keyboard.count > 0) return queue_pop();
        if (!sources_live()) {
            if (!keyboard.esc_given) {
                keyboard.esc_given = true;
                return KEY_ESC;
            }
            if (key_hooks.message) {
                key_hooks.message("keyboard input ended\n");
            } else {
                std::fputs("keyboard input ended\n", stderr);
            }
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
