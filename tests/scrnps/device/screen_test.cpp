// The device profile that screen_open fills in, the ink it leaves selected,
// the display page and the text screen put back by screen_close.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "pc/machine.h"
#include "pc/text/conio.h"
#include "pc/video/graphics.h"
#include "scrnps/device/device_profile.h"
#include "scrnps/device/screen.h"
#include "scrnps/graphics/gstate.h"
#include "scrnps/interp/options.h"
#include "scrnps/interp/program_start.h"

namespace {

// Default options with the given device, as the command line leaves them.
void set_options(const char* device) {
    // The words are static and writable because argv takes plain char pointers, and so that a
    // pointer kept from parsing stays valid after this function returns.
    static char program[] = "scrnps", input[] = "picture.ps";
    char* argv[] = {program, input, nullptr};
    const char* bad = nullptr;
    parse_options(2, argv, &bad);
    // The device is set after parsing, so parsing cannot overwrite it. For the same reason, tests
    // change further options only after calling this function.
    options.device_name = device;
}

// Gives each test a freshly reset machine and program, because the profile, the options and the
// screen are global and would carry over from one test to the next.
class ScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        pc::pc_reset();
        scrnps_reset();
        ::setenv("DOSPC_SCREEN", "none", 1);
        gstate_init();
    }
};

// Opens and closes every device twice, normally and in reverse video. An empty device name must
// behave like "detect", which picks the 640 by 480 VGA mode here.
TEST_F(ScreenTest, ProfileOfEveryDevice) {
    struct Case {
        const char* name;
        int driver, mode;
        bool two_colour;
        int colour_count;
        double ppi_x, ppi_y;
        int light; // background normal, ink in reverse video
    } cases[] = {
        {"cga", 1, 4, true, 2, 64, 28.55, 1},   {"mcga", 2, 5, true, 2, 64, 64, 1},
        {"ega", 3, 1, false, 16, 64, 50, 3},    {"egalow", 4, 1, false, 4, 64, 50, 3},
        {"egamono", 5, 0, true, 2, 64, 50, 1},  {"vga", 9, 1, false, 16, 64, 50, 3},
        {"vgahi", 9, 2, false, 16, 64, 64, 3},  {"hercules", 7, 0, true, 2, 83.5, 60.5, 1},
        {"8514", 6, 1, false, 256, 93, 93, 31}, {"ATT", 8, 5, true, 2, 64, 50, 1},
        {"detect", 9, 2, false, 16, 64, 64, 3}, {"", 9, 2, false, 16, 64, 64, 3},
    };
    for (const Case& c : cases) {
        for (bool reverse : {false, true}) {
            set_options(c.name);
            // This has to come after set_options and before screen_open, which picks the
            // background and the ink from it.
            options.reverse_video = reverse;
            screen_open();
            const DeviceProfile& p = device_profile;
            EXPECT_EQ(p.driver, c.driver) << c.name;
            EXPECT_EQ(p.mode, c.mode) << c.name;
            EXPECT_EQ(p.two_colour, c.two_colour) << c.name;
            EXPECT_EQ(p.colour, !c.two_colour) << c.name;
            EXPECT_EQ(p.colour_count, c.colour_count) << c.name;
            EXPECT_EQ(p.four_colour, c.colour_count == 4) << c.name;
            EXPECT_EQ(p.many_colour, c.colour_count == 256) << c.name;
            // Doubles are compared exactly, so the profile must hold these very values, 28.55 and
            // 83.5 included, and not results that are merely close.
            EXPECT_EQ(p.ppi_x, c.ppi_x) << c.name;
            EXPECT_EQ(p.ppi_y, c.ppi_y) << c.name;
            // Without a size option the picture fills the screen. getmaxx and getmaxy are the last
            // valid coordinates, hence the + 1. All these checks must come before screen_close,
            // while the graphics mode is still on.
            EXPECT_EQ(p.picture_width, pc::getmaxx() + 1) << c.name;
            EXPECT_EQ(p.picture_height, pc::getmaxy() + 1) << c.name;
            EXPECT_EQ(p.text_font, 2) << c.name;
            EXPECT_EQ(p.page, 0) << c.name;
            EXPECT_NE(p.plot_pixel, nullptr) << c.name;
            EXPECT_NE(p.plot_span, nullptr) << c.name;
            // Reverse video exchanges the two: normally the background is the light colour and the
            // ink 0, in reverse the background is 0 and the ink the light colour.
            EXPECT_EQ(pc::getpixel(0, 0), reverse ? 0 : c.light) << c.name << " background";
            EXPECT_EQ(pc::getcolor(), reverse ? c.light : 0) << c.name << " ink";
            screen_close();
        }
    }
}

