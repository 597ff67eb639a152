// Line drawings through the program: the screen is written as a PNG and
// checked by pixel facts. vgahi: 640 by 480, 64 pixels per inch, so the user
// point (x, y) is the pixel (x * 8/9, 479 - y * 8/9).
#include <gtest/gtest.h>

#include <string>

#include "../device/run_scrnps.h"

namespace {

struct Drawing {
    run_scrnps::Result r;
    int paper = 0;
    explicit Drawing(const std::string& picture, const std::vector<std::string>& extra = {}) {
        std::vector<std::string> args = extra;
        args.insert(args.end(), {"-device", "vgahi"});
        r = run_scrnps::run(args, picture);
        if (r.has_screen) paper = r.pixel(639, 0);
    }
    bool ink(int x, int y) const { return r.pixel(x, y) != paper; }
    int inked(int x0, int y0, int width, int height) const {
        int n = 0;
        for (int y = y0; y < y0 + height; ++y)
            for (int x = x0; x < x0 + width; ++x) n += ink(x, y);
        return n;
    }
};

TEST(Drawings, ThinLineCoversBothEndsAndNothingBeside) {
    Drawing d("newpath 72 72 moveto 144 72 lineto stroke\n");
    ASSERT_EQ(d.r.status, 0) << d.r.errors;
    ASSERT_TRUE(d.r.has_screen);
    EXPECT_EQ(d.inked(64, 415, 65, 1), 65);
    EXPECT_EQ(d.inked(0, 0, 640, 480), 65);
}

TEST(Drawings, FilledSquareTilesItsPixelRectangle) {
    Drawing d("72 72 moveto 144 72 lineto 144 144 lineto 72 144 lineto closepath fill\n");
    ASSERT_TRUE(d.r.has_screen) << d.r.errors;
    // Corners (64, 415) and (128, 351): rows 352..414, columns 64..127.
    EXPECT_EQ(d.inked(64, 352, 64, 63), 64 * 63);
    EXPECT_EQ(d.inked(0, 0, 640, 480), 64 * 63);
}

TEST(Drawings, CircleTouchesItsFourExtremes) {
    Drawing d("288 216 72 0 360 arc stroke\n"); // centre (256, 287), radius 64 pixels
    ASSERT_TRUE(d.r.has_screen) << d.r.errors;
    for (auto [x, y] : {std::pair{320, 287}, {192, 287}, {256, 223}, {256, 351}})
        EXPECT_TRUE(d.ink(x, y)) << x << "," << y;
    EXPECT_EQ(d.inked(216, 247, 80, 80), 0); // the inside stays clear
    EXPECT_EQ(d.inked(0, 0, 640, 222), 0);
}

TEST(Drawings, DashedLineAlternatesAlongItsRow) {
    // 9 units on, 9 off: 8 pixels each way along row 447.
    Drawing d("[9 9] 0 setdash 0 36 moveto 360 36 lineto stroke\n");
    ASSERT_TRUE(d.r.has_screen) << d.r.errors;
    for (int k = 0; k < 20; ++k) {
        EXPECT_EQ(d.inked(16 * k, 447, 9, 1), 9) << "dash " << k;
        EXPECT_EQ(d.inked(16 * k + 9, 447, 7, 1), 0) << "gap " << k;
    }
}

TEST(Drawings, ThickLineWithRoundCaps) {
    Drawing d("8 setlinewidth 1 setlinecap 72 288 moveto 216 288 lineto stroke\n");
    ASSERT_TRUE(d.r.has_screen) << d.r.errors;
    // Width 8: 7 pixels, half 3; the quadrilateral covers rows 221..225 from
    // x 64 to 191, the caps reach 3 pixels beyond both ends.
    EXPECT_EQ(d.inked(64, 221, 128, 5), 128 * 5);
    EXPECT_TRUE(d.ink(61, 223));
    EXPECT_TRUE(d.ink(195, 223));
    EXPECT_FALSE(d.ink(60, 223));
    EXPECT_EQ(d.inked(0, 0, 640, 219), 0);
}

TEST(Drawings, ReverseVideoDrawsBlackStrokesLight) {
    Drawing d("0 setgray 72 72 moveto 144 72 lineto stroke\n", {"-reverse"});
    ASSERT_TRUE(d.r.has_screen) << d.r.errors;
    EXPECT_EQ(d.inked(64, 415, 65, 1), 65);
    EXPECT_NE(d.r.pixel(100, 415), 0); // the reverse background is black
}

TEST(Drawings, ErrorsEndTheRunNamingTheCommand) {
    struct Case {
        const char* picture;
        const char* report;
    } cases[] = {
        {"1 1 lineto\n", "%%[ Error: nocurrentpoint; OffendingCommand: lineto ]%%\n"},
        {"0 0 moveto 0 0 0 -1e300 0 arc\n", "%%[ Error: limitcheck; OffendingCommand: arc ]%%\n"},
    };
    for (const Case& c : cases) {
        Drawing d(c.picture);
        EXPECT_EQ(d.r.status, 1) << c.picture;
        EXPECT_EQ(d.r.errors, c.report) << c.picture;
    }
}

} // namespace
