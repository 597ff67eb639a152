// The terminal key decoder: what terminals send, turned into PC key words.
#include <gtest/gtest.h>

#include <cstring>

#include "pc/terminal/terminal.h"

namespace {

// One key as a terminal sends it and the PC key word it must become. The length is taken with
// strlen, so a row cannot contain a zero byte. A word of 0x0000 means that the bytes are consumed
// but give no key.
struct SequenceCase {
    const char* name;
    const char* bytes;
    uint16_t word;
};

// Each row is one complete key; the decoder must take all of its bytes.
const SequenceCase SEQUENCES[] = {
    {"letter", "a", 0x1E61},
    {"return", "\r", 0x1C0D},
    {"backspace_del_byte", "\x7f", 0x0E08},
    {"tab", "\t", 0x0F09},
    {"ctrl_a", "\x01", 0x1E01},
    {"ctrl_z", "\x1a", 0x2C1A},
    {"up", "\x1b[A", 0x4800},
    {"down", "\x1b[B", 0x5000},
    {"right", "\x1b[C", 0x4D00},
    {"left", "\x1b[D", 0x4B00},
    {"up_application_mode", "\x1bOA", 0x4800},
    {"home_csi_h", "\x1b[H", 0x4700},
    {"end_csi_f", "\x1b[F", 0x4F00},
    {"home_ss3", "\x1bOH", 0x4700},
    {"home_tilde_1", "\x1b[1~", 0x4700},
    {"home_tilde_7", "\x1b[7~", 0x4700},
    {"end_tilde_4", "\x1b[4~", 0x4F00},
    {"end_tilde_8", "\x1b[8~", 0x4F00},
    {"ins", "\x1b[2~", 0x5200},
    {"del", "\x1b[3~", 0x5300},
    {"pgup", "\x1b[5~", 0x4900},
    {"pgdn", "\x1b[6~", 0x5100},
    {"f1_ss3", "\x1bOP", 0x3B00},
    {"f4_ss3", "\x1bOS", 0x3E00},
    {"f1_tilde", "\x1b[11~", 0x3B00},
    {"f5", "\x1b[15~", 0x3F00},
    {"f6", "\x1b[17~", 0x4000},
    {"f10", "\x1b[21~", 0x4400},
    {"f11", "\x1b[23~", 0x8500},
    {"f12", "\x1b[24~", 0x8600},
    {"f1_linux_console", "\x1b[[A", 0x3B00},
    {"f5_linux_console", "\x1b[[E", 0x3F00},
    {"shift_tab", "\x1b[Z", 0x0F00},
    {"ctrl_home", "\x1b[1;5H", 0x7700},
    {"ctrl_end", "\x1b[1;5F", 0x7500},
    {"ctrl_left", "\x1b[1;5D", 0x7300},
    {"ctrl_right", "\x1b[1;5C", 0x7400},
    {"ctrl_pgup", "\x1b[5;5~", 0x8400},
    {"ctrl_pgdn", "\x1b[6;5~", 0x7600},
    {"ctrl_home_rxvt", "\x1b[7^", 0x7700},
    {"ctrl_left_rxvt", "\x1bOd", 0x7300},
    {"shift_f1", "\x1b[1;2P", 0x5400},
    {"shift_f5", "\x1b[15;2~", 0x5800},
    {"ctrl_f1", "\x1b[1;5P", 0x5E00},
    {"ctrl_f10", "\x1b[21;5~", 0x6700},
    {"alt_f1", "\x1b[1;3P", 0x6800},
    {"alt_f12", "\x1b[24;3~", 0x8C00},
    {"shift_f12", "\x1b[24;2~", 0x8800},
    {"ctrl_f11", "\x1b[23;5~", 0x8900},
    {"shift_up_gives_up", "\x1b[1;2A", 0x4800},
    {"alt_q", "\x1bq", 0x1000},
    {"alt_shifted_a",
     "\x1b"
     "A",
     0x1E00},
    {"alt_1",
     "\x1b"
     "1",
     0x7800},
    {"alt_0",
     "\x1b"
     "0",
     0x8100},
    {"alt_minus", "\x1b-", 0x8200},
    {"keypad_enter", "\x1bOM", 0x1C0D},
    {"keypad_digit_application_mode", "\x1bOq", 0x0231},
    {"unknown_csi_is_swallowed", "\x1b[99~", 0x0000},
    {"mouse_like_csi_is_swallowed", "\x1b[<0;1;2M", 0x0000},
    {"character_outside_ascii_is_swallowed", "\xc3\xa9", 0x0000},
};

// Checks the number of bytes taken as well as the word. Ctrl-Home, "\x1b[1;5H", must return 6 and
// give 0x7700; a smaller count would leave the tail of the sequence to be read as typed
// characters.
TEST(TerminalKeys, EachSequenceIsOneKey) {
    for (const SequenceCase& c : SEQUENCES) {
        SCOPED_TRACE(c.name);
        const auto* bytes = reinterpret_cast<const uint8_t*>(c.bytes);
        int length = static_cast<int>(std::strlen(c.bytes));
        // No row expects 0xFFFF, so a decoder that fails to store a word is noticed even in the
        // rows that expect 0x0000.
        uint16_t word = 0xFFFF;
        // The third argument says that more bytes may still come. A complete sequence has to be
        // decided at once even so, without waiting for the delay.
        EXPECT_EQ(pc::terminal_decode_key(bytes, length, true, &word), length);
        EXPECT_EQ(word, c.word);
    }
}

// A beginning that could still become a longer sequence, with the outcome once it is known that
// nothing follows.
struct PartialCase {
    const char* name;
    const char* bytes;
    // Bytes not taken stay for the next call: "\x1b[" takes 1 and gives Esc, leaving the bracket
    // as a key of its own, while "\x1bO" takes both bytes as Alt-O.
    int taken_at_end; // bytes taken once no more can come
    uint16_t word_at_end;
};

// Bytes that may still grow into a sequence: the decoder waits while more may
// come, and decides once the short delay has passed.
const PartialCase PARTIAL[] = {
    {"lone_esc_is_esc", "\x1b", 1, 0x011B},
    {"esc_bracket_is_esc_then_bracket", "\x1b[", 1, 0x011B},
    {"esc_o_is_alt_o", "\x1bO", 2, 0x1800},
    {"csi_cut_short_is_esc", "\x1b[1;5", 1, 0x011B},
    {"linux_console_prefix_is_esc", "\x1b[[", 1, 0x011B},
    {"utf8_cut_short_is_swallowed", "\xe2\x82", 2, 0x0000},
};

// Gives the decoder the same bytes twice, first with more input possible and then without.
TEST(TerminalKeys, IncompleteSequencesWaitThenDecide) {
    for (const PartialCase& c : PARTIAL) {
        SCOPED_TRACE(c.name);
        const auto* bytes = reinterpret_cast<const uint8_t*>(c.bytes);
        int length = static_cast<int>(std::strlen(c.bytes));
        uint16_t word = 0xFFFF;
        // A return of 0 means that nothing was taken and the caller should keep the bytes and try
        // again. The word is not checked at this point.
        EXPECT_EQ(pc::terminal_decode_key(bytes, length, true, &word), 0);
        EXPECT_EQ(pc::terminal_decode_key(bytes, length, false, &word), c.taken_at_end);
        EXPECT_EQ(word, c.word_at_end);
    }
}

TEST(TerminalKeys, KeysRunTogetherAreTakenOneByOne) {
    // An Esc before another sequence stands alone; a letter right after an
    // arrow; Esc before a byte that starts nothing is an Esc and that byte.
    const char input[] = "\x1b\x1b[Ay\x1b\x01";
    // The seven input bytes are taken as 1, 3, 1, 1 and 1: Esc, the up arrow, y, Esc and Ctrl-A.
    const uint16_t expected[] = {0x011B, 0x4800, 0x1579, 0x011B, 0x1E01};
    const auto* bytes = reinterpret_cast<const uint8_t*>(input);
    // sizeof also counts the zero that ends the literal, which is not part of the input.
    int at = 0, length = static_cast<int>(sizeof input - 1);
    std::vector<uint16_t> words;
    while (at < length) {
        uint16_t word = 0;
        // The flag stays true to the end, so each key must be recognised from the bytes that
        // follow it and not from a timeout.
        int n = pc::terminal_decode_key(bytes + at, length - at, true, &word);
        // A return of 0 would never move the position forward, so the test stops here instead of
        // looping for ever.
        ASSERT_GT(n, 0) << "at byte " << at;
        words.push_back(word);
        at += n;
    }
    EXPECT_EQ(words, std::vector<uint16_t>(std::begin(expected), std::end(expected)));
}

} // namespace
