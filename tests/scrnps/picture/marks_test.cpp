// Dots, quadrilaterals and the font style names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scrnps/picture/ps_machine.h"

namespace {

class MarksTest : public ::testing::Test {
  protected:
    void SetUp() override { ps_machine::start(); }
    void TearDown() override { ps_machine::stop(); }
};

constexpr int BACKGROUND = 3; // of a normal page on a 16-colour adapter

TEST_F(MarksTest, KdotStrokesADiscOfTheLineWidth) {
    ps_machine::run("10 setlinewidth 100 100 Kdot");
    // The dot is already stroked here, and no path may be left for a later stroke to draw again.
    EXPECT_TRUE(path_is_empty());
    int16_t cx, cy;
    user_to_device(100, 100, cx, cy);
    ps_machine::InkBox dot = ps_machine::ink_box(0);
    ASSERT_FALSE(dot.empty());
    // 10 units are 8.9 pixels: a round dot about 8 pixels across, centred.
    EXPECT_NEAR(dot.x1 - dot.x0, 8, 1);
    EXPECT_NEAR(dot.y1 - dot.y0, 8, 1);
    // The sum of both edges is twice the centre only if the dot reaches equally far each way: 96
    // and 104 around 100 give 200. It avoids halving an odd sum.
    EXPECT_EQ(dot.x0 + dot.x1, 2 * cx);
    EXPECT_EQ(dot.y0 + dot.y1, 2 * cy);
}

TEST_F(MarksTest, KtetraFillsAndKetetraAlsoOutlinesInBlack) {
    const char* corners = " 100 100 200 100 200 200 100 200 ";
    ps_machine::run(std::string("1 0 0 setrgbcolor") + corners + "Ktetra");
    EXPECT_TRUE(path_is_empty());
    // Kept before the page is cleared, as the second drawing goes onto the same screen.
    std::vector<uint8_t> filled = ps_machine::screen();
    clear_page(false);
    // The colour is set again so that the fill matches the first one; the black checked below can
    // then only come from Ketetra.
    ps_machine::run(std::string("1 0 0 setrgbcolor") + corners + "Ketetra");
    EXPECT_TRUE(path_is_empty());
    const GState& state = current_gstate();
    EXPECT_EQ(state.red, 0);
    EXPECT_EQ(state.green, 0);
    EXPECT_EQ(state.blue, 0);
    int16_t left, bottom, right, top;
    user_to_device(100, 100, left, bottom);
    user_to_device(200, 200, right, top);
    const int w = device_profile.picture_width;
    std::vector<uint8_t> outlined = ps_machine::screen();
    // The edges are probed at their middles, away from the corners.
    int middle = (top + bottom) / 2;
    EXPECT_EQ(outlined[middle * w + left], 0);
    EXPECT_EQ(outlined[middle * w + right], 0);
    EXPECT_EQ(outlined[top * w + (left + right) / 2], 0);
    // Inside the outline the fill is the one Ktetra paints.
    for (int y = top + 2; y < bottom - 2; ++y) {
        // The margin of two pixels keeps the outline itself out of the comparison.
        for (int x = left + 2; x < right - 2; ++x) {
            ASSERT_EQ(outlined[y * w + x], filled[y * w + x]) << x << "," << y;
            // Without this, two squares that were both left unfilled would compare equal.
            ASSERT_NE(filled[y * w + x], BACKGROUND) << x << "," << y;
        }
    }
}

TEST_F(MarksTest, FontStyleNamesPushZero) {
    ps_machine::run("Plain Bold Italic");
    EXPECT_EQ(ps_machine::stack_reals(), (std::vector<double>{0, 0, 0}));
}

} // namespace
