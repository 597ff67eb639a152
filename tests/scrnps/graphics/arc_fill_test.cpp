// Filled arcs: the two halves of an arc are filled as one outline, so discs
// and wedges keep the row their halves share; stroking still sees the two
// subpaths and the line from the former current point.
#include <cmath>
#include <string>
#include <vector>

#include "../device/run_scrnps.h"
#include "draw_fixture.h"

namespace draw_test {
namespace {

class ArcFillTest : public DrawTest {};

TEST_F(ArcFillTest, SmallDiscsAndWedges) {
    set_pixel_matrix();
    // A disc of radius 4 around (6, 5), however its outline is drawn.
    const char* DISC = ".............\n"
                       ".............\n"
                       ".....####....\n"
                       "....#####....\n"
                       "...#######...\n"
                       "..########...\n"
                       "..########...\n"
                       "...######....\n"
                       "...######....\n"
                       ".............\n"
                       ".............\n";
    struct Case {
        const char* name;
        const char* program;
        const char* picture; // the window 0..12 x 0..10; row 5 holds the centre
    } cases[] = {
        {"disc 0 360", "newpath 6 5 4 0 360 arc fill", DISC},
        {"wedge 0 360 closed", "6 5 moveto 6 5 4 0 360 arc closepath fill", DISC},
        {"a former point in column -1, copied after the break, reads as a break too",
         "-1.6 5 moveto 6 5 4 0 360 arc fill", DISC},
        {"half disc 90 270 closed", "6 5 moveto 6 5 4 90 270 arc closepath fill",
         ".............\n"
         ".............\n"
         ".....#.......\n"
         "....##.......\n"
         "...###.......\n"
         "..####.......\n"
         "..####.......\n"
         "...###.......\n"
         "...###.......\n"
         ".............\n"
         ".............\n"},
    };
    for (const Case& c : cases) {
        clear_screen();
        run(c.program);
        EXPECT_EQ(picture(0, 0, 13, 11), c.picture) << c.name;
    }
}

// A fill inside gsave writes no closing point over the arc's break, so the
// outer level still strokes the arc alone, without a line across it.
TEST_F(ArcFillTest, FillInsideASavedLevelLeavesTheArcForTheStroke) {
    set_pixel_matrix();
    run("20 20 moveto 20 20 10 0 90 arc");
    const std::vector<std::pair<int, int>> before = path_entries();
    run("gsave fill grestore");
    EXPECT_EQ(path_entries(), before);
    clear_screen();
    run("newpath 40 40 10 0 360 arc gsave fill grestore 0 setgray stroke");
    // The stroke sets the outline to colour 0; the row through the centre
    // stays filled between the two ends of the circle.
    EXPECT_EQ(count_set(31, 40, 19, 1), 19);
}

// The stroke draws the straight line from the former current point to the
// middle of the arc, and the arc's two halves, as before.
TEST_F(ArcFillTest, StrokeStillDrawsTheLineToTheMiddle) {
    set_pixel_matrix();
    run("0 0 moveto 30 0 10 0 180 arc stroke");
    // Column 15 crosses the line from (0, 0) to the arc's start (40, 0) and
    // the line from (0, 0) to the middle of the arc (30, 10), nothing else.
    EXPECT_EQ(count_set(15, 0, 1, 11), 2);
    EXPECT_NE(pc::getpixel(15, 0), 0);
    EXPECT_NE(pc::getpixel(15, 5), 0);
    // Both halves: the arc's start (40, 0), its bottom and its end (20, 0).
    for (auto [x, y] : {std::pair{40, 0}, {30, 10}, {20, 0}})
        EXPECT_NE(pc::getpixel(x, y), 0) << x << "," << y;
}

} // namespace
} // namespace draw_test

