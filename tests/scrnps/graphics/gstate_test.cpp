// The graphics-state stack, the transformation and its operators.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "scrnps/device/device_profile.h"
#include "scrnps/graphics/gstate.h"
#include "scrnps/interp/operators.h"
#include "scrnps/interp/program_start.h"
#include "scrnps/interp/ps_object.h"

namespace {

// A 640 by 480 picture at 64 by 64 pixels per inch, one level, page matrix set.
class GStateTest : public ::testing::Test {
  protected:
    // The page matrix is computed from the resolution and the picture height, so both are set
    // before reset_page_matrix(). With these numbers it scales by 64/72 and puts user y = 0 at
    // pixel row 480 - 1 = 479.
    void SetUp() override {
        scrnps_reset();
        stack_init();
        gstate_init();
        device_profile.ppi_x = 64.0;
        device_profile.ppi_y = 64.0;
        device_profile.picture_width = 640;
        device_profile.picture_height = 480;
        reset_page_matrix();
    }
    void TearDown() override { scrnps_reset(); }
};

// The values go on in reading order, so the last one ends on top, as it would after the same
// numbers in program text.
void push_reals(std::initializer_list<double> values) {
    for (double v : values) push_real(v);
}

// An array of reals that lives for the test.
struct RealArray {
    // Room for eight values. The constructor copies its list without checking the length, so a
    // longer list must not be passed.
    PsObject elements[8];
    ArrayHeader header;
    RealArray(std::initializer_list<double> values) {
        header.count = static_cast<int16_t>(values.size());
        // The header points into this same object. A copied RealArray would have a header that
        // still refers to the elements of the first one, so pass it by reference.
        header.elements = elements;
        int i = 0;
        for (double v : values) {
            elements[i].type = Real;
            elements[i++].value.real = v;
        }
    }
};

// The cases follow v + 0.5 cut toward zero: 3.5 becomes 4.0 and gives 4, -0.7 becomes -0.2 and
// gives 0, -1.6 becomes -1.1 and gives -1. Results are held within -32000 and 32000, inside the
// int16_t range, and NaN gives 0.
TEST(DeviceRound, AddsHalfClampsAndTruncatesTowardZero) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        double v;
        int16_t expected;
    } cases[] = {
        {"3.49", 3.49, 3},
        {"3.5", 3.5, 4},
        {"-0.7", -0.7, 0},
        {"-1.0", -1.0, 0},
        {"-1.6", -1.6, -1},
        {"40000.2", 40000.2, 32000},
        {"-40000", -40000.0, -32000},
        {"+inf", inf, 32000},
        {"-inf", -inf, -32000},
        {"NaN", std::nan(""), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(device_round(c.v), c.expected) << c.name;
}

TEST_F(GStateTest, PageMatrixMapsUserPointsToPixels) {
    struct Case {
        const char* name;
        double x, y;
        int16_t X, Y;
    } cases[] = {
        {"origin is the bottom-left pixel", 0, 0, 0, 479},
        {"one inch", 72, 72, 64, 415},
        {"far beyond the screen clamps", 45000, 0, 32000, 479},
    };
    // One inch is 72 * 64/72 = 64 pixels, counted right from column 0 and up from row 479, hence
    // (64, 415). The far point comes to 45000 * 64/72 = 40000 pixels and stops at 32000.
    for (const Case& c : cases) {
        int16_t X, Y;
        user_to_device(c.x, c.y, X, Y);
        EXPECT_EQ(X, c.X) << c.name;
        EXPECT_EQ(Y, c.Y) << c.name;
    }
    int16_t DX, DY;
    // A vector leaves out the translation, so the y part is -64 before rounding and not 479 - 64.
    user_delta_to_device(72, 72, DX, DY);
    EXPECT_EQ(DX, 64);
    EXPECT_EQ(DY, -63); // -64 + 0.5 truncates toward zero

    double x, y;
    // The inverse undoes the translation first: (415 - 479) / (-64/72) = 72.
    device_to_user(64, 415, x, y);
    EXPECT_DOUBLE_EQ(x, 72.0);
    EXPECT_DOUBLE_EQ(y, 72.0);
    device_delta_to_user(64, -64, x, y);
    EXPECT_DOUBLE_EQ(x, 72.0);
    EXPECT_DOUBLE_EQ(y, 72.0);

    double x0, y0, x1, y1;
    // The corners are those of the outermost pixels, 639 and 479, not of the picture size, so the
    // upper right one is (718.875, 538.875) and not (720, 540).
    page_corners_in_user(x0, y0, x1, y1);
    EXPECT_DOUBLE_EQ(x0, 0.0);
    EXPECT_DOUBLE_EQ(y0, 0.0);
    EXPECT_DOUBLE_EQ(x1, 639 * 72 / 64.0);
    EXPECT_DOUBLE_EQ(y1, 479 * 72 / 64.0);
}

// Scaling by zero clears the four coefficients, so there is no inverse. Both inverse functions
// then have to report (0, 0) and not divide by a zero determinant. x and y start at 1 so that an
// output left unwritten would fail.
TEST_F(GStateTest, SingularMatrixInvertsToOrigin) {
    push_reals({0, 0});
    op_scale();
    double x = 1, y = 1;
    device_to_user(100, 100, x, y);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);
    device_delta_to_user(5, 5, x, y);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);
}

