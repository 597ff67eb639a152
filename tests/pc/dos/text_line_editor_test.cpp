// The DOS line editor, DOS key reads and breaks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/dos/dos_keys.h"
#include "pc/keys/breaks.h"
#include "pc/keys/keyboard.h"
#include "pc/machine.h"
#include "pc/text/text_page.h"

using namespace pc;

namespace {

// Tests the line editor by itself, then DOS key and line input together with break handling. Keys
// are 16-bit words with the scan code in the high byte and the character in the low byte. The
// editor test feeds them in directly and compares buffer, screen and sound count; the input tests
// queue them first and then call the reading functions. The screen page, key queue and break
// handler are shared state, so they are reset around the tests.
constexpr uint16_t BS = 0x0E08, LEFT = 0x4B00, ESC = 0x011B, ENTER = 0x1C0D, TAB = 0x0F09,
                   UP = 0x4800, F1 = 0x3B00, CTRL_A = 0x1E01, TYPED_E0 = 0x00E0, GREY_UP = 0x48E0;

std::vector<uint16_t> keys(std::initializer_list<uint16_t> words) {
    return words;
}
uint16_t ch(char c) {
    // The same scan code serves every character. The cast to an unsigned byte keeps a character
    // above 7Fh from spilling sign bits into the high byte.
    return static_cast<uint16_t>(0x1000 | static_cast<uint8_t>(c));
}
std::vector<uint16_t> text_keys(const char* text) {
    std::vector<uint16_t> words;
    for (; *text; ++text) words.push_back(ch(*text));
    return words;
}
// Lets a key script be written as a sum of typed text and special keys.
std::vector<uint16_t> operator+(std::vector<uint16_t> a, const std::vector<uint16_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::string row_text(int row, int from, int count) {
    std::string text;
    for (int c = from; c < from + count; ++c) text += static_cast<char>(text_page.cells[row][c].ch);
    return text;
}

} // namespace

TEST(LineEditor, EditingRules) {
    struct Case {
        const char* name;
        // The capacity includes the closing carriage return: with 4, abc fits, and d and e each
        // sound.
        int capacity, start_col;
        // A low byte of E0h is a character when the scan code is 0, but marks an extended key such
        // as 48E0h when it is not.
        std::vector<uint16_t> typed; // Enter is added
        std::string line;            // what the buffer holds
        // With a at column 0 a tab moves to column 8, so seven blanks come before the b. Esc
        // leaves the old text with a backslash and goes on one row down at the start column, here
        // 2.
        const char* row0;            // the screen from column 0
        const char* row1;
        int sounds;
    } cases[] = {
        {"plain line", 10, 0, text_keys("abc"), "abc", "abc   ", "      ", 0},
        {"beyond capacity - 1 sounds", 4, 0, text_keys("abcde"), "abc", "abc   ", "      ", 2},
        {"capacity 1 takes only Enter", 1, 0, text_keys("ab"), "", "      ", "      ", 2},
        {"backspace erases", 10, 0, text_keys("abc") + keys({BS, BS}) + text_keys("x"), "ax",
         "ax    ", "      ", 0},
        {"left erases", 10, 0, text_keys("ab") + keys({LEFT}) + text_keys("c"), "ac", "ac    ",
         "      ", 0},
        {"backspace at the start does nothing", 10, 0, keys({BS}) + text_keys("a"), "a", "a     ",
         "      ", 0},
        {"esc restarts under the start", 10, 2, text_keys("ab") + keys({ESC}) + text_keys("cd"),
         "cd", "  ab\\ ", "  cd  ", 0},
        {"tab to the next multiple of 8", 12, 0, text_keys("a") + keys({TAB}) + text_keys("b"),
         "a\tb", "a       b", "      ", 0},
        {"backspace erases a whole tab", 12, 0, text_keys("a") + keys({TAB, BS}) + text_keys("b"),
         "ab", "ab       ", "      ", 0},
        {"control characters echo as ^X", 10, 0, keys({CTRL_A}), "\x01", "^A    ", "      ", 0},
        {"backspace erases both cells of ^X", 10, 0, keys({CTRL_A, BS}) + text_keys("z"), "z",
         "z     ", "      ", 0},
        {"extended keys are ignored", 10, 0, keys({UP, F1, GREY_UP}) + text_keys("a"), "a",
         "a     ", "      ", 0},
        {"a typed E0h is a character", 10, 0, keys({TYPED_E0}), "\xE0", "\xE0     ", "      ", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows, cursor and sounds are compared as absolute values, so every case needs a fresh
        // page.
        text_page_reset(80);
        text_set_cursor(0, c.start_col);
        // Byte 0 holds the capacity, byte 1 receives the length, and the text starts at byte 2.
        uint8_t buffer[2 + 256] = {static_cast<uint8_t>(c.capacity)};
        LineEditor editor;
        line_editor_start(editor, buffer);
        for (uint16_t word : c.typed) line_editor_key(editor, word);
        EXPECT_FALSE(editor.done);
        line_editor_key(editor, ENTER);
        ASSERT_TRUE(editor.done);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer + 2), buffer[1]), c.line);
        // The carriage return is stored after the text but not counted in the length.
        EXPECT_EQ(buffer[2 + buffer[1]], '\r');
        EXPECT_EQ(row_text(0, 0, static_cast<int>(strlen(c.row0))), c.row0);
        EXPECT_EQ(row_text(1, 0, static_cast<int>(strlen(c.row1))), c.row1);
        EXPECT_EQ(text_page.sounds, static_cast<uint32_t>(c.sounds));
        EXPECT_EQ(text_page.col, 0) << "Enter echoes CR only";
    }
}

