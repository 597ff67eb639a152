// Pattern spans: pixel x of the span takes colours[x & 7], cut to the mode's
// colours, in every memory layout, clipped like plain spans.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adapter_test_support.h"

namespace {

// 200 tests the cut to the mode's colours: 200 & 15 leaves 8 in a 16-colour mode, and 200 & 1
// leaves 0 in a two-colour one.
const uint8_t PATTERN[8] = {1, 2, 3, 0, 15, 7, 200, 9};

// The colour numbers of row y.
std::string row_now(int y) {
    std::string row;
    for (int x = 0; x <= pc::getmaxx(); ++x) row += std::to_string(pc::getpixel(x, y)) + ",";
    return row;
}

std::string row_expected(int x0, int x1) {
    // Swapped ends name the same span, so 20, 4 is expected as 4..20. Ends off the screen need no
    // clipping here, because the loop visits just the real columns.
    if (x0 > x1) std::swap(x0, x1);
    std::string row;
    for (int x = 0; x <= pc::getmaxx(); ++x) {
        // The pattern is tied to the screen column, not to the span's start: 5..30 begins with
        // PATTERN[5], which is 7. The mask works because getmaxcolor() is a run of low one bits,
        // such as 15.
        int colour = x >= x0 && x <= x1 ? PATTERN[x & 7] & pc::getmaxcolor() : 0;
        row += std::to_string(colour) + ",";
    }
    return row;
}

TEST(PatternSpan, EveryLayoutTakesTheColumnsColour) {
    const struct {
        const char* name;
        int driver, mode;
    } layouts[] = {
        {"cga", pc::DRIVER_CGA, 4},    {"mcga", pc::DRIVER_MCGA, 5},
        {"ega", pc::DRIVER_EGA, 1},    {"egalow", pc::DRIVER_EGA64, 1},
        {"vgahi", pc::DRIVER_VGA, 2},  {"hercules", pc::DRIVER_HERCMONO, 0},
        {"att", pc::DRIVER_ATT400, 5}, {"8514", pc::DRIVER_IBM8514, 1},
    };
    const struct {
        const char* name;
        int x0, x1; // x1 = -1: the last column
    } spans[] = {
        {"inside one byte", 3, 5},   {"whole bytes", 8, 23},         {"across bytes", 5, 30},
        {"whole row", 0, -1},        {"one pixel", 17, 17},          {"ends swapped", 20, 4},
        {"cut on the left", -9, 12}, {"cut on the right", 600, 900},
    };
    for (const auto& l : layouts) {
        open_mode(l.driver, l.mode);
        const std::string blank = row_now(0); // row 0 is never drawn
        // Spans go on rows 1, 3, 5 and so on, which leaves a blank row under each to catch spilled
        // writes.
        int y = 1;
        for (const auto& s : spans) {
            SCOPED_TRACE(std::string(l.name) + ": " + s.name);
            // The last column depends on the layout, so -1 is resolved here. A span that really
            // ends at -1 is tried in the next test.
            int x1 = s.x1 == -1 ? pc::getmaxx() : s.x1;
            pc::hline_pattern(y, s.x0, x1, PATTERN);
            EXPECT_EQ(row_now(y), row_expected(s.x0, x1));
            EXPECT_EQ(row_now(y + 1), blank) << "the row below is untouched";
            y += 2;
        }
    }
    pc::closegraph();
}

TEST(PatternSpan, RowsOffTheScreenDrawNothing) {
    open_mode(pc::DRIVER_VGA, 2);
    pc::hline_pattern(-1, 0, 639, PATTERN);
    pc::hline_pattern(480, 0, 639, PATTERN);
    pc::hline_pattern(5, -20, -1, PATTERN);
    pc::hline_pattern(5, 640, 700, PATTERN);
    // 480 and 640 are the first row and column past the edge. Counting over the whole screen also
    // catches a pixel that lands in a wrong row.
    int set = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) set += pc::getpixel(x, y) != 0;
    EXPECT_EQ(set, 0);
    pc::closegraph();
}

} // namespace