TEST_F(GStateTest, TransformOperators) {
    struct Case {
        const char* name;
        void (*apply)();
        double ux, uy; // user point
        int16_t X, Y;  // where it lands afterwards
    } cases[] = {
        {"100 100 translate",
         [] {
             push_reals({100, 100});
             op_translate();
         },
         0, 0, 89, 390},
        {"2 3 scale",
         [] {
             push_reals({2, 3});
             op_scale();
         },
         36, 24, 64, 415},
        // On square pixels the user x axis turns toward the top of the screen.
        {"90 rotate",
         [] {
             push_reals({90});
             op_rotate();
         },
         72, 0, 0, 415},
        {"90 rotate, y axis",
         [] {
             push_reals({90});
             op_rotate();
         },
         0, 72, -63, 479},
        {"translate then rotate",
         [] {
             push_reals({72, 0});
             op_translate();
             push_reals({90});
             op_rotate();
         },
         72, 0, 64, 415},
    };
    for (const Case& c : cases) {
        // The operators multiply into the current matrix, so without this reset a case would start
        // from the transformation of the one before.
        reset_page_matrix();
        c.apply();
        int16_t X, Y;
        user_to_device(c.ux, c.uy, X, Y);
        EXPECT_EQ(X, c.X) << c.name;
        EXPECT_EQ(Y, c.Y) << c.name;
    }
}

TEST_F(GStateTest, CurrentMatrixAfterResetInElementOrder) {
    // The nines differ from the expected values, so an element that currentmatrix leaves alone
    // shows up.
    RealArray m{9, 9, 9, 9, 9, 9};
    push_array(&m.header);
    op_currentmatrix();
    // The operator fills the caller's array in place and hands the same one back, so the header
    // address must match.
    ASSERT_EQ(pop_array(), &m.header);
    const double expected[6] = {64 / 72.0, 0, 0, -64 / 72.0, 0, 479};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(m.elements[i].type, Real) << i;
        EXPECT_DOUBLE_EQ(m.elements[i].value.real, expected[i]) << i;
    }
}

TEST_F(GStateTest, SetMatrixTakesElementOrder) {
    // Six different numbers make a swap visible: with b and c exchanged, the point (1, 1) would
    // land in column 1 + 2 + 5 = 8 and not 9.
    RealArray m{1, 2, 3, 4, 5, 6};
    push_array(&m.header);
    op_setmatrix();
    const Matrix& ctm = current_gstate().ctm;
    EXPECT_EQ(ctm.a, 1);
    EXPECT_EQ(ctm.b, 2);
    EXPECT_EQ(ctm.c, 3);
    EXPECT_EQ(ctm.d, 4);
    EXPECT_EQ(ctm.tx, 5);
    EXPECT_EQ(ctm.ty, 6);
    int16_t X, Y;
    user_to_device(1, 1, X, Y);
    EXPECT_EQ(X, 9);  // a + c + tx
    EXPECT_EQ(Y, 12); // b + d + ty
}

void with_five_elements(void (*op)()) {
    // Commas between braces would split a macro argument, so this list cannot be written straight
    // inside EXPECT_EXIT.
    static RealArray m{1, 2, 3, 4, 5};
    push_array(&m.header);
    op();
}

