// Lines stroked in pieces with one continuous dash pattern.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scrnps/picture/ps_machine.h"

namespace {

// Checks that a line stroked piece by piece gives the same pixels as one whole stroke, and that
// each piece leaves the path end and dash offset that the next one starts from. SetUp gives every
// test a new previewer, but draws within one test share its graphics state, so texts that depend
// on the dash set it again.
class PieceStrokeTest : public ::testing::Test {
  protected:
    void SetUp() override { ps_machine::start(); }
    void TearDown() override { ps_machine::stop(); }

    std::vector<uint8_t> draw(const std::string& text) {
        clear_page(false);
        ps_machine::run(text);
        return ps_machine::screen();
    }
};

TEST_F(PieceStrokeTest, WithoutAPathNothingHappens) {
    std::vector<uint8_t> blank = draw("");
    EXPECT_EQ(draw("[5 3] 2 setdash 1 Kistroke"), blank);
    // The 1 is still there: without a path, Kistroke neither takes nor adds an operand.
    EXPECT_EQ(ps_machine::stack_reals(), std::vector<double>{1});
    EXPECT_EQ(current_gstate().dash->offset, 2);
}

TEST_F(PieceStrokeTest, SolidPieceIsStrokedAndTheLineGoesOnFromItsEnd) {
    std::vector<uint8_t> whole = draw("10 10 moveto 200 150 lineto stroke");
    EXPECT_EQ(draw("10 10 moveto 200 150 lineto Kistroke"), whole);
    const GState& state = current_gstate();
    ASSERT_EQ(state.path_end - state.path_start, 1);
    DevicePoint end = path_current_point();
    int16_t x, y;
    user_to_device(200, 150, x, y);
    EXPECT_EQ(end.x, x);
    EXPECT_EQ(end.y, y);
}

TEST_F(PieceStrokeTest, DashedLineInUnequalPiecesMatchesTheWholeLine) {
    const char* dash = "[7 4 2 4] 3 setdash 2 setlinewidth ";
    std::vector<uint8_t> whole =
        draw(std::string(dash) + "50 100 moveto 130 140 lineto 190 100 lineto "
                                 "400 180 lineto 420 300 lineto stroke");
    // The pieces break inside the pattern, whose length is 17. The first is about 89.44 units
    // long, so the offset goes from 3 to 92.44, which is 7.44 into a repeat: the second piece must
    // begin within the 4-unit gap.
    std::vector<uint8_t> pieces = draw(std::string(dash) + "50 100 moveto 130 140 lineto Kistroke "
                                                           "190 100 lineto 400 180 lineto Kistroke "
                                                           "420 300 lineto Kfstroke");
    EXPECT_EQ(pieces, whole);
    EXPECT_EQ(current_gstate().dash->offset, 0);
}

// The offset counts picture units, not pixels, and is not reduced by the pattern length: one
// segment gives 1 + 72 = 73, neither 65 nor 3.
TEST_F(PieceStrokeTest, DashOffsetGrowsByThePieceLength) {
    struct Case {
        const char* name;
        const char* path;
        double offset;
    } cases[] = {
        // 72 units are 64 pixels each way on this page.
        {"one segment", "10 10 moveto 82 10 lineto", 1 + 72},
        {"two segments", "10 10 moveto 82 10 lineto 82 82 lineto", 1 + 144},
        {"the jump to a new subpath adds nothing",
         "10 10 moveto 82 10 lineto 10 100 moveto 10 172 lineto", 1 + 144},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        draw(std::string("[6 4] 1 setdash ") + c.path + " Kistroke");
        EXPECT_NEAR(current_gstate().dash->offset, c.offset, 1e-9);
    }
}

} // namespace