// Kept outside the fixture because the break handler is a plain function without arguments; SetUp
// sets it back to 0.
static int handler_calls = 0;
static void count_break() {
    ++handler_calls;
}

class DosInput : public ::testing::Test {
  protected:
    void SetUp() override {
        pc_reset();
        text_page_reset(80);
        handler_calls = 0;
    }
    void TearDown() override { pc_reset(); }
    // Queues the keys ahead of time, so the reading calls find them waiting.
    void type(const std::vector<uint16_t>& words) {
        for (uint16_t w : words) key_push(w);
    }
};

TEST_F(DosInput, BreakAtLineInputCallsTheHandlerAndReadsAgain) {
    set_break_handler(count_break);
    // The break throws away the a already typed, shows ^C and starts the line again on the next
    // row, so only b is returned.
    type(text_keys("a") + keys({KEY_CTRL_C}) + text_keys("b") + keys({ENTER}));
    uint8_t buffer[2 + 10] = {10};
    dos_line_input(buffer);
    EXPECT_EQ(handler_calls, 1);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer + 2), buffer[1]), "b");
    EXPECT_EQ(row_text(0, 0, 4), "a^C ");
    EXPECT_EQ(row_text(1, 0, 2), "b ");
}

TEST_F(DosInput, CtrlBreakReadFromTheBiosBreaksAtTheNextLineInput) {
    set_break_handler(count_break);
    type(keys({KEY_CTRL_BREAK}) + text_keys("y") + keys({ENTER}));
    // The BIOS read calls no handler, but the break stays pending until DOS input next checks for
    // it.
    EXPECT_EQ(bios_read_key(), KEY_CTRL_BREAK) << "a BIOS read takes it as a plain key";
    EXPECT_EQ(handler_calls, 0);
    uint8_t buffer[2 + 10] = {10};
    dos_line_input(buffer);
    EXPECT_EQ(handler_calls, 1) << "noticed before the first key of the line";
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer + 2), buffer[1]), "y");
    EXPECT_EQ(row_text(0, 0, 3), "^C ");
}

TEST_F(DosInput, CapacityZeroReadsNoKey) {
    type(text_keys("z"));
    // The 55h shows that the length byte is really written. With no room even for the carriage
    // return, the call returns at once and the z stays queued.
    uint8_t buffer[2] = {0, 0x55};
    dos_line_input(buffer);
    EXPECT_EQ(buffer[1], 0);
    EXPECT_TRUE(bios_key_ready(nullptr));
}

TEST_F(DosInput, KeyReadsGiveExtendedKeysInTwoParts) {
    set_break_handler(count_break);
    type(keys({F1, KEY_CTRL_BREAK}) + text_keys("x") + keys({KEY_CTRL_C}));
    // F1 is 3B00h: the first read gives 0 and the second the scan code 3Bh. In between, a key must
    // be reported as waiting.
    EXPECT_EQ(dos_read_key(true), 0);
    EXPECT_TRUE(dos_key_waiting());
    EXPECT_EQ(dos_read_key(true), 0x3B);
    EXPECT_EQ(dos_read_key(true), 'x') << "Ctrl-Break broke and the read went on";
    EXPECT_EQ(handler_calls, 1);
    // With true a read acts on breaks; with false Ctrl-C comes back as the plain character 3.
    EXPECT_EQ(dos_read_key(false), 0x03) << "function 07h does not check";
    EXPECT_EQ(handler_calls, 1);
}

TEST_F(DosInput, BreakWithoutHandlerEndsWithStatus130) {
    // Queued before the exit check starts its child process, so the child finds the key there. No
    // handler is installed, so the break ends that process.
    type(keys({KEY_CTRL_C}));
    EXPECT_EXIT(dos_read_key(true), ::testing::ExitedWithCode(130), "");
}
