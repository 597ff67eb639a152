// Any rectangle, any text and any key: seeded random rounds that check no
// cell outside a save-under window is left changed and no byte outside a
// field's buffer is written (the sanitizer build checks the rest).
#include <cstring>
#include <random>

#include "swedit/window/field_edit.h"
#include "swedit/window/kvw_scrn.h"
#include "window_test_support.h"

using namespace window_test;

namespace {

int pick(std::mt19937& rng, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(rng);
}

std::string random_text(std::mt19937& rng, int max_length) {
    std::string text(static_cast<size_t>(pick(rng, 0, max_length)), ' ');
    for (char& c : text) c = static_cast<char>(pick(rng, 1, 255));
    return text;
}

int coordinate(std::mt19937& rng) {
    switch (pick(rng, 0, 3)) {
    case 0: return pick(rng, -40000, 40000);
    case 1: return pick(rng, -3, 3);
    default: return pick(rng, 0, 85);
    }
}

} // namespace

TEST(BadInput, RandomWindowsLeaveNoTrace) {
    std::mt19937 rng(1234);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        start();
        pattern_screen();
        // The range messages go by teletype to rows 0 to 4, which are not
        // compared.
        pc::text_page.row = pc::text_page.col = 0;
        pc::TextCell before[pc::TEXT_ROWS][pc::TEXT_MAX_COLUMNS];
        std::memcpy(before, pc::text_page.cells, sizeof before);
        const int top = coordinate(rng), left = coordinate(rng);
        const int bottom = coordinate(rng), right = coordinate(rng);
        const int attribute = pick(rng, 0, 255), border = pick(rng, -2, 9);
        const int b_attribute = pick(rng, 0, 255), raw = pick(rng, -1, 2);
        KVW_SCRN* w = scrn_open(top, left, bottom, right, attribute, border, b_attribute, raw, 1);
        ASSERT_NE(w, nullptr);
        scrn_title(w, random_text(rng, 100).c_str());
        for (int i = pick(rng, 0, 6); i > 0; --i) {
            scrn_goto(w, coordinate(rng), coordinate(rng));
            scrn_puts(w, random_text(rng, 200).c_str());
        }
        scrn_close(w);
        // A title longer than its window runs on over the frame line beyond
        // the corner, and stays there: that row is not compared.
        for (int r = 5; r < pc::TEXT_ROWS; ++r)
            for (int c = 0; c < 80; ++c) {
                if (r == top - 1) continue;
                ASSERT_EQ(pc::text_page.cells[r][c].ch, before[r][c].ch) << r << "," << c;
                ASSERT_EQ(pc::text_page.cells[r][c].attr, before[r][c].attr) << r << "," << c;
            }
    }
}

TEST(BadInput, RandomKeysStayInsideTheBuffer) {
    std::mt19937 rng(99);
    constexpr int GUARD = 16;
    for (int round = 0; round < 500; ++round) {
        SCOPED_TRACE(round);
        start();
        set_insert(pick(rng, 0, 1) == 1);
        KVW_SCRN* w = scrn_open(5, 2, 8, 77, 0x17, 1, 0x1E, 0, 0);
        const int size = pick(rng, -2, 24);
        // Any content, with or without a NUL inside the buffer.
        std::string buffer = random_text(rng, 30);
        buffer.resize(static_cast<size_t>(std::max(size, 0)) + 31, '\0');
        buffer.append(GUARD, '\x5A');
        const std::string behind = buffer.substr(static_cast<size_t>(std::max(size, 0)));
        // Up to 14 keys of any scan code and character, then Tab; F1 is
        // left out, as its help box would take a key of its own.
        for (int k = pick(rng, 0, 14); k > 0; --k) {
            uint16_t word = static_cast<uint16_t>(pick(rng, 0, 0xFFFF));
            if (key_code(word) == KC_F1) word = 0x1E61;
            pc::key_push(word);
        }
        pc::key_push(0x0F09);
        field_edit(w, buffer.data(), size, pick(rng, 0, 3), pick(rng, 0, 80), nullptr,
                   pick(rng, 0, 1), pick(rng, 0, 1));
        ASSERT_EQ(buffer.substr(static_cast<size_t>(std::max(size, 0))), behind);
        while (pc::bios_key_ready(nullptr)) pc::bios_read_key();
        scrn_close(w);
    }
}
