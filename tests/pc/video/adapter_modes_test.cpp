/*
 * Opens graphics modes on simulated adapters and checks what programs and the screen image then
 * see. Each test puts its settings in the environment through graphics_settings, which makes the
 * adapter read them anew, and then calls detectgraph, initgraph or the registration functions. The
 * environment belongs to the whole process, so a test that names an adapter or a fault has to
 * clear it before the next one relies on the defaults. Most checks run from tables, where a new
 * mode or adapter is one more row.
 */
#include <gtest/gtest.h>

#include "adapter_test_support.h"

namespace {

// One row of the mode table. The colours and pages are counts, so the highest colour is one less,
// and pages decides what the page test expects.
struct ModeCase {
    const char* name;
    int driver, mode, width, height, colours, pages;
};

const ModeCase MODES[] = {
    {"cga", pc::DRIVER_CGA, 4, 640, 200, 2, 1},
    {"mcga", pc::DRIVER_MCGA, 5, 640, 480, 2, 1},
    {"ega", pc::DRIVER_EGA, 1, 640, 350, 16, 2},
    {"egalow", pc::DRIVER_EGA64, 1, 640, 350, 4, 1},
    {"egamono", pc::DRIVER_EGAMONO, 0, 640, 350, 2, 1},
    {"vga_low", pc::DRIVER_VGA, 0, 640, 200, 16, 1},
    {"vga", pc::DRIVER_VGA, 1, 640, 350, 16, 2},
    {"vgahi", pc::DRIVER_VGA, 2, 640, 480, 16, 1},
    {"hercules", pc::DRIVER_HERCMONO, 0, 720, 348, 2, 2},
    {"ibm8514", pc::DRIVER_IBM8514, 1, 1024, 768, 256, 1},
    {"att", pc::DRIVER_ATT400, 5, 640, 400, 2, 1},
};

// Reads a pixel from the image of the shown page, whereas getpixel belongs to the drawing side.
// Pixels lie row by row, one entry each, so the index is y times the width plus x.
int visible_colour(int x, int y) {
    pc::ScreenImage image;
    EXPECT_TRUE(pc::visible_page(image));
    return image.pixels[static_cast<size_t>(y) * image.width + x];
}

TEST(AdapterModes, GeometryColoursAndPages) {
    for (const ModeCase& c : MODES) {
        SCOPED_TRACE(c.name);
        open_mode(c.driver, c.mode);
        EXPECT_TRUE(pc::graphics_mode());
        EXPECT_EQ(pc::getmaxx(), c.width - 1);
        EXPECT_EQ(pc::getmaxy(), c.height - 1);
        EXPECT_EQ(pc::getmaxcolor(), c.colours - 1);
        pc::ScreenImage image;
        ASSERT_TRUE(pc::visible_page(image));
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
        EXPECT_EQ(image.colours, c.colours);
        // The palette holds three bytes, red, green and blue, for each colour: 48 for 16 colours.
        EXPECT_EQ(image.palette_rgb.size(), static_cast<size_t>(c.colours) * 3);

        // Draw on page 1: with two pages the shown page 0 stays clear until
        // page 1 is shown; with one page the request is ignored.
        pc::setactivepage(1);
        // The far corner also proves that the full size can be drawn on, and colour 1 exists even
        // in the two-colour modes.
        pc::putpixel(c.width - 1, c.height - 1, 1);
        pc::setvisualpage(1);
        EXPECT_EQ(visible_colour(c.width - 1, c.height - 1), 1);
        pc::setvisualpage(0);
        // With two pages the pixel went to page 1, so page 0 still shows 0. With one page both
        // page requests had no effect, and the pixel is there each time.
        EXPECT_EQ(visible_colour(c.width - 1, c.height - 1), c.pages == 2 ? 0 : 1);
        pc::closegraph();
        EXPECT_FALSE(pc::graphics_mode());
        // After closegraph there is no picture to fetch, and visible_page says so by returning
        // false.
        EXPECT_FALSE(pc::visible_page(image));
    }
}

TEST(AdapterModes, InitgraphClearsThePageAndSelectsTheLastColour) {
    open_mode(pc::DRIVER_EGA, 1);
    pc::putpixel(5, 5, 7);
    // The mode is opened again without closegraph, so it is initgraph itself that must clear the
    // pixel and choose colour 15, the last of 16.
    open_mode(pc::DRIVER_EGA, 1);
    EXPECT_EQ(pc::getpixel(5, 5), 0);
    EXPECT_EQ(pc::getcolor(), 15);
}

// A null adapter leaves the setting out, which must act like "vga".
struct DetectCase {
    const char* adapter;
    int driver, mode;
};

TEST(AdapterDetection, NamedAdapterIsWhatDetectionReportsAndOpens) {
    const DetectCase cases[] = {
        {nullptr, pc::DRIVER_VGA, 2},       {"vga", pc::DRIVER_VGA, 2},
        {"ega", pc::DRIVER_EGA, 1},         {"ega64", pc::DRIVER_EGA64, 1},
        {"egamono", pc::DRIVER_EGAMONO, 0}, {"cga", pc::DRIVER_CGA, 4},
        {"mcga", pc::DRIVER_MCGA, 5},       {"hercules", pc::DRIVER_HERCMONO, 0},
        {"att", pc::DRIVER_ATT400, 5},      {"8514", pc::DRIVER_IBM8514, 1},
    };
    for (const DetectCase& c : cases) {
        SCOPED_TRACE(c.adapter ? c.adapter : "(default)");
        graphics_settings(c.adapter);
        // The -1 values match no expected row, so a detection that wrote nothing would be noticed.
        int d = -1, m = -1;
        pc::detectgraph(&d, &m);
        EXPECT_EQ(d, c.driver);
        EXPECT_EQ(m, c.mode);
        // With DRIVER_DETECT initgraph picks driver and mode itself and writes both back; for
        // "ega" the 0 passed as mode becomes 1.
        d = pc::DRIVER_DETECT;
        m = 0;
        pc::initgraph(&d, &m, "");
        EXPECT_EQ(pc::graphresult(), 0);
        EXPECT_EQ(d, c.driver);
        EXPECT_EQ(m, c.mode);
        pc::closegraph();
    }
}

// The fault is a comma-separated list of injected failures, or null for none. The code is the
// expected graphresult, 0 where the mode should open.
struct FailureCase {
    const char* name;
    const char* adapter;
    const char* fault;
    int driver, mode;
    int code;
};

TEST(AdapterDetection, InitgraphFailuresLeaveTheCodeInDriver) {
    const FailureCase cases[] = {
        {"no adapter, detect", "none", nullptr, pc::DRIVER_DETECT, 0, -2},
        {"no adapter, vga", "none", nullptr, pc::DRIVER_VGA, 2, -2},
        {"cga cannot show ega", "cga", nullptr, pc::DRIVER_EGA, 1, -2},
        {"hercules cannot show cga", "hercules", nullptr, pc::DRIVER_CGA, 4, -2},
        {"ega cannot show vga", "ega", nullptr, pc::DRIVER_VGA, 1, -2},
        {"egamono shows only itself", "egamono", nullptr, pc::DRIVER_EGA, 1, -2},
        {"unknown driver", nullptr, nullptr, 12, 0, -4},
        {"unknown mode", nullptr, nullptr, pc::DRIVER_VGA, 7, -10},
        {"injected -5", nullptr, "initgraph:-5", pc::DRIVER_VGA, 2, -5},
        {"injected -3 among others", nullptr, "dos:2,initgraph:-3", pc::DRIVER_DETECT, 0, -3},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        graphics_settings(c.adapter, c.fault);
        int d = c.driver, m = c.mode;
        pc::initgraph(&d, &m, "");
        // The code comes back twice, in the driver variable and from graphresult. The driver
        // passed in is lost, so each case starts from a fresh copy.
        EXPECT_EQ(d, c.code);
        EXPECT_EQ(pc::graphresult(), c.code);
        EXPECT_FALSE(pc::graphics_mode());
    }
    graphics_settings("none");
    int d = 0, m = 0;
    // detectgraph has no adapter to report either and puts the same -2 in the driver variable.
    pc::detectgraph(&d, &m);
    EXPECT_EQ(d, -2);
    // Clears the environment so that later tests get the default adapter.
    graphics_settings(nullptr);
}

TEST(AdapterDetection, OtherAdaptersShowTheirCompatibleModes) {
    const FailureCase cases[] = {
        {"ega runs cga", "ega", nullptr, pc::DRIVER_CGA, 4, 0},
        {"ega runs egalow", "ega", nullptr, pc::DRIVER_EGA64, 1, 0},
        {"mcga runs cga", "mcga", nullptr, pc::DRIVER_CGA, 4, 0},
        {"8514 runs vga", "8514", nullptr, pc::DRIVER_VGA, 2, 0},
        {"vga runs hercules", "vga", nullptr, pc::DRIVER_HERCMONO, 0, 0},
        {"vga runs 8514", "vga", nullptr, pc::DRIVER_IBM8514, 1, 0},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        graphics_settings(c.adapter, c.fault);
        int d = c.driver, m = c.mode;
        pc::initgraph(&d, &m, "");
        EXPECT_EQ(pc::graphresult(), 0);
        // The requested driver stays as it was: a compatible adapter does not replace it with its
        // own.
        EXPECT_EQ(d, c.driver);
        pc::closegraph();
    }
    graphics_settings(nullptr);
}

// The two faults are independent: "driver" leaves fonts working and "font" leaves drivers working.
// The first pair shows that both succeed without a fault.
TEST(AdapterRegistration, FaultsMakeRegistrationFail) {
    graphics_settings(nullptr);
    EXPECT_GE(pc::register_driver(pc::LINKED_EGAVGA), 0);
    EXPECT_GE(pc::register_font(pc::LINKED_SMALL_FONT), 0);
    graphics_settings(nullptr, "driver");
    EXPECT_LT(pc::register_driver(pc::LINKED_CGA), 0);
    EXPECT_GE(pc::register_font(pc::LINKED_SMALL_FONT), 0);
    graphics_settings(nullptr, "font");
    EXPECT_GE(pc::register_driver(pc::LINKED_ATT), 0);
    EXPECT_LT(pc::register_font(pc::LINKED_SMALL_FONT), 0);
    graphics_settings(nullptr);
}

// Names are matched in lower case only, and an initgraph fault needs a complete negative number:
// no value, "x", "-2x" and 3 are all refused.
TEST(AdapterSettingsDeathTest, UnreadableValuesEndWithStatusTwo) {
    const struct {
        const char* adapter;
        const char* fault;
    } cases[] = {{"VGA", nullptr},         {"svga", nullptr},          {nullptr, "initgraph"},
                 {nullptr, "initgraph:x"}, {nullptr, "initgraph:-2x"}, {nullptr, "initgraph:3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.adapter ? c.adapter : c.fault);
        graphics_settings(c.adapter, c.fault);
        // The check ends the process, so it runs in a child. The last argument is matched against
        // its error output, which must name the variable at fault.
        EXPECT_EXIT(pc::graphics_settings_check(), testing::ExitedWithCode(2),
                    c.adapter ? "DOSPC_ADAPTER" : "DOSPC_FAULT");
    }
    graphics_settings(nullptr);
}

} // namespace
