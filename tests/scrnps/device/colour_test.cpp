// Colour mixes and the plotters: which colour numbers one 8 by 8 block gets.
#include <gtest/gtest.h>

#include <cmath>

#include "pc/video/graphics.h"
#include "scrnps/device/colour.h"
#include "scrnps/device/device_profile.h"
#include "scrnps/graphics/gstate.h"

namespace {

// One display set-up: the driver and mode numbers handed to initgraph, and a name that appears
// only in failure messages. The case tables below point at these four constants, so changing one
// changes the expectation of every case that uses it.
struct Adapter {
    const char* name;
    int driver;
    int mode;
};
const Adapter TWO = {"two colours", pc::DRIVER_CGA, 4};
const Adapter FOUR = {"4 colours", pc::DRIVER_EGA64, 1};
const Adapter SIXTEEN = {"16 colours", pc::DRIVER_VGA, 2};
const Adapter MANY = {"256 colours", pc::DRIVER_IBM8514, 1};

// Opens the adapter and sets up the profile and palette as screen_open does.
void open_adapter(const Adapter& a) {
    // initgraph takes pointers and may write the numbers back, so it gets copies and the shared
    // constants stay as they are. The profile is then built from the copies as initgraph left
    // them.
    int driver = a.driver, mode = a.mode;
    pc::initgraph(&driver, &mode, "");
    // A failed ASSERT leaves only this function. The calling test carries on with whatever profile
    // was there before.
    ASSERT_EQ(pc::graphresult(), 0) << a.name;
    // Start from a blank profile, since the tests open several adapters one after another and a
    // field kept from the last one could hide a mistake. The palette comes last because its size
    // is the colour count the profile has just worked out.
    device_profile = DeviceProfile{};
    profile_from_driver(static_cast<int16_t>(driver), static_cast<int16_t>(mode));
    palette_init(device_profile.colour_count);
}

// The components go in unclamped, which lets the cases pass values such as 3 or -0.5 and check how
// the colour selection limits them.
GState colour_state(double r, double g, double b) {
    GState s{};
    s.red = r;
    s.green = g;
    s.blue = b;
    return s;
}

// Selects the colour the way the fillers do (gray swap included) and draws
// the block at (0, 0) through the span slot and at (8, 8) through the pixel slot.
void draw_blocks(const GState& s) {
    // The colour must be selected before anything is plotted, because the plotters take their
    // colours from that selection. The swaps then exchange the general plotters for the gray ones
    // where that applies, and report whether they did.
    select_draw_colour(s);
    bool swapped_span = swap_in_gray_span(s);
    bool swapped_pixel = swap_in_gray_pixel(s);
    // The end of a span is exclusive, so 0 to 8 fills eight pixels. The second block is shifted by
    // 8 both ways, one full period of the dither matrix, so cell (x, y) of either block meets the
    // same threshold and one expected pattern serves both.
    for (int y = 0; y < 8; ++y) device_profile.plot_span(y, 0, 8);
    for (int y = 8; y < 16; ++y)
        for (int x = 8; x < 16; ++x) device_profile.plot_pixel(x, y);
    // Put back only the slots that were really exchanged, each by its own flag.
    if (swapped_span) restore_span_plotter();
    if (swapped_pixel) restore_pixel_plotter();
}

// One colour and the 8 by 8 pattern it must give. rows[y][x] is the cell in column x of row y. A
// plain area can name the same colour for both marks.
struct BlockCase {
    const char* name;
    const Adapter* adapter;
    double r, g, b;
    int hash_colour; // colour of the '#' cells
    int dot_colour;  // colour of the '.' cells
    const char* rows[8];
};

// A plain area: the same row string eight times. It is a macro, like the patterns below, because
// its braces have to initialise the rows array inside a table entry.
#define ALL(c)                                                                                     \
    { c, c, c, c, c, c, c, c }
// The number in a pattern's name is how many of its 64 cells are '#'. This one is a checkerboard,
// 8 rows of 4 cells.
#define LEVEL32                                                                                    \
    {                                                                                              \
        "#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#", "#.#.#.#.",        \
            ".#.#.#.#"                                                                             \
    }
// The rows hold 6, 4, 6, 4, 6, 4, 5 and 4 marks, 39 together. The odd rows are still those of the
// checkerboard; the seven extra cells all lie in even rows.
#define LEVEL39                                                                                    \
    {                                                                                              \
        "###.###.", ".#.#.#.#", "#.###.##", ".#.#.#.#", "###.###.", ".#.#.#.#", "#.#.#.##",        \
            ".#.#.#.#"                                                                             \
    }
// Below 32 the marks sit in the even rows only: 4 + 3 + 4 + 2 = 13.
#define LEVEL13                                                                                    \
    {                                                                                              \
        "#.#.#.#.", "........", "#.#...#.", "........", "#.#.#.#.", "........", "..#...#.",        \
            "........"                                                                             \
    }
// The even rows are full and the odd rows keep their checkerboard cells: 4 * 8 + 4 * 4 = 48.
#define LEVEL48                                                                                    \
    {                                                                                              \
        "########", ".#.#.#.#", "########", ".#.#.#.#", "########", ".#.#.#.#", "########",        \
            ".#.#.#.#"                                                                             \
    }
// Level 48 plus three more cells, two in row 1 and one in row 5.
#define LEVEL51                                                                                    \
    {                                                                                              \
        "########", "##.###.#", "########", ".#.#.#.#", "########", ".#.###.#", "########",        \
            ".#.#.#.#"                                                                             \
    }

// In the names, "a over b at n" means that n of the 64 cells show a and the rest b. Grays mix two
// neighbours on the gray ramp: with 16 colours the ramp is 0 to 3, so 0.4 lies at 1.2, a fifth of
// the way from 1 to 2, which is 13 cells. With 256 colours it is 0 to 31, and 0.5 lies at 15.5,
// half 15 and half 16. For dark red, 0.25 of full red leaves three quarters black, 48 cells.
const BlockCase BLOCK_CASES[] = {
    {"two colours gray 0.5: cells below 32 light", &TWO, 0.5, 0.5, 0.5, 1, 0, LEVEL32},
    {"two colours gray 1: all light", &TWO, 1, 1, 1, 1, 0, ALL("########")},
    {"two colours gray 0: all dark", &TWO, 0, 0, 0, 1, 0, ALL("........")},
    {"two colours mean of the components", &TWO, 1, 0.5, 0, 1, 0, LEVEL32},
    {"two colours above 1 is light", &TWO, 3, 3, 3, 1, 0, ALL("########")},
    {"16 gray 0.2: level 39 of 1 over 0", &SIXTEEN, 0.2, 0.2, 0.2, 1, 0, LEVEL39},
    {"16 gray 0.4: level 13 of 2 over 1", &SIXTEEN, 0.4, 0.4, 0.4, 2, 1, LEVEL13},
    {"16 gray 0.5: level 32 of 2 over 1", &SIXTEEN, 0.5, 0.5, 0.5, 2, 1, LEVEL32},
    {"16 gray 1: white", &SIXTEEN, 1, 1, 1, 3, 2, ALL("########")},
    {"16 pure red", &SIXTEEN, 1, 0, 0, 4, 4, ALL("########")},
    {"16 orange: yellow over red at 32", &SIXTEEN, 1, 0.5, 0, 5, 4, LEVEL32},
    {"16 dark red: black over red at 48", &SIXTEEN, 0.25, 0, 0, 0, 4, LEVEL48},
    {"16 pale red: red over gray at 51", &SIXTEEN, 0.6, 0.4, 0.4, 4, 2, LEVEL51},
    {"16 hue circle closes: red over magenta", &SIXTEEN, 1, 0, 0.5, 4, 9, LEVEL32},
    {"16 light red: white over red at 48", &SIXTEEN, 1, 0.75, 0.75, 3, 4, LEVEL48},
    {"4 gray 0.5: blue over black", &FOUR, 0.5, 0.5, 0.5, 3, 0, LEVEL32},
    {"4 pure green", &FOUR, 0, 1, 0, 2, 2, ALL("########")},
    {"4 light red: the background colour over red", &FOUR, 1, 0.75, 0.75, 3, 1, LEVEL48},
    {"256 gray 0.5: 16 over 15", &MANY, 0.5, 0.5, 0.5, 16, 15, LEVEL32},
    {"256 gray 1: top of the ramp", &MANY, 1, 1, 1, 31, 31, ALL("########")},
    {"256 gray above 1 stays on the ramp", &MANY, 1.5, 1.5, 1.5, 31, 31, ALL("########")},
    {"256 gray below 0 is black", &MANY, -0.5, -0.5, -0.5, 0, 0, ALL("########")},
    {"256 pure red", &MANY, 1, 0, 0, 32, 32, ALL("########")},
};

// Runs each case through both plotter slots and compares them with the same pattern, so a span
// plotter and a pixel plotter that disagree show up as a failure in one of the two blocks.
TEST(ColourBlock, ClassRulesGiveTheBlock) {
    for (const BlockCase& c : BLOCK_CASES) {
        open_adapter(*c.adapter);
        draw_blocks(colour_state(c.r, c.g, c.b));
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                // Any mark other than '#' counts as the dot colour.
                int expected = c.rows[y][x] == '#' ? c.hash_colour : c.dot_colour;
                EXPECT_EQ(pc::getpixel(x, y), expected) << c.name << " span at " << x << "," << y;
                EXPECT_EQ(pc::getpixel(x + 8, y + 8), expected)
                    << c.name << " pixel at " << x << "," << y;
            }
    }
}

