// Stroking: thin and thick lines, discs and caps, dashing, reverse video and
// the gray pixel plotter.
#include "draw_fixture.h"
#include "scrnps/graphics/stroke.h"
#include "scrnps/interp/interpreter.h"

namespace draw_test {
namespace {

class StrokeTest : public DrawTest {};

// The pixel matrix has y growing downward, so the first text row is y = 0. For the shallow line y
// is 0, 0.4, 0.8, 1.2, 1.6, 2 at columns 0 to 5, which round to rows 0, 0, 1, 1, 2, 2. Both ends
// are drawn, and the direction must not change the pixels.
TEST_F(StrokeTest, ThinLinesSetThesePixels) {
    set_pixel_matrix();
    struct Case {
        const char* name;
        const char* program;
        const char* picture; // the window 0..7 x 0..5
    } cases[] = {
        {"shallow line", "0 0 moveto 5 2 lineto stroke",
         "##......\n"
         "..##....\n"
         "....##..\n"
         "........\n"
         "........\n"
         "........\n"},
        {"the same line drawn backward", "5 2 moveto 0 0 lineto stroke",
         "##......\n"
         "..##....\n"
         "....##..\n"
         "........\n"
         "........\n"
         "........\n"},
        {"steep line rising to the right", "0 5 moveto 2 0 lineto stroke",
         "..#.....\n"
         "..#.....\n"
         ".#......\n"
         ".#......\n"
         "#.......\n"
         "#.......\n"},
        {"a corner: both segments, both ends", "1 1 moveto 6 1 lineto 6 4 lineto stroke",
         "........\n"
         ".######.\n"
         "......#.\n"
         "......#.\n"
         "......#.\n"
         "........\n"},
        {"a single moveto strokes nothing", "3 3 moveto stroke",
         "........\n"
         "........\n"
         "........\n"
         "........\n"
         "........\n"
         "........\n"},
        {"width 3 at one pixel per unit is still thin",
         "3 setlinewidth 1 2 moveto 6 2 lineto stroke",
         "........\n"
         "........\n"
         ".######.\n"
         "........\n"
         "........\n"
         "........\n"},
    };
    for (const Case& c : cases) {
        clear_screen();
        run(c.program);
        EXPECT_EQ(picture(0, 0, 8, 6), c.picture) << c.name;
        // stroke uses up the path, so the next case begins with an empty one.
        EXPECT_TRUE(path_is_empty()) << c.name;
    }
}

// A lineto to the same pixel makes a segment, unlike a lone moveto, which strokes nothing. Width 5
// reaches 2 pixels to each side of the centre, width 1 reaches 0 and leaves the centre, and width
// 0 is a case of its own with no pixel. The width outlives a case, so each program sets it.
TEST_F(StrokeTest, ASegmentOfOnePixelIsADiscOfTheLineWidth) {
    set_pixel_matrix();
    struct Case {
        const char* name;
        const char* program;
        const char* picture; // the window 0..6 x 0..6 around (3, 3)
    } cases[] = {
        {"width 5", "5 setlinewidth 3 3 moveto 3 3 lineto stroke",
         ".......\n"
         "..###..\n"
         ".#####.\n"
         ".#####.\n"
         ".#####.\n"
         "..###..\n"
         ".......\n"},
        {"width 1 is the centre only", "1 setlinewidth 3 3 moveto 3 3 lineto stroke",
         ".......\n"
         ".......\n"
         ".......\n"
         "...#...\n"
         ".......\n"
         ".......\n"
         ".......\n"},
        {"width 0 draws nothing", "0 setlinewidth 3 3 moveto 3 3 lineto stroke",
         ".......\n"
         ".......\n"
         ".......\n"
         ".......\n"
         ".......\n"
         ".......\n"
         ".......\n"},
    };
    for (const Case& c : cases) {
        clear_screen();
        run(c.program);
        EXPECT_EQ(picture(0, 0, 7, 7), c.picture) << c.name;
    }
}

// A disc partly or wholly off the screen sets exactly the pixels of the same
// disc drawn fully on the screen, moved; a huge one still ends at once.
TEST_F(StrokeTest, DiscsOffTheScreenAreClippedNotSkipped) {
    set_pixel_matrix();
    clear_screen();
    // Width 41 reaches 20 pixels from the centre, so a quarter of 25 by 25 holds the whole edge
    // and some empty margin, which also catches a disc that is too large.
    run("41 setlinewidth 100 100 moveto 100 100 lineto stroke");
    const std::string whole = picture(100, 100, 25, 25);
    struct Case {
        const char* name;
        int x, y; // the centre; the quarter right of and below it is compared
    } cases[] = {{"left of the screen", -10, 100},
                 {"above the screen", 100, -10},
                 {"beyond the bottom right", 650, 490}};
    for (const Case& c : cases) {
        clear_screen();
        std::string program = "41 setlinewidth " + std::to_string(c.x) + " " + std::to_string(c.y) +
                              " moveto " + std::to_string(c.x) + " " + std::to_string(c.y) +
                              " lineto stroke";
        run(program.c_str());
        // Device rounding adds 0.5 and truncates toward zero: -10 is pixel -9.
        int cx = static_cast<int>(c.x + 0.5), cy = static_cast<int>(c.y + 0.5);
        for (int dy = 0; dy < 25; ++dy)
            for (int dx = 0; dx < 25; ++dx) {
                int x = cx + dx, y = cy + dy;
                // Pixels off the screen cannot be read back. With the centre at column -9, the
                // comparison begins at offset 9, which is screen column 0.
                if (x < 0 || y < 0 || x > 639 || y > 479) continue;
                // Each row of the picture text is 25 characters and a line break, hence the step
                // of 26.
                ASSERT_EQ(pc::getpixel(x, y) != 0, whole[static_cast<size_t>(dy) * 26 + dx] == '#')
                    << c.name << " at offset " << dx << "," << dy;
            }
    }
    clear_screen();
    run("1e6 setlinewidth 1 setlinecap 320 240 moveto 320 240 lineto stroke");
    // The disc is far larger than the screen, so after clipping all 640 * 480 = 307200 pixels are
    // set.
    EXPECT_EQ(count_set(0, 0, 640, 480), 640 * 480);
}

TEST_F(StrokeTest, HalfTheWidthInXDecidesThickness) {
    // At 64/72 pixels per unit, 4.5 units are 4 pixels and 3 units are 2.67, rounded to 3. Halved
    // in whole numbers that is 2 and 1, and 1 still counts as thin. The thick line spans rows 317
    // to 321 around row 319, of which the filler sets 318 to 320.
    struct Case {
        const char* name;
        double width;
        int rows; // rows set in one column of a horizontal line; the filler
                  // leaves out the top and bottom rows of the quadrilateral
    } cases[] = {
        {"4.5 units: DX 4, half 2, a quadrilateral 4 rows high", 4.5, 3},
        {"3 units: DX 3, half 1, a thin line", 3.0, 1},
    };
    for (const Case& c : cases) {
        clear_screen();
        current_gstate().line_width = c.width;
        run("36 180 moveto 72 180 lineto stroke"); // row 319, columns 32 to 64
        // Column 48 is midway between the ends at 32 and 64, so the shape of the ends does not
        // matter.
        EXPECT_EQ(count_set(48, 300, 1, 40), c.rows) << c.name;
    }
}

TEST_F(StrokeTest, ThickSegmentsAreQuadrilaterals) {
    set_pixel_matrix();
    current_gstate().line_width = 6; // half 3
    stroke_segment(10, 50, 30, 50, current_gstate());
    // The quadrilateral (10,47) (10,53) (30,53) (30,47): rows 48..52, columns 10..29.
    EXPECT_EQ(count_set(0, 40, 40, 20), 5 * 20);
    EXPECT_EQ(count_set(10, 48, 20, 5), 5 * 20);
    clear_screen();
    // The filler leaves out the right column as well as the top and bottom rows. Of columns 47 to
    // 53 and rows 10 to 30 it sets 47 to 52 and 11 to 29, which is 6 * 19 pixels.
    stroke_segment(50, 10, 50, 30, current_gstate()); // vertical: columns 47..52
    EXPECT_EQ(count_set(40, 0, 20, 40), 6 * 19);
    EXPECT_EQ(count_set(47, 11, 6, 19), 6 * 19);
}

// The limit is on the width in user units, not in pixels. 0.029 * 200 = 5.8 rounds to 6 pixels,
// the same as 0.03 * 200, so both lines are equally thick and differ in the caps alone.
TEST_F(StrokeTest, RoundCapsFromWidth003) {
    struct Case {
        const char* name;
        double width;
        bool capped;
    } cases[] = {
        {"0.029 units: thick but no caps", 0.029, false},
        {"0.03 units: discs at both ends", 0.03, true},
    };
    for (const Case& c : cases) {
        clear_screen();
        set_pixel_matrix(200.0); // 0.03 units are 6 pixels
        current_gstate().line_width = c.width;
        current_gstate().line_cap = 1;
        stroke_segment(100, 100, 140, 100, current_gstate());
        EXPECT_EQ(count_set(95, 95, 5, 10) > 0, c.capped) << c.name;
        // The segment ends at column 140, which the filler leaves out, so any ink from 140 on
        // comes from the cap.
        EXPECT_EQ(count_set(140, 95, 5, 10) > 0, c.capped) << c.name;
        EXPECT_GT(count_set(100, 97, 40, 6), 0) << c.name;
    }
}

// Both ends of a dash are drawn, so one unit on gives 11 pixels and one unit off leaves 9. In the
// first case the offset of 0.5 uses up part of the first dash: it ends at 1.5 units, pixel 15, and
// the next runs from pixel 25 to 45. With {1} the single length serves as dash and gap in turn, so
// a full cycle is 2 units. 2e300 is an exact multiple of the cycle of 2, so the remainder is 0;
// stepping through the offset dash by dash would not end.
TEST_F(StrokeTest, DashesFollowThePatternAlongTheSubpath) {
    struct Case {
        const char* name;
        std::initializer_list<double> lengths;
        double offset;
        const char* program; // ten pixels a unit
        int x, y, width, height;
        const char* picture;
    } cases[] = {
        {"[2 1] 0.5 over 6 units: on 0-1.5, 2.5-4.5, 5.5-6",
         {2, 1},
         0.5,
         "0 0 moveto 6 0 lineto stroke",
         0,
         0,
         65,
         1,
         "################.........#####################.........######....\n"},
        {"every subpath starts the pattern afresh",
         {1, 1},
         0.0,
         "0 0 moveto 1.5 0 lineto 3 0 moveto 4.5 0 lineto stroke",
         0,
         0,
         65,
         1,
         "###########...................###########........................\n"},
        {"an odd count alternates on and off",
         {1},
         0.0,
         "0 0 moveto 4 0 lineto stroke",
         0,
         0,
         65,
         1,
         "###########.........###########..................................\n"},
        {"a huge offset is whole cycles",
         {1, 1},
         2e300,
         "0 0 moveto 2 0 lineto stroke",
         0,
         0,
         65,
         1,
         "###########......................................................\n"},
        {"zero lengths between gaps are dots",
         {0, 1},
         0.0,
         "0 0 moveto 2.5 0 lineto stroke",
         0,
         0,
         65,
         1,
         "#.........#.........#............................................\n"},
        // Off from 2 to 3 units: 0.5 of it before the corner at (25, 0), 0.5 after.
        {"the pattern goes on around a corner",
         {2, 1},
         0.0,
         "0 0 moveto 2.5 0 lineto 2.5 1 lineto stroke",
         25,
         0,
         1,
         11,
         ".\n.\n.\n.\n.\n#\n#\n#\n#\n#\n#\n"},
    };
    for (const Case& c : cases) {
        clear_screen();
        set_pixel_matrix(10.0);
        current_gstate().line_width = 0.1; // one pixel for dots, thin lines
        // The pattern and the width are in user units, so the matrix of ten pixels a unit turns a
        // length of 1 into 10 pixels.
        Dash dash(c.lengths, c.offset);
        dash.install();
        run(c.program);
        EXPECT_EQ(picture(c.x, c.y, c.width, c.height), c.picture) << c.name;
    }
}

// A cycle must have a finite length above zero to move along the line. Two zeros add up to 0 and
// 1e308 + 1e308 overflows to infinity, so such patterns are passed over and the line is solid. {0,
// 1} in the test above still works, because its gap advances.
TEST_F(StrokeTest, PatternsThatCannotAdvanceDrawSolid) {
    struct Case {
        const char* name;
        std::initializer_list<double> lengths;
    } cases[] = {
        {"all zero", {0, 0}},
        {"a single zero", {0}},
        {"a negative length", {2, -1}},
        {"not finite", {1e308, 1e308}},
    };
    for (const Case& c : cases) {
        clear_screen();
        set_pixel_matrix();
        Dash dash(c.lengths, 0.5);
        dash.install();
        run("0 0 moveto 20 0 lineto stroke");
        // Columns 0 to 20 with both ends make 21 pixels.
        EXPECT_EQ(count_set(0, 0, 30, 1), 21) << c.name;
    }
}

// The inversion is applied to the colour on its way to the pixels: gray 0 is drawn as 1 - 0 = 1,
// which is colour 3 here. Writing it back to the state would invert it again at the next stroke.
TEST_F(StrokeTest, ReverseVideoInvertsStrokesOnly) {
    set_pixel_matrix();
    options.reverse_video = true;
    current_gstate().red = current_gstate().green = current_gstate().blue = 0.0;
    run("0 0 moveto 4 0 lineto stroke");
    EXPECT_EQ(pc::getpixel(2, 0), 3);     // black stroke drawn with gray 1
    EXPECT_EQ(current_gstate().red, 0.0); // the state keeps its colour
}

TEST_F(StrokeTest, GraySegmentsUseTheGrayPlotterForThatSegmentOnly) {
    set_pixel_matrix();
    // stroke_segment takes its colour from the state passed in, so a copy is enough and the
    // current level stays as it was.
    GState gray = current_gstate();
    gray.red = gray.green = gray.blue = 0.5; // between colours 1 and 2
    stroke_segment(0, 0, 40, 0, gray);
    // A gray segment swaps another plotter into the slot and must put the old one back, or the red
    // segment below would be drawn as a gray mix.
    EXPECT_EQ(device_profile.plot_pixel, &plot_colour_pixel);
    // The gray lies between two colours, so each pixel may be either; the test does not fix their
    // order.
    for (int x = 0; x <= 40; ++x)
        ASSERT_TRUE(pc::getpixel(x, 0) == 1 || pc::getpixel(x, 0) == 2) << x;
    GState red = gray;
    red.red = 1.0;
    red.green = red.blue = 0.0;
    stroke_segment(0, 2, 40, 2, red);
    // Red has a colour number of its own, so the line must be solid 4 with no mixing.
    for (int x = 0; x <= 40; ++x) ASSERT_EQ(pc::getpixel(x, 2), 4) << x;
}

// A run stopped from outside while a stroke is being drawn ends before the
// next segment of the same stroke, not only before the next stroke.
static void stop_at_first_pixel(int, int) {
    // The function sits in the plotter slot and sets no pixel; it merely asks for the stop.
    interpreter_stop();
}

TEST_F(StrokeTest, AStopEndsTheStrokeBeforeItsNextSegment) {
    set_pixel_matrix();
    current_gstate().red = 1.0; // red, not a gray: the slot's plotter draws
    current_gstate().green = current_gstate().blue = 0.0;
    // The path has two segments. If the stroke ran through to its end, the child would reach
    // exit(0) and the expected code 1 would not come. The changed plotter slot stays in the child
    // process.
    EXPECT_EXIT(
        {
            device_profile.plot_pixel = stop_at_first_pixel;
            run("0 0 moveto 4 0 lineto 8 0 lineto stroke");
            std::exit(0);
        },
        ::testing::ExitedWithCode(1), "limitcheck");
}

} // namespace
} // namespace draw_test
