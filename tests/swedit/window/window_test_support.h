// Shared pieces of the window library tests: a fresh text screen, keys
// queued from a script, the screen read back, and standard output caught in
// a file (where the beeps go).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "pc/dos/dos_stream.h"
#include "pc/keys/key_script.h"
#include "pc/keys/keyboard.h"
#include "pc/text/text_page.h"
#include "swedit/window/keys.h"
#include "swedit/window/screen.h"

namespace window_test {

// The screen is never shown while the tests run, whatever the terminal, and
// keys come only from the queue: an empty key script keeps the keyboard off
// the test's standard input.
inline void start(int columns = 80) {
    static bool once = [] {
        setenv("DOSPC_TEXT", "none", 1);
        setenv("DOSPC_KEYS", "", 1);
        return true;
    }();
    (void)once;
    pc::text_page_reset(columns);
    while (pc::bios_key_ready(nullptr)) pc::bios_read_key();
    window_library_reset();
}

// Queues the keys of a script (at most the BIOS queue's 15). Keys must never
// run out in a test: the keyboard would end the test program.
inline void queue_keys(const char* script) {
    std::vector<uint16_t> words;
    std::string bad;
    ASSERT_TRUE(pc::key_script_parse(script, words, bad)) << bad;
    ASSERT_LE(words.size(), 15u) << "more keys than the queue holds";
    // Ins toggles the insert state as it is queued, not as it is read.
    for (uint16_t w : words) pc::key_push(w);
}

inline int keys_left() {
    int n = 0;
    std::vector<uint16_t> kept;
    uint16_t w = 0;
    while (pc::bios_key_ready(&w)) {
        kept.push_back(pc::bios_read_key());
        ++n;
    }
    for (uint16_t k : kept) pc::key_push(k);
    return n;
}

inline void set_insert(bool on) {
    if ((kb_insert() == 1) == on) return;
    pc::key_push(pc::KEY_INS); // toggles the state; the key itself is taken back
    pc::bios_read_key();
}

inline std::string row_text(int row, int from = 0, int count = 80) {
    std::string text;
    for (int c = from; c < from + count && c < pc::text_page.columns; ++c)
        text += static_cast<char>(pc::text_page.cells[row][c].ch);
    return text;
}

inline int attr_at(int row, int col) {
    return pc::text_page.cells[row][col].attr;
}

inline int char_at(int row, int col) {
    return pc::text_page.cells[row][col].ch;
}

inline int cursor_row() {
    return pc::text_page.row;
}
inline int cursor_col() {
    return pc::text_page.col;
}

// Fills the screen with a pattern that differs in every cell.
inline void pattern_screen() {
    for (int r = 0; r < pc::TEXT_ROWS; ++r)
        for (int c = 0; c < pc::text_page.columns; ++c)
            pc::text_page.cells[r][c] = {static_cast<uint8_t>('!' + (r * 7 + c) % 90),
                                         static_cast<uint8_t>((r * 13 + c * 3) % 256)};
}

// Standard output of the program while the object lives goes to a file.
class StdoutCapture {
  public:
    StdoutCapture() {
        pc::dos_fflush(nullptr);
        char name[] = "/tmp/window_test_XXXXXX";
        file_ = mkstemp(name);
        unlink(name);
        saved_ = dup(1);
        dup2(file_, 1);
    }
    ~StdoutCapture() {
        restore();
        close(file_);
    }
    // What was written so far; standard output is back to the terminal.
    std::string text() {
        restore();
        std::string s;
        char buf[4096];
        lseek(file_, 0, SEEK_SET);
        for (ssize_t n; (n = read(file_, buf, sizeof buf)) > 0;)
            s.append(buf, static_cast<size_t>(n));
        return s;
    }
    int beeps() {
        int n = 0;
        for (char c : text()) n += c == '\a';
        return n;
    }

  private:
    void restore() {
        if (saved_ < 0) return;
        pc::dos_fflush(nullptr);
        dup2(saved_, 1);
        close(saved_);
        saved_ = -1;
    }
    int file_ = -1;
    int saved_ = -1;
};

} // namespace window_test
