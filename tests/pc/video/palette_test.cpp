/*
 * Sets palette registers and colour table entries and checks the colours that reach the screen
 * image. The tests open a mode, change the palette through the graphics calls and read the result
 * back with shown, which fetches a new image each time. That way they cover the whole path from
 * register value to RGB bytes, including the modes that ignore palette changes.
 */
#include <gtest/gtest.h>

#include "adapter_test_support.h"

namespace {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

// Lets a failed comparison print the components.
std::ostream& operator<<(std::ostream& o, const Rgb& c) {
    return o << "(" << c.r << "," << c.g << "," << c.b << ")";
}

Rgb shown(int colour) {
    pc::ScreenImage image;
    EXPECT_TRUE(pc::visible_page(image));
    const uint8_t* p = image.palette_rgb.data() + 3 * colour;
    return {p[0], p[1], p[2]};
}

// The low three bits give blue, green and red at 170, the next three add 85 in the same order: 20
// is 16 + 4, so green 85 and red 170.
TEST(Palette, RegisterValuesAreSixBitRgbRGB) {
    const struct {
        int value;
        Rgb rgb;
    } cases[] = {
        {0, {0, 0, 0}},        {56, {85, 85, 85}},   {7, {170, 170, 170}}, {63, {255, 255, 255}},
        {60, {255, 85, 85}},   {62, {255, 255, 85}}, {58, {85, 255, 85}},  {59, {85, 255, 255}},
        {57, {85, 85, 255}},   {61, {255, 85, 255}}, {4, {170, 0, 0}},     {20, {170, 85, 0}},
        {64 + 1, {0, 0, 170}}, // only the low six bits count
    };
    for (int driver : {pc::DRIVER_EGA, pc::DRIVER_VGA}) {
        open_mode(driver, 1);
        for (const auto& c : cases) {
            pc::setpalette(7, c.value);
            EXPECT_EQ(shown(7), c.rgb) << "driver " << driver << " value " << c.value;
        }
    }
    open_mode(pc::DRIVER_EGA64, 1);
    pc::setpalette(3, 57);
    EXPECT_EQ(shown(3), (Rgb{85, 85, 255}));
}

TEST(Palette, TheColourTableSitsBehindTheRegistersOnVga) {
    open_mode(pc::DRIVER_VGA, 2);
    // Register 2 now points at table entry 40, so changing that entry changes colour 2.
    pc::setpalette(2, 40);
    pc::setrgbpalette(40, 252, 128, 4);
    // Each component loses its low two bits and is scaled back up: 128 becomes 32 of 63, shown as
    // 130.
    EXPECT_EQ(shown(2), (Rgb{255, 130, 4})); // six bits a component, widened
    open_mode(pc::DRIVER_EGA, 1);            // the EGA has no such table
    pc::setpalette(2, 40);
    Rgb before = shown(2);
    pc::setrgbpalette(40, 252, 128, 4);
    EXPECT_EQ(shown(2), before);
}

TEST(Palette, TheManyColourModeShowsItsTable) {
    open_mode(pc::DRIVER_IBM8514, 1);
    EXPECT_EQ(shown(0), (Rgb{0, 0, 0}));
    pc::setrgbpalette(255, 300, -4, 128); // components are kept within 0..255
    EXPECT_EQ(shown(255), (Rgb{255, 0, 130}));
    pc::putpixel(3, 0, 255);
    pc::ScreenImage image;
    pc::visible_page(image);
    EXPECT_EQ(image.pixels[3], 255);
}

TEST(Palette, TwoColourModesShowBlackAndWhite) {
    const struct {
        int driver, mode;
    } modes[] = {{pc::DRIVER_CGA, 4},
                 {pc::DRIVER_MCGA, 5},
                 {pc::DRIVER_EGAMONO, 0},
                 {pc::DRIVER_HERCMONO, 0},
                 {pc::DRIVER_ATT400, 5}};
    for (const auto& m : modes) {
        open_mode(m.driver, m.mode);
        // Both changes would show if they took effect: white for colour 0 and black for colour 1.
        pc::setpalette(0, 63);
        pc::setrgbpalette(1, 0, 0, 0);
        EXPECT_EQ(shown(0), (Rgb{0, 0, 0})) << m.driver;
        EXPECT_EQ(shown(1), (Rgb{255, 255, 255})) << m.driver;
        // 3 is binary 11, and one bit per pixel leaves 1.
        pc::putpixel(0, 0, 3); // only the colour bits the mode has count
        pc::ScreenImage image;
        pc::visible_page(image);
        EXPECT_EQ(image.pixels[0], 1);
    }
}

TEST(Palette, ChangesCountAsScreenChanges) {
    open_mode(pc::DRIVER_VGA, 2);
    uint64_t before = pc::screen_generation();
    pc::setpalette(1, 5);
    EXPECT_GT(pc::screen_generation(), before);
    before = pc::screen_generation();
    pc::setrgbpalette(1, 5, 5, 5);
    EXPECT_GT(pc::screen_generation(), before);
    before = pc::screen_generation();
    // Registers run from 0 to 15, so 16 is the first bad one; it sets an error and leaves the
    // generation alone.
    pc::setpalette(16, 5); // no such register: nothing changes
    EXPECT_EQ(pc::screen_generation(), before);
    EXPECT_NE(pc::graphresult(), 0);
}

} // namespace
