// The picture brackets and the fit of plot range and labels into the picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "scrnps/picture/picture_scale.h"
#include "tests/scrnps/picture/ps_machine.h"

namespace {

// Expected values follow from a 400 by 300 picture. For a 2 by 1 range the horizontal factor is
// 400 / 2 = 200, less a hundred-thousandth: 199.998. Under the equal-scale rule the vertical one
// is the same, and the height left over is halved: (300 - 199.998) / 2 = 50.001.
TEST(FitPlotScale, ShrinksToTheItemsAndCentresThem) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        // The first two numbers of an item are multiplied by the factors, the last two are added
        // unscaled. The label item {2, 0.5, 40, 5} thus ends at 2 * 179.9982 + 40 = 399.9964, just
        // inside the width of 400. With 500 in place of 40 no factor can fit, so the factor stays
        // 200 and the 900 units are centred: (400 - 900) / 2 = -250.
        std::vector<ScaleItem> items; // the plot range last
        bool equal_scale;
        ScaleFit expected;
    } cases[] = {
        {"equal scale centres the plot vertically",
         {{0, 0, 0, 0}, {2, 1, 0, 0}},
         true,
         {199.998, 199.998, 0.002, 50.001}},
        {"without the equal-scale rule both axes fill the picture",
         {{0, 0, 0, 0}, {2, 1, 0, 0}},
         false,
         {199.998, 299.997, 0.002, 0.0015}},
        {"a label beyond the right edge shrinks the factor until it fits",
         {{2, 0.5, 0, -5}, {2, 0.5, 40, 5}, {0, 0, 0, 0}, {2, 1, 0, 0}},
         true,
         {179.9982, 179.9982, 0.0018, 60.0009}},
        {"labels wider than the picture stop the shrinking",
         {{2, 0.5, 0, -5}, {2, 0.5, 500, 5}, {0, 0, 0, 0}, {2, 1, 0, 0}},
         true,
         {200, 200, -250, 50}},
        {"an empty horizontal range takes the vertical factor",
         {{0, 0, 0, 0}, {0, 1, 0, 0}},
         true,
         {299.997, 299.997, 200, 0.0015}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScaleFit fit = fit_plot_scale(c.items.data(), static_cast<int>(c.items.size()), 400, 300,
                                      c.equal_scale);
        // The tolerance is far below the 0.002 between 199.998 and 200, so a missing margin shows.
        EXPECT_NEAR(fit.sx, c.expected.sx, 1e-9);
        EXPECT_NEAR(fit.sy, c.expected.sy, 1e-9);
        EXPECT_NEAR(fit.tx, c.expected.tx, 1e-9);
        EXPECT_NEAR(fit.ty, c.expected.ty, 1e-9);
    }
    // Values no factor can satisfy end the fit instead of looping for ever.
    std::vector<ScaleItem> odd = {{nan, 0, nan, 0}, {0, 0, 0, 0}, {2, 1, 0, 0}};
    // Returning at all is the test; the result is not looked at.
    fit_plot_scale(odd.data(), 3, 400, 300, true);
}

// Both items lie on the same point, so neither axis has a range and neither can lend its factor to
// the other, as happens when only one range is empty. The exit takes place in a child process, and
// the report is looked for in its error stream.
TEST(FitPlotScaleDeathTest, NoPlotRangeAtAllEndsTheRun) {
    std::vector<ScaleItem> items = {{1, 1, 0, 0}, {1, 1, 0, 0}};
    EXPECT_EXIT(fit_plot_scale(items.data(), 2, 400, 300, true), ::testing::ExitedWithCode(1),
                "Klperror");
}

// A 400 by 300 unit picture: 401 by 301 pixels at 72 pixels per inch.
class KelvScaleTest : public ::testing::Test {
  protected:
    // The profile is changed after the machine has started for its device and before any text
    // runs, since the brackets work from it. Pixels are counted at both ends, hence 401 for 400
    // units, and at 72 pixels per inch a unit is one pixel.
    void start(bool equal_scale) {
        ps_machine::start("vgahi", false, equal_scale);
        device_profile.picture_width = 401;
        device_profile.picture_height = 301;
        device_profile.ppi_x = device_profile.ppi_y = 72;
    }
};