// The colours the adapter shows for the programmed palettes (its 6-bit levels
// widened to 8 bits: one third 85, two thirds 170).
TEST(Palettes, ProgrammedColours) {
    // Spot checks of single palette entries. With 16 colours, 0 to 3 are grays, 4 to 9 the six
    // hues, and the checked entries above them are black. With 256 colours, 0 to 31 are the gray
    // ramp and the hues start at 32, with the main ones 37 entries apart. Values such as 121 and
    // 251 come from the 6-bit steps: level 30 of 63 is 30 * 255 / 63 = 121.4, and level 62 gives
    // 250.95.
    struct Case {
        const Adapter* adapter;
        int colour;
        uint8_t rgb[3];
    } cases[] = {
        {&SIXTEEN, 0, {0, 0, 0}},       {&SIXTEEN, 1, {85, 85, 85}},
        {&SIXTEEN, 2, {170, 170, 170}}, {&SIXTEEN, 3, {255, 255, 255}},
        {&SIXTEEN, 4, {255, 85, 85}},   {&SIXTEEN, 5, {255, 255, 85}},
        {&SIXTEEN, 6, {85, 255, 85}},   {&SIXTEEN, 7, {85, 255, 255}},
        {&SIXTEEN, 8, {85, 85, 255}},   {&SIXTEEN, 9, {255, 85, 255}},
        {&SIXTEEN, 10, {0, 0, 0}},      {&SIXTEEN, 15, {0, 0, 0}},
        {&FOUR, 0, {0, 0, 0}},          {&FOUR, 1, {255, 85, 85}},
        {&FOUR, 2, {85, 255, 85}},      {&FOUR, 3, {85, 85, 255}},
        {&MANY, 0, {0, 0, 0}},          {&MANY, 15, {121, 121, 121}},
        {&MANY, 16, {130, 130, 130}},   {&MANY, 31, {255, 255, 255}},
        {&MANY, 32, {255, 0, 0}},       {&MANY, 69, {255, 251, 0}},
        {&MANY, 106, {0, 255, 0}},      {&MANY, 143, {0, 255, 251}},
        {&MANY, 180, {0, 4, 255}},      {&MANY, 217, {247, 0, 255}},
        {&MANY, 255, {255, 0, 0}},
    };
    for (const Case& c : cases) {
        open_adapter(*c.adapter);
        pc::ScreenImage image;
        // Without an image there is no palette to read, so the test stops here.
        ASSERT_TRUE(pc::visible_page(image));
        // The palette is one flat array with three bytes for each colour number, in the order red,
        // green, blue.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(image.palette_rgb[3 * c.colour + i], c.rgb[i])
                << c.adapter->name << " colour " << c.colour;
    }
}