TEST_F(GStateTest, MatrixArrayOfOtherThanSixIsRangecheck) {
    // EXPECT_EXIT runs its statement in a child process and matches the error output there. The
    // array pushed by the first check therefore is not on this process's stack in the second.
    EXPECT_EXIT(with_five_elements(op_currentmatrix), ::testing::ExitedWithCode(1), "rangecheck");
    EXPECT_EXIT(with_five_elements(op_setmatrix), ::testing::ExitedWithCode(1), "rangecheck");
}

TEST_F(GStateTest, ColourAndLineParameters) {
    push_reals({0.2, 0.4, 0.6});
    op_setrgbcolor();
    // There is no gsave in this test, so the reference stays on the current level and shows the
    // effect of the operators that follow.
    const GState& g = current_gstate();
    EXPECT_EQ(g.red, 0.2);
    EXPECT_EQ(g.green, 0.4);
    EXPECT_EQ(g.blue, 0.6);
    op_currentgray();
    // 0.4 agrees with the plain mean (0.2 + 0.4 + 0.6) / 3. Weights of 0.30, 0.59 and 0.11 would
    // give 0.362. The tolerance covers rounding in the sum.
    EXPECT_NEAR(pop_real(), 0.4, 1e-12);

    push_reals({1.7});
    op_setgray(); // stored as given, not clamped
    EXPECT_EQ(g.red, 1.7);
    EXPECT_EQ(g.blue, 1.7);

    push_reals({2.5});
    op_setlinewidth();
    op_currentlinewidth();
    EXPECT_EQ(pop_real(), 2.5);

    // The fraction is cut toward zero, then the low 16 bits are kept: 65537.9 becomes 65537 =
    // 65536 + 1 and is stored as 1, and 32768 wraps to -32768. NaN is stored as 0. No range check
    // on cap or join styles takes place here.
    struct Case {
        double n;
        int16_t stored;
    } cases[] = {{2.7, 2}, {-0.5, 0}, {-2.9, -2}, {65537.9, 1}, {32768, -32768}, {std::nan(""), 0}};
    for (const Case& c : cases) {
        push_reals({c.n});
        op_setlinecap();
        EXPECT_EQ(g.line_cap, c.stored) << c.n;
        push_reals({c.n});
        op_setlinejoin();
        EXPECT_EQ(g.line_join, c.stored) << c.n;
    }
}

TEST_F(GStateTest, FifteenLevelsThenLimitcheck) {
    // One level exists from the start, so fourteen saves make fifteen. The failing fifteenth save
    // happens in a child process, which leaves the count here at 15 for the restores: fourteen of
    // the twenty take a level off and six find the bottom one.
    for (int i = 0; i < 14; ++i) op_gsave();
    EXPECT_EQ(gstate_stack.count, 15);
    EXPECT_EXIT(op_gsave(), ::testing::ExitedWithCode(1), "limitcheck");
    for (int i = 0; i < 20; ++i) op_grestore(); // extra grestores do nothing
    EXPECT_EQ(gstate_stack.count, 1);
}

// A save copies path_start and path_end but moves path_base up to the outer path_end. The inner
// level's own entries thus begin at 10, and entries 0 to 9 stay with the outer level.
TEST_F(GStateTest, SaveCopiesTheLevelAndStartsItsOwnPath) {
    GState& base = current_gstate();
    base.path_start = 3;
    base.path_base = 0;
    base.path_end = 10;
    push_reals({0.5});
    op_setgray();
    op_gsave();
    GState& inner = current_gstate();
    EXPECT_EQ(inner.path_start, 3);
    EXPECT_EQ(inner.path_base, 10);
    EXPECT_EQ(inner.path_end, 10);
    EXPECT_EQ(inner.red, 0.5);
    inner.path_end = 25;
    push_reals({1});
    op_setgray();
    push_reals({2, 2});
    op_scale();
    op_grestore();
    // The inner level had path_end 25, gray 1 and a doubled matrix. The restore must bring back
    // 10, 0.5 and 64/72 together.
    const GState& back = current_gstate();
    EXPECT_EQ(back.path_end, 10);
    EXPECT_EQ(back.path_base, 0);
    EXPECT_EQ(back.red, 0.5);
    EXPECT_DOUBLE_EQ(back.ctm.a, 64 / 72.0);
}