// Expected matrices are the fits of FitPlotScale turned over, because device rows grow downward: d
// is the negated vertical factor and ty is 300 less the fit's, as in 300 - 50.001 = 249.999.
TEST_F(KelvScaleTest, LeavesUserSpaceInPlotCoordinates) {
    struct Case {
        const char* name;
        bool equal_scale;
        const char* text;
        Matrix expected; // a, d, b, c, tx, ty
    } cases[] = {
        {"KelvScale",
         true,
         "Kpstart 9 8 7 6 [[0 0 0 0] [2 1 0 0]] KelvScale",
         {199.998, -199.998, 0, 0, 0.002, 249.999}},
        {"KelvScale with -d",
         false,
         "Kpstart 9 8 7 6 [[0 0 0 0] [2 1 0 0]] KelvScale",
         {199.998, -299.997, 0, 0, 0.002, 299.9985}},
        {"Kscale",
         true,
         "KelvPictureStart [[0 0 0 0] [2 1 0 0]] Kscale",
         {199.998, -199.998, 0, 0, 0.002, 249.999}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.equal_scale);
        ps_machine::run(c.text);
        // KelvScale must also take the four numbers below its array, while Kscale takes the array
        // alone.
        EXPECT_EQ(operand_stack.count, 0);
        const Matrix& m = current_gstate().ctm;
        EXPECT_NEAR(m.a, c.expected.a, 1e-9);
        EXPECT_NEAR(m.d, c.expected.d, 1e-9);
        EXPECT_NEAR(m.tx, c.expected.tx, 1e-9);
        EXPECT_NEAR(m.ty, c.expected.ty, 1e-9);
        // Compared bit for bit, which also covers b and c, not checked on their own above.
        EXPECT_EQ(std::memcmp(&plot_matrix, &m, sizeof m), 0);
        // picture_matrix is the page default: the origin was already in place.
        EXPECT_EQ(picture_matrix.a, 1);
        EXPECT_EQ(picture_matrix.d, -1);
        EXPECT_EQ(picture_matrix.tx, 0);
        EXPECT_EQ(picture_matrix.ty, 300);
        // One graphics state is saved while the picture is open, and Kpend takes it back off.
        EXPECT_EQ(gstate_stack.count, 2);
        ps_machine::run("Kpend");
        EXPECT_EQ(gstate_stack.count, 1);
        // The fixture has no TearDown, so each turn stops the machine it started.
        ps_machine::stop();
    }
}

// Kpstart undoes a transformation moved before it: the origin lands exactly
// on the bottom-left pixel, so the scaling that follows does not fail.
TEST(Kpstart, PutsTheOriginExactlyOnTheBottomLeftPixel) {
    // Fractional moves and a rotation leave rounding remainders in the matrix if they are undone
    // by arithmetic, which is why the checks below are exact and not near.
    struct Case {
        const char* device;
        const char* before;
    } cases[] = {
        {"vgahi", "33.3 17.7 translate"},
        {"hercules", "72 72 translate"},
        {"cga", "100 200 translate 30 rotate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + ": " + c.before);
        ps_machine::start(c.device);
        ps_machine::run(std::string(c.before) + " Kpstart");
        EXPECT_EQ(picture_matrix.tx, 0);
        // Rows count from 0 at the top, so the bottom one is the height less one.
        EXPECT_EQ(picture_matrix.ty, device_profile.picture_height - 1);
        double x0, y0, x1, y1;
        page_corners_in_user(x0, y0, x1, y1);
        EXPECT_EQ(x0, 0);
        EXPECT_EQ(y0, 0);
        ps_machine::stop();
    }
}

// A valid array has at least one item before the plot range, each of four numbers. The KelvScale
// case gives three of the four extra operands, so the stack runs out.
TEST_F(KelvScaleTest, ErrorsEndTheRun) {
    struct Case {
        const char* name;
        const char* text;
        const char* report;
    } cases[] = {
        {"moved origin", "Kpstart 10 0 translate [[0 0 0 0] [2 1 0 0]] Kscale", "Kscaleerror"},
        {"one item", "Kpstart [[2 1 0 0]] Kscale", "Klperror"},
        {"no item", "Kpstart [] Kscale", "Klperror"},
        {"item of three", "Kpstart [[0 0 0] [2 1 0 0]] Kscale", "typecheck"},
        {"item holding a string", "Kpstart [[0 0 0 (a)] [2 1 0 0]] Kscale", "typecheck"},
        {"missing extra operands", "Kpstart 1 2 3 [[0 0 0 0] [2 1 0 0]] KelvScale",
         "stackunderflow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The machine is started inside the statement, so it lives only in the child process that
        // exits, and the test itself has nothing to stop.
        EXPECT_EXIT(
            {
                start(true);
                ps_machine::run(c.text);
            },
            ::testing::ExitedWithCode(1), c.report);
    }
}

} // namespace
