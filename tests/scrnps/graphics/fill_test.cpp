// Filling: the scan-line and vertex rules, subpaths as separate polygons,
// rectangles that tile, and the gray span plotter.
#include <vector>

#include "draw_fixture.h"
#include "scrnps/graphics/fill.h"

namespace draw_test {
namespace {

// The fixture's white ink makes filled pixels colour 3 on a background of 0, so the pictures and
// counts below can treat nonzero pixels as painted.
class FillTest : public DrawTest {};

// A span runs from its left crossing up to, but not including, its right one, and the polygon's
// top and bottom rows stay empty. The square from (1, 1) to (5, 4) thus paints columns 1 to 4 of
// rows 2 and 3. In the third case row 2 meets the vertex (3, 2); counting it twice would pair the
// crossings 3, 3, 6 wrongly and lose columns 3 to 5.
TEST_F(FillTest, PolygonsSetThesePixels) {
    struct Case {
        const char* name;
        std::vector<DevicePoint> polygon;
        const char* picture; // the window 0..7 x 0..5
    } cases[] = {
        {"square: rows below the top, columns left of the right edge",
         {{1, 1}, {5, 1}, {5, 4}, {1, 4}, {1, 1}},
         "........\n"
         "........\n"
         ".####...\n"
         ".####...\n"
         "........\n"
         "........\n"},
        {"a lone top vertex draws nothing on its line",
         {{1, 0}, {5, 4}, {1, 4}, {1, 0}},
         "........\n"
         ".#......\n"
         ".##.....\n"
         ".###....\n"
         "........\n"
         "........\n"},
        {"a vertex the outline passes through counts once",
         {{1, 0}, {3, 2}, {1, 4}, {6, 4}, {6, 0}, {1, 0}},
         "........\n"
         "..####..\n"
         "...###..\n"
         "..####..\n"
         "........\n"
         "........\n"},
        {"flat tops and bottoms inside a line keep its parity",
         {{1, 0}, {3, 0}, {3, 3}, {5, 3}, {5, 0}, {7, 0}, {7, 5}, {1, 5}, {1, 0}},
         "........\n"
         ".##..##.\n"
         ".##..##.\n"
         ".######.\n"
         ".######.\n"
         "........\n"},
        {"two points fill nothing", {{1, 1}, {6, 4}}, nullptr},
        {"a single point fills nothing", {{1, 1}}, nullptr},
    };
    const char* empty = "........\n"
                        "........\n"
                        "........\n"
                        "........\n"
                        "........\n"
                        "........\n";
    for (const Case& c : cases) {
        clear_screen();
        // The polygons with an area repeat their first point at the end, and that point is part of
        // the count.
        fill_polygon(c.polygon.data(), static_cast<int16_t>(c.polygon.size()), current_gstate());
        EXPECT_EQ(picture(0, 0, 8, 6), c.picture ? c.picture : empty) << c.name;
    }
}

TEST_F(FillTest, SquareOfTheFillerRules) {
    const DevicePoint square[] = {{10, 10}, {20, 10}, {20, 20}, {10, 20}, {10, 10}};
    fill_polygon(square, 5, current_gstate());
    // The wide window catches pixels painted outside the square, and the narrow one then fixes
    // where the 90 pixels lie.
    EXPECT_EQ(count_set(0, 0, 40, 40), 9 * 10);
    EXPECT_EQ(count_set(10, 11, 10, 9), 9 * 10); // rows 11..19, columns 10..19
}

TEST_F(FillTest, DeviceRectanglesTileWithoutGapsOrOverlap) {
    // Here y runs from 9 up to 6, while the loop below passes the smaller y first; both orders
    // work. Unlike a polygon, the rectangle paints its bottom row: rows 7 to 9, columns 5 to 7.
    // Without that row, stacked rectangles would leave a gap.
    fill_device_rect(5, 9, 8, 6, 1.0);
    EXPECT_EQ(picture(4, 6, 5, 5), ".....\n"
                                   ".###.\n"
                                   ".###.\n"
                                   ".###.\n"
                                   ".....\n");
    // Four neighbours sharing corners cover a 6 by 6 block exactly once each.
    clear_screen();
    int painted = 0;
    for (int16_t x : {20, 23})
        for (int16_t y : {20, 23}) {
            fill_device_rect(x, y, x + 3, y + 3, 1.0);
            painted += 9;
        }
    // An overlap would make the count smaller than the sum of the four areas, and the next check
    // would find a gap inside the block.
    EXPECT_EQ(count_set(15, 15, 20, 20), painted);
    EXPECT_EQ(count_set(20, 21, 6, 6), 36);
}

// If all subpaths were paired on one scan line, the inner square would leave a hole in row 3,
// columns 3 to 6. Open subpaths must give the same picture as closed ones.
TEST_F(FillTest, FillPaintsEverySubpathAsItsOwnPolygon) {
    set_pixel_matrix();
    struct Case {
        const char* name;
        const char* program;
        const char* picture; // the window 0..11 x 0..6
    } cases[] = {
        {"nested squares are both painted",
         "0 0 moveto 11 0 lineto 11 6 lineto 0 6 lineto closepath "
         "3 2 moveto 7 2 lineto 7 4 lineto 3 4 lineto closepath fill",
         "............\n"
         "###########.\n"
         "###########.\n"
         "###########.\n"
         "###########.\n"
         "###########.\n"
         "............\n"},
        {"two closed triangles, the second from its own first point",
         "0 0 moveto 4 0 lineto 4 4 lineto closepath "
         "6 0 moveto 10 0 lineto 10 4 lineto closepath fill",
         "............\n"
         ".###...###..\n"
         "..##....##..\n"
         "...#.....#..\n"
         "............\n"
         "............\n"
         "............\n"},
        {"open subpaths are filled as if closed",
         "0 0 moveto 4 0 lineto 4 4 lineto 6 0 moveto 10 0 lineto 10 4 lineto fill",
         "............\n"
         ".###...###..\n"
         "..##....##..\n"
         "...#.....#..\n"
         "............\n"
         "............\n"
         "............\n"},
    };
    for (const Case& c : cases) {
        clear_screen();
        run(c.program);
        EXPECT_EQ(picture(0, 0, 12, 7), c.picture) << c.name;
        // Fill must leave the path empty, otherwise the next case would paint this one's outline
        // again.
        EXPECT_TRUE(path_is_empty()) << c.name;
    }
}

TEST_F(FillTest, PathFillingTheWholeBufferIsClosedInPlace) {
    set_pixel_matrix();
    run("0 0 moveto");
    // The moveto and this loop make PATH_CAPACITY - 2 entries and the two linetos below fill the
    // rest, so no entry is free for a closing point. The repeated (30, 0) adds only edges of no
    // length.
    for (int i = 1; i < PATH_CAPACITY - 2; ++i) run("30 0 lineto");
    run("30 30 lineto 0 30 lineto");
    ASSERT_EQ(current_gstate().path_end, PATH_CAPACITY);
    run("fill");
    EXPECT_EQ(count_set(0, 0, 40, 40), 29 * 30);
}

TEST_F(FillTest, EveryCrossingOfAWideScanLineCounts) {
    // A comb of 100 teeth: row 5 crosses 202 edges.
    std::vector<DevicePoint> comb{{0, 10}};
    for (int16_t k = 0; k < 100; ++k) {
        comb.push_back({static_cast<int16_t>(4 * k), 2});
        comb.push_back({static_cast<int16_t>(4 * k + 2), 8});
    }
    comb.push_back({400, 2});
    comb.push_back({400, 10});
    comb.push_back({0, 10});
    fill_polygon(comb.data(), static_cast<int16_t>(comb.size()), current_gstate());
    // Row 5 is half way down the teeth, so it crosses tooth k at columns 4k + 1 and 4k + 3. Both
    // windows hold ten teeth, so their ink differs if crossings towards the right end are dropped.
    int first = count_set(0, 5, 40, 1), last = count_set(360, 5, 40, 1);
    EXPECT_GT(first, 0);
    EXPECT_EQ(first, last);
}

TEST_F(FillTest, GrayFillsUseTheGraySpanPlotterForOnePolygon) {
    const DevicePoint square[] = {{0, 0}, {8, 0}, {8, 8}, {0, 8}, {0, 0}};
    // Colours are changed in a copy, so the current level keeps its white ink.
    GState g = current_gstate();
    g.red = g.green = g.blue = 0.5; // between colours 1 and 2
    fill_polygon(square, 5, g);
    // After a gray fill the colour plotter must be in place again, or later spans would be drawn
    // with the gray one.
    EXPECT_EQ(device_profile.plot_span, &plot_colour_span);
    // Row 0 is the polygon's top row and stays unpainted, so the check starts at row 1.
    for (int y = 1; y < 8; ++y)
        for (int x = 0; x < 8; ++x) ASSERT_TRUE(pc::getpixel(x, y) == 1 || pc::getpixel(x, y) == 2);
    g.red = 1.0;
    g.green = g.blue = 0.0; // pure red
    fill_polygon(square, 5, g);
    EXPECT_EQ(pc::getpixel(3, 3), 4);
}

// Strokes do change with reverse video, so a colour swap shared by both kinds of drawing would
// break this test.
TEST_F(FillTest, ReverseVideoLeavesFillsAlone) {
    options.reverse_video = true;
    set_pixel_matrix();
    run("0 0 moveto 4 0 lineto 4 4 lineto 0 4 lineto fill");
    EXPECT_EQ(pc::getpixel(2, 2), 3); // gray 1, as given
}

TEST_F(FillTest, ClipDoesNothingAndClippathOutlinesThePicture) {
    set_pixel_matrix();
    run("1 2 moveto 3 4 lineto 9 clip");
    // The 9 must still be on the stack: clip takes no operand, and it leaves the path as it was.
    EXPECT_EQ(operand_stack.count, 1);
    EXPECT_EQ(path_entries(), (std::vector<std::pair<int, int>>{{1, 2}, {3, 4}}));
    reset_page_matrix();
    run("clippath");
    // The two points from before are gone, so clippath replaces the path instead of adding to it.
    // The corners are the last pixels of the picture, 639 and 479, not its width and height.
    EXPECT_EQ(path_entries(),
              (std::vector<std::pair<int, int>>{{0, 479}, {639, 479}, {639, 0}, {0, 0}, {0, 479}}));
    run("stroke");
    for (auto [x, y] : {std::pair{0, 0}, {639, 0}, {0, 479}, {639, 479}, {320, 0}, {0, 240}})
        EXPECT_NE(pc::getpixel(x, y), 0) << x << "," << y;
}

} // namespace
} // namespace draw_test
