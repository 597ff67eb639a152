// Text blocks: their layout, Kshowa's alignment and Ksboxa's label items.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "scrnps/picture/text_block.h"
#include "tests/scrnps/picture/ps_machine.h"

namespace {

constexpr int INK = 0; // the ink colour of a normal page on a 16-colour adapter

// Text metrics of the adapter's font in pixels.
int width_of(const char* text) {
    return pc::textwidth(text);
}
int height_of(const char* text) {
    return pc::textheight(text);
}
// One pixel is 72/64 picture units on the 64 pixels-per-inch page.
double units(double pixels) {
    return pixels * 72.0 / 64.0;
}

// The rows holding ink, grouped into bands of consecutive rows.
std::vector<ps_machine::InkBox> ink_bands() {
    std::vector<ps_machine::InkBox> bands;
    bool in_band = false;
    for (int y = 0; y < device_profile.picture_height; ++y) {
        ps_machine::InkBox row = ps_machine::ink_box(INK, 0, y, -1, y);
        if (row.empty()) {
            in_band = false;
            continue;
        }
        if (!in_band) bands.push_back(row);
        ps_machine::InkBox& band = bands.back();
        band.y1 = y;
        if (row.x0 < band.x0) band.x0 = row.x0;
        if (row.x1 > band.x1) band.x1 = row.x1;
        in_band = true;
    }
    return bands;
}

class TextBlockTest : public ::testing::Test {
  protected:
    void SetUp() override { ps_machine::start(); }
    void TearDown() override { ps_machine::stop(); }
};

// A picture whose plot range is 400 by 300 with the label procedures run in
// it; the test looks at the result before the picture is ended.
constexpr const char* PICTURE = "Kpstart [[0 0 0 0] [400 300 0 0]] Kscale ";

// The device pixel of a plot point, in the transformation in use.
void anchor_pixel(double x, double y, int16_t& ax, int16_t& ay) {
    user_to_device(x, y, ax, ay);
}

// The ink of the text drawn directly with its reference at the pixel.
ps_machine::InkBox reference_ink(int x, int y, const char* text) {
    clear_page(false);
    draw_text_at(static_cast<int16_t>(x), static_cast<int16_t>(y), text);
    return ps_machine::ink_box(INK);
}

void expect_same_box(const ps_machine::InkBox& got, const ps_machine::InkBox& want, int tolerance) {
    EXPECT_NEAR(got.x0, want.x0, tolerance);
    EXPECT_NEAR(got.x1, want.x1, tolerance);
    EXPECT_NEAR(got.y0, want.y0, tolerance);
    EXPECT_NEAR(got.y1, want.y1, tolerance);
}

TEST_F(TextBlockTest, KshowaAlignsTheBlockAtTheAnchor) {
    const int w = width_of("abc"), h = height_of("abc");
    struct Case {
        const char* name;
        const char* alignment;
        double shift_x, shift_y; // of the text's reference pixel, in widths and heights
        int tolerance;           // half pixels may round either way
    } cases[] = {
        {"lower-left corner", "-1 -1", 0, 0, 0}, {"centred", "0 0", -0.5, 0.5, 1},
        {"upper-right corner", "1 1", -1, 1, 0}, {"right edge, bottom", "1 -1", -1, 0, 0},
        {"left edge, top", "-1 1", 0, 1, 0},     {"centre, top", "0 1", -0.5, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_page(false);
        ps_machine::run(std::string(PICTURE) + "[(abc)] 100 200 " + c.alignment + " Kshowa");
        ps_machine::InkBox drawn = ps_machine::ink_box(INK);
        int16_t ax, ay;
        anchor_pixel(100, 200, ax, ay);
        gstate_restore();
        ASSERT_FALSE(drawn.empty());
        expect_same_box(drawn,
                        reference_ink(ax + static_cast<int>(c.shift_x * w),
                                      ay + static_cast<int>(c.shift_y * h), "abc"),
                        c.tolerance);
    }
}

TEST_F(TextBlockTest, LinesStackOneGapApartAndAlignAsOneBlock) {
    ps_machine::run(std::string(PICTURE) + "[(m) (mmm) (mm)] 300 200 1 -1 Kshowa");
    int16_t ax, ay;
    anchor_pixel(300, 200, ax, ay);
    gstate_restore();
    std::vector<ps_machine::InkBox> bands = ink_bands();
    ASSERT_EQ(bands.size(), 3u);
    double gap = 0.3 * (width_of("mm") - width_of("m"));
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        // Every line starts at the block's left edge.
        EXPECT_EQ(bands[k].x0, bands[0].x0);
        EXPECT_NEAR(bands[k].y0 - bands[0].y0, k * (height_of("m") + gap), 1);
    }
    // The block's right edge is at the anchor and its bottom on it: the last
    // line starts one widest line's width left of the anchor.
    expect_same_box(bands[2], reference_ink(ax - width_of("mmm"), ay, "mm"), 0);
}

TEST_F(TextBlockTest, KshowaEndsInPlotCoordinates) {
    ps_machine::run(std::string(PICTURE) + "3 3 scale [(a)] 1 1 0 0 Kshowa");
    EXPECT_EQ(std::memcmp(&current_gstate().ctm, &plot_matrix, sizeof(Matrix)), 0);
    EXPECT_EQ(operand_stack.count, 0);
}

TEST_F(TextBlockTest, KshowaBeforeAnyPictureKeepsTheTransformationInUse) {
    ps_machine::run("2 2 scale [(abc)] 50 100 -1 -1 Kshowa");
    EXPECT_EQ(current_gstate().ctm.a, 2 * 64.0 / 72.0);
    int16_t ax, ay;
    anchor_pixel(50, 100, ax, ay);
    std::vector<uint8_t> drawn = ps_machine::screen();
    reference_ink(ax, ay, "abc");
    EXPECT_EQ(drawn, ps_machine::screen());
}

TEST_F(TextBlockTest, KsboxaGivesTheCornersAsScaleItems) {
    const double w = units(width_of("abc")), h = units(height_of("abc"));
    const double gap = units(0.3 * (width_of("mm") - width_of("m")));
    const double h2 = units(height_of("a")) + gap + units(height_of("bcdef"));
    struct Case {
        const char* name;
        const char* text;
        std::vector<double> first, second;
    } cases[] = {
        {"lower-left anchor", "[(abc)] 1 2 -1 -1 Ksboxa", {1, 2, 0, 0}, {1, 2, w, h}},
        {"upper-right anchor", "[(abc)] 1 2 1 1 Ksboxa", {1, 2, -w, -h}, {1, 2, 0, 0}},
        {"centred", "[(abc)] 1 2 0 0 Ksboxa", {1, 2, -w / 2, -h / 2}, {1, 2, w / 2, h / 2}},
        {"two lines",
         "[(a) (bcdef)] 1 2 -1 -1 Ksboxa",
         {1, 2, 0, 0},
         {1, 2, units(width_of("bcdef")), h2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stack_init();
        ps_machine::run(std::string("Kpstart ") + c.text + " Kpend");
        ASSERT_EQ(operand_stack.count, 2);
        std::vector<double> first = ps_machine::array_reals(operand_stack.slots[0]);
        std::vector<double> second = ps_machine::array_reals(operand_stack.slots[1]);
        ASSERT_EQ(first.size(), 4u);
        ASSERT_EQ(second.size(), 4u);
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(first[k], c.first[k], 1e-9) << k;
            EXPECT_NEAR(second[k], c.second[k], 1e-9) << k;
        }
    }
}

TEST_F(TextBlockTest, BadLineArraysEndTheRun) {
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {
        {"Kshowa of no lines", "[ ] 0 0 0 0 Kshowa"},
        {"Ksboxa of no lines", "[ ] 0 0 0 0 Ksboxa"},
        {"a number among the lines", "[(a) 5] 0 0 0 0 Kshowa"},
        {"a name as the first line", "[/a] 0 0 0 0 Ksboxa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(ps_machine::run(c.text), ::testing::ExitedWithCode(1), "Kvboxaerror");
    }
}

} // namespace