// An empty option or one starting with 1 gives page 0; "10" shows that the text is not compared as
// a whole. "2" and even "0" give page 1.
TEST_F(ScreenTest, MonitorChoosesThePage) {
    struct Case {
        const char* monitor;
        int page;
    } cases[] = {{"", 0}, {"1", 0}, {"10", 0}, {"2", 1}, {"0", 1}};
    for (const Case& c : cases) {
        set_options("vga");
        options.monitor = c.monitor;
        screen_open();
        EXPECT_EQ(device_profile.page, c.page) << c.monitor;
        // The page not chosen was never painted.
        pc::setvisualpage(1 - c.page);
        pc::ScreenImage image;
        ASSERT_TRUE(pc::visible_page(image));
        // A painted page would hold 3 here, the normal vga background, so 0 proves that the
        // clearing touched the chosen page alone.
        EXPECT_EQ(image.pixels[0], 0) << c.monitor;
        screen_close();
    }
}

TEST_F(ScreenTest, CloseRestoresTheTextScreenAndCursor) {
    // One text screen is 80 by 25 cells of two bytes, the character and then its attribute.
    static unsigned char before[80 * 25 * 2], after[80 * 25 * 2];
    for (int i = 0; i < 80 * 25; ++i) {
        // The cycles of 26 letters and 7 attributes repeat together only every 182 cells, so no
        // two rows are alike and a screen restored a row off would be noticed.
        before[2 * i] = static_cast<unsigned char>('A' + i % 26);
        before[2 * i + 1] = static_cast<unsigned char>(0x10 + i % 7);
    }
    ASSERT_NE(pc::puttext(1, 1, 80, 25, before), 0);
    pc::gotoxy(17, 9);
    set_options("vgahi");
    screen_open();
    // Move the cursor while graphics is on. Finding it at (17, 9) afterwards then shows that
    // screen_close put it back, and not that nobody had touched it.
    pc::gotoxy(1, 1);
    screen_close();
    ASSERT_NE(pc::gettext(1, 1, 80, 25, after), 0);
    EXPECT_EQ(std::memcmp(before, after, sizeof before), 0);
    EXPECT_EQ(pc::wherex(), 17);
    EXPECT_EQ(pc::wherey(), 9);
    EXPECT_FALSE(pc::graphics_mode());
}

TEST_F(ScreenTest, PageMatrixFollowsThePictureSize) {
    set_options("vgahi");
    // Only the width is set, so the picture height stays 0, the same situation as -w alone on the
    // command line.
    options.image_width = 320;
    screen_open();
    // The matrix depends on the picture size and resolution in the profile, so it can be set only
    // once screen_open has filled them in.
    reset_page_matrix();
    // Height 0: user y = 0 lands on the row above the screen.
    int16_t X, Y;
    user_to_device(0, 0, X, Y);
    EXPECT_EQ(X, 0);
    EXPECT_EQ(Y, 0); // -1 + 0.5 truncates toward zero
    user_to_device(0, 72, X, Y);
    // 72 user units are one inch, 64 pixels on this device: -1 - 64 + 0.5 = -64.5, which truncates
    // toward zero to -64.
    EXPECT_EQ(Y, -64);
    screen_close();
}

} // namespace