namespace {

// The shape a picture should paint, in units of the radius: (u, v) with the
// centre at 0 and v upward.
enum class Shape { disc, upper_half, left_half };

bool inside(Shape shape, double u, double v) {
    if (u * u + v * v > 1.0) return false;
    if (shape == Shape::upper_half) return v >= 0.0;
    if (shape == Shape::left_half) return u <= 0.0;
    return true;
}

struct Adapter {
    const char* device;
    int width, height;
    double ppi_x, ppi_y;
};

// Runs the picture on the adapter and checks each row strictly inside the
// shape: its ink is one run from edge to edge of the shape (within two
// pixels where the outline is steep enough to tell), and nothing is inked
// outside the shape's box.
void expect_filled(const Adapter& a, const char* picture, Shape shape, double cx, double cy,
                   double r) {
    run_scrnps::Result res = run_scrnps::run({"-device", a.device}, picture);
    ASSERT_EQ(res.status, 0) << res.errors;
    ASSERT_TRUE(res.has_screen);
    const int paper = res.pixel(a.width - 1, 0);
    const double sx = a.ppi_x / 72.0, sy = a.ppi_y / 72.0;
    const double px = cx * sx, py = (a.height - 1) - cy * sy, rx = r * sx, ry = r * sy;
    // The filler paints no polygon's top or bottom row: a half disc's
    // straight edge along the centre row is such a bottom row.
    const int centre_row = static_cast<int>(py + 0.5);
    const int top = static_cast<int>(std::ceil(py - ry)) + 2;
    const int bottom =
        shape == Shape::upper_half ? centre_row - 1 : static_cast<int>(std::floor(py + ry)) - 2;
    for (int y = top; y <= bottom; ++y) {
        const double v = (py - y) / ry;
        int first = -1, last = -1, runs = 0;
        for (int x = 0; x < a.width; ++x) {
            bool ink = res.pixel(x, y) != paper;
            if (ink && (x == 0 || res.pixel(x - 1, y) == paper)) ++runs;
            if (ink && first < 0) first = x;
            if (ink) last = x;
        }
        ASSERT_EQ(runs, 1) << "row " << y << " (v " << v << ")";
        if (std::fabs(v) > 0.8) continue;
        const double half = rx * std::sqrt(1.0 - v * v);
        const double left = px - half;
        // Spans leave out their right end: the last ink lies left of the edge.
        const double right = (shape == Shape::left_half ? px : px + half) - 1.0;
        EXPECT_NEAR(first, left, 2.0) << "row " << y;
        EXPECT_NEAR(last, right, 2.0) << "row " << y;
    }
    int outside = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (res.pixel(x, y) != paper &&
                !inside(shape, (x - px) / (rx + 2), (py - y) / (ry + 2)))
                ++outside;
    EXPECT_EQ(outside, 0);
}

TEST(ArcFillDrawings, DiscsAndWedgesHaveNoUnpaintedRowInside) {
    const Adapter adapters[] = {
        {"vgahi", 640, 480, 64, 64},
        {"ega", 640, 350, 64, 50},
        {"cga", 640, 200, 64, 28.55},
        {"hercules", 720, 348, 83.5, 60.5},
    };
    struct Case {
        const char* name;
        const char* picture;
        Shape shape;
        double cx, cy, r;
    } cases[] = {
        {"disc 0 360", "newpath 320 240 100 0 360 arc fill\n", Shape::disc, 320, 240, 100},
        {"small disc 0 360", "newpath 300 200 23 0 360 arc fill\n", Shape::disc, 300, 200, 23},
        {"disc 90 450", "newpath 320 240 60 90 450 arc fill\n", Shape::disc, 320, 240, 60},
        {"disc 45 405", "newpath 320 240 100 45 405 arc fill\n", Shape::disc, 320, 240, 100},
        {"disc 180 540", "newpath 250 220 37 180 540 arc fill\n", Shape::disc, 250, 220, 37},
        {"clockwise disc 360 0", "newpath 320 240 80 360 0 arc fill\n", Shape::disc, 320, 240, 80},
        {"wedge 0 360", "320 240 moveto 320 240 100 0 360 arc closepath fill\n", Shape::disc, 320,
         240, 100},
        {"wedge 45 405", "300 250 moveto 300 250 50 45 405 arc closepath fill\n", Shape::disc, 300,
         250, 50},
        {"half disc 0 180 closed", "320 200 moveto 320 200 90 0 180 arc closepath fill\n",
         Shape::upper_half, 320, 200, 90},
        {"half disc 90 270 closed", "320 240 moveto 320 240 90 90 270 arc closepath fill\n",
         Shape::left_half, 320, 240, 90},
    };
    for (const Adapter& a : adapters)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(a.device) + ": " + c.name);
            expect_filled(a, c.picture, c.shape, c.cx, c.cy, c.r);
        }
}

} // namespace