// Looks at the mix itself before any plotter turns it into pixels, with colours whose blocks are
// also in the table above.
TEST(ColourMix, FieldsOfTheGivenExamples) {
    open_adapter(SIXTEEN);
    // Orange has hue 1/12, halfway along the sixth of the circle between red (4) and yellow (5),
    // hence level 32. It is fully saturated, so the saturation level is the whole 64.
    select_draw_colour(colour_state(1, 0.5, 0));
    EXPECT_EQ(colour_mix.hue_colour, 4);
    EXPECT_EQ(colour_mix.next_hue_colour, 5);
    EXPECT_EQ(colour_mix.hue_level, 32);
    EXPECT_EQ(colour_mix.saturation_level, 64);
    // The lightness is 0.125, a quarter of the 0.5 at which a hue is pure, so three quarters of
    // the cells, 48, go to black.
    select_draw_colour(colour_state(0.25, 0, 0));
    EXPECT_EQ(colour_mix.shade_colour, 0);
    EXPECT_EQ(colour_mix.shade_level, 48);
    // Saturation 0.1 gives 6, raised to 6 + 58 * 3 / 4 = 49.
    select_draw_colour(colour_state(0.55, 0.45, 0.45));
    EXPECT_EQ(colour_mix.saturation_level, 49);
    EXPECT_EQ(colour_mix.gray_colour, 2);

    open_adapter(MANY);
    // 0.5 * 31 = 15.5 on the 32-step ramp: colours 15 and 16, half each.
    select_draw_colour(colour_state(0.5, 0.5, 0.5));
    EXPECT_EQ(colour_mix.low_colour, 15);
    EXPECT_EQ(colour_mix.high_colour, 16);
    EXPECT_EQ(colour_mix.level, 32);
}