// Before the reset the inner scale is 5 * 7 * 64/72. The reset replaces it with 64/72 and does not
// multiply into it, while the gray of 0.3 and the saved level's 5 * 64/72 stay.
TEST_F(GStateTest, ResetPageMatrixChangesOnlyTheCurrentMatrix) {
    push_reals({0.3});
    op_setgray();
    push_reals({5, 5});
    op_scale();
    op_gsave();
    push_reals({7, 7});
    op_scale();
    reset_page_matrix();
    EXPECT_DOUBLE_EQ(current_gstate().ctm.a, 64 / 72.0);
    EXPECT_EQ(current_gstate().red, 0.3);
    EXPECT_DOUBLE_EQ(gstate_stack.levels[0].ctm.a, 5 * 64 / 72.0);
}

// setdash takes the offset from the top of the stack and the array from below it, so the array is
// pushed first.
void set_dash(RealArray& array, double offset) {
    push_array(&array.header);
    push_real(offset);
    op_setdash();
}

TEST_F(GStateTest, SetDashMakesAndClearsThePattern) {
    RealArray lengths{1, 2, 3};
    set_dash(lengths, 0.5);
    const GState& g = current_gstate();
    ASSERT_EQ(g.dash_active, 1);
    ASSERT_NE(g.dash, nullptr);
    EXPECT_EQ(g.dash->offset, 0.5);
    ASSERT_EQ(g.dash->count, 3);
    lengths.elements[1].value.real = 9; // the pattern holds its own copy
    EXPECT_EQ(g.dash->lengths[0], 1);
    EXPECT_EQ(g.dash->lengths[1], 2);
    EXPECT_EQ(g.dash->lengths[2], 3);

    // An empty list gives a header with count 0, which setdash takes as a return to solid lines.
    // The flag and the pointer have to be cleared together.
    RealArray none{};
    set_dash(none, 0);
    EXPECT_EQ(g.dash_active, 0);
    EXPECT_EQ(g.dash, nullptr);
}

void dash_with_a_boolean() {
    static RealArray lengths{1, 2};
    // The wrong type sits in the second element, so a check of the first alone would miss it.
    lengths.elements[1].type = Boolean;
    set_dash(lengths, 0);
}

TEST_F(GStateTest, SetDashWithANonRealElementIsTypecheck) {
    EXPECT_EXIT(dash_with_a_boolean(), ::testing::ExitedWithCode(1), "typecheck");
}

// A pattern shared with a saved level survives whatever the inner level does
// (a released pattern would show up under the address sanitizer).
TEST_F(GStateTest, DashPatternSharedAcrossSaveAndRestore) {
    RealArray outer{4, 2};
    set_dash(outer, 0);
    // The address is kept because sharing is a matter of identity; equal lengths would not show
    // that both levels hold the same pattern.
    DashPattern* shared = current_gstate().dash;

    op_gsave();
    EXPECT_EQ(current_gstate().dash, shared);
    current_gstate().dash->offset = 1.5; // changed in place: seen by both levels
    EXPECT_EQ(gstate_stack.levels[0].dash->offset, 1.5);

    RealArray inner{3, 3};
    set_dash(inner, 0); // the inner level lets go; the outer still holds it
    EXPECT_NE(current_gstate().dash, shared);
    // Now the two upper levels share the 3 3 pattern. Clearing it at the top must leave it to the
    // middle level, and the two restores then let it go without touching the outer one.
    op_gsave();
    RealArray none{};
    set_dash(none, 0);
    op_grestore();
    op_grestore();

    const GState& g = current_gstate();
    EXPECT_EQ(g.dash, shared);
    EXPECT_EQ(g.dash_active, 1);
    EXPECT_EQ(g.dash->count, 2);
    EXPECT_EQ(g.dash->lengths[0], 4);
    EXPECT_EQ(g.dash->lengths[1], 2);
    EXPECT_EQ(g.dash->offset, 1.5);
}

void setgray_of_a_boolean() {
    push_bool(1);
    op_setgray();
}

TEST_F(GStateTest, OperandsMustBeReals) {
    EXPECT_EXIT(setgray_of_a_boolean(), ::testing::ExitedWithCode(1), "typecheck");
    // This needs an empty stack. The boolean above was pushed in a child process, so it is not
    // here to turn the underflow into a typecheck.
    EXPECT_EXIT(op_setlinewidth(), ::testing::ExitedWithCode(1), "stackunderflow");
}

} // namespace