// Checks the conversion to hue, lightness and saturation, then the helper for the way back. Hue is
// a fraction of a full turn. The expected green and blue are the six-digit 0.333333 and 0.666666,
// and the 1e-9 tolerance is tight enough that an exact third would fail. A gray yields hue 100,
// far outside one turn, as the mark for "no hue".
TEST(ColourMix, HueAndLightness) {
    struct Case {
        const char* name;
        double r, g, b;
        double h, l, s;
    } cases[] = {
        {"red", 1, 0, 0, 0, 0.5, 1},
        {"orange", 1, 0.5, 0, 1 / 12.0, 0.5, 1},
        {"green", 0, 1, 0, 0.333333, 0.5, 1},
        {"blue", 0, 0, 1, 0.666666, 0.5, 1},
        {"magenta-red", 1, 0, 0.5, 11 / 12.0, 0.5, 1},
        {"dark", 0.25, 0, 0, 0, 0.125, 1},
        {"light", 1, 0.5, 0.5, 0, 0.75, 1},
        {"gray has no hue", 0.3, 0.3, 0.3, 100, 0.3, 0},
    };
    for (const Case& c : cases) {
        double h, l, s;
        rgb_to_hls(c.r, c.g, c.b, h, l, s);
        EXPECT_NEAR(h, c.h, 1e-9) << c.name;
        EXPECT_NEAR(l, c.l, 1e-12) << c.name;
        EXPECT_NEAR(s, c.s, 1e-12) << c.name;
    }
    // With bounds 0 and 1 the result traces the curve of one component around the circle: it rises
    // over the first sixth, stays at 1, falls to 0 at two thirds and stays there. Hues outside 0
    // to 1 are brought back by a turn, so 1.3 acts as 0.3 and -0.9 as 0.1.
    struct Component {
        double h, value;
    } components[] = {{0.0, 0},
                      {0.08333, 0.08333 / 0.16666},
                      {0.3, 1},
                      {0.6, (0.666666 - 0.6) / 0.16666},
                      {0.8, 0},
                      {1.3, 1},
                      {-0.9, (0.1) / 0.16666}};
    for (const Component& c : components)
        EXPECT_NEAR(hue_component(0, 1, c.h), c.value, 1e-9) << c.h;
}

// Six hues, colours 4 to 9, share the circle, so the position is six times the hue: 11/12 gives
// 5.5, halfway from colour 9 back to 4. 1.25 loses its whole turn and gives 1.5, halfway from 5 to
// 6. The mark 100 has to be recognised before whole turns are dropped, or it would come out as
// red; it gives blue for both colours. NaN ends as plain red.
TEST(ColourMix, HueToColoursOnSixteenColours) {
    open_adapter(SIXTEEN);
    struct Case {
        const char* name;
        double h;
        int hue, next, level;
    } cases[] = {
        {"red", 0, 4, 5, 0},
        {"between red and yellow", 1 / 12.0, 4, 5, 32},
        {"last step closes the circle", 11 / 12.0, 9, 4, 32},
        {"a full turn is red", 1.0, 4, 5, 0},
        {"whole turns dropped", 1.25, 5, 6, 32},
        {"no hue", 100, 8, 8, 64},
        {"NaN", std::nan(""), 4, 5, 0},
    };
    for (const Case& c : cases) {
        hue_to_colours(c.h);
        EXPECT_EQ(colour_mix.hue_colour, c.hue) << c.name;
        EXPECT_EQ(colour_mix.next_hue_colour, c.next) << c.name;
        EXPECT_EQ(colour_mix.hue_level, c.level) << c.name;
        EXPECT_EQ(colour_mix.gray_colour, 2) << c.name;
    }
}

// The row index comes from y and the column from x, each reduced to 0 to 7 even when negative: -1
// becomes 7, and -32000, a multiple of 8, becomes 0. A plain remainder would give -1 for the first
// and index outside the matrix.
TEST(Plotters, ThresholdReadsTheLowThreeBits) {
    EXPECT_EQ(dither_threshold(-1, 0), DITHER_MATRIX[0][7]);
    EXPECT_EQ(dither_threshold(-1, -1), DITHER_MATRIX[7][7]);
    EXPECT_EQ(dither_threshold(-32000, 9), DITHER_MATRIX[1][0]);
    EXPECT_EQ(dither_threshold(13, 6), DITHER_MATRIX[6][5]);
}

// Each case draws pure red, colour 4 in every cell, so dithering leaves no holes and a missing
// pixel can only come from the range. Each case also checks a row of its own.
TEST(Plotters, SpansCoverFromUpToButNotIncludingTheEnd) {
    open_adapter(SIXTEEN);
    select_draw_colour(colour_state(1, 0, 0));
    struct Case {
        const char* name;
        int y, from, to;
        int first_set, last_set; // -1: nothing set
    } cases[] = {
        {"plain span", 20, 3, 7, 3, 6},
        {"empty span", 21, 7, 7, -1, -1},
        {"reversed span", 22, 9, 4, -1, -1},
        {"clipped at the left", 23, -50, 2, 0, 1},
        {"row above the screen", -1, 0, 10, -1, -1},
    };
    for (const Case& c : cases) {
        device_profile.plot_span(c.y, c.from, c.to);
        // There is no row -1 to read back, so that case looks at row 0, where a span that was
        // wrongly moved onto the screen would show.
        int row = c.y < 0 ? 0 : c.y;
        for (int x = 0; x < 12; ++x) {
            // Twelve columns take in pixels on both sides of each short span, so drawing too far
            // fails just as drawing too little does.
            bool set = c.first_set >= 0 && x >= c.first_set && x <= c.last_set;
            EXPECT_EQ(pc::getpixel(x, row) == 4, set) << c.name << " x=" << x;
        }
    }
    // A span reaching far beyond the right edge ends at the edge.
    device_profile.plot_span(30, 0, 32000);
    // getmaxx is the last valid column, not the width, so this is the final pixel of the row.
    EXPECT_EQ(pc::getpixel(pc::getmaxx(), 30), 4);
}

// Both slots must be exchanged exactly when the three components are equal and the adapter is not
// a two-colour one. A blue of 0.4 beside two values of 0.3 is enough to prevent it.
TEST(Plotters, GraySwapOnlyForGraysOnColourAdapters) {
    struct Case {
        const char* name;
        const Adapter* adapter;
        double r, g, b;
        bool swapped;
    } cases[] = {
        {"gray on 16 colours", &SIXTEEN, 0.3, 0.3, 0.3, true},
        {"gray on 256 colours", &MANY, 0, 0, 0, true},
        {"colour on 16 colours", &SIXTEEN, 0.3, 0.3, 0.4, false},
        {"gray on two colours", &TWO, 0.3, 0.3, 0.3, false},
    };
    for (const Case& c : cases) {
        open_adapter(*c.adapter);
        // Remember the plotters the profile chose, to compare after the restore.
        PixelPlotter pixel = device_profile.plot_pixel;
        SpanPlotter span = device_profile.plot_span;
        GState s = colour_state(c.r, c.g, c.b);
        EXPECT_EQ(swap_in_gray_pixel(s), c.swapped) << c.name;
        EXPECT_EQ(swap_in_gray_span(s), c.swapped) << c.name;
        EXPECT_EQ(device_profile.plot_pixel == plot_gray_pixel, c.swapped) << c.name;
        EXPECT_EQ(device_profile.plot_span == plot_gray_span, c.swapped) << c.name;
        // The restores run even where nothing was swapped, so this also checks that such a call
        // leaves the chosen plotters in place.
        restore_pixel_plotter();
        restore_span_plotter();
        EXPECT_EQ(device_profile.plot_pixel, pixel) << c.name;
        EXPECT_EQ(device_profile.plot_span, span) << c.name;
    }
}

} // namespace
