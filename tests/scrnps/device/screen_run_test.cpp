// The screen set-up seen from outside: scrnps on an empty picture, the screen
// as it is left, and the device errors on the error stream.
#include <gtest/gtest.h>

#include "run_scrnps.h"

namespace {

using run_scrnps::run;

// What one -device name must produce. The width and height are those of the whole screen, and the
// RGB triple belongs to the background colour number, not to colour 0.
struct Device {
    const char* name;
    int width, height;
    int background; // colour number of the normal background
    uint8_t rgb[3]; // what the adapter shows for it
};

// The background is the highest colour number in use on the smaller palettes, and the top of the
// gray ramp, 31, on the 8514. On egalow that number, 3, is blue, so its background is not white.
const Device DEVICES[] = {
    {"cga", 640, 200, 1, {255, 255, 255}},     {"mcga", 640, 480, 1, {255, 255, 255}},
    {"ega", 640, 350, 3, {255, 255, 255}},     {"egalow", 640, 350, 3, {85, 85, 255}},
    {"egamono", 640, 350, 1, {255, 255, 255}}, {"vga", 640, 350, 3, {255, 255, 255}},
    {"vgahi", 640, 480, 3, {255, 255, 255}},   {"hercules", 720, 348, 1, {255, 255, 255}},
    {"8514", 1024, 768, 31, {255, 255, 255}},  {"ATT", 640, 400, 1, {255, 255, 255}},
    {"detect", 640, 480, 3, {255, 255, 255}}, // the virtual PC's VGA, highest mode
};

// Runs each device normally and with -reverse on an empty picture, so that every pixel left on the
// screen comes from the clearing alone.
TEST(ScreenRun, EveryDeviceClearsItsWholeScreen) {
    for (const Device& d : DEVICES) {
        for (bool reverse : {false, true}) {
            std::vector<std::string> args = {"-device", d.name};
            if (reverse) args.push_back("-reverse");
            auto r = run(args);
            std::string name = std::string(d.name) + (reverse ? " -reverse" : "");
            ASSERT_EQ(r.status, 0) << name << ": " << r.errors;
            ASSERT_TRUE(r.has_screen) << name;
            EXPECT_EQ(r.screen.width, d.width) << name;
            EXPECT_EQ(r.screen.height, d.height) << name;
            // Reverse video clears to colour 0 on every device.
            int background = reverse ? 0 : d.background;
            // The count equals width times height only if no pixel has another colour, so a strip
            // left unpainted at an edge fails.
            EXPECT_EQ(r.count(0, 0, d.width, d.height, background), d.width * d.height) << name;
            // The table describes the normal background only, so the RGB check is left out for
            // reverse video.
            if (!reverse) {
                const uint8_t* rgb = &r.screen.palette_rgb[3 * background];
                EXPECT_EQ(rgb[0], d.rgb[0]) << name;
                EXPECT_EQ(rgb[1], d.rgb[1]) << name;
                EXPECT_EQ(rgb[2], d.rgb[2]) << name;
            }
        }
    }
}

// The size options limit the painted area, which starts at the top-left corner. With only one of
// -w and -h the other size counts as 0 and the area is empty, while -iconize supplies 64 by 64
// unless both sizes are given.
TEST(ScreenRun, PictureSizeOptions) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int width, height; // the painted area at the top-left corner
    } cases[] = {
        {"-w and -h", {"-w", "100", "-h", "80"}, 100, 80},
        {"-iconize", {"-iconize"}, 64, 64},
        {"-iconize with -w and -h", {"-iconize", "-w", "100", "-h", "80"}, 100, 80},
        {"-w alone paints nothing", {"-w", "320"}, 0, 0},
        {"-h alone paints nothing", {"-h", "80"}, 0, 0},
        {"-n paints nothing", {"-n"}, 0, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"-device", "vgahi"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto r = run(args);
        ASSERT_EQ(r.status, 0) << c.name << ": " << r.errors;
        ASSERT_TRUE(r.has_screen) << c.name;
        int painted = c.width * c.height;
        EXPECT_EQ(r.count(0, 0, c.width, c.height, 3), painted) << c.name;
        // The two counts together cover the screen: for 100 by 80, 8000 pixels of colour 3 inside
        // and 307200 - 8000 = 299200 of colour 0 elsewhere. Paint outside the area would lower the
        // second count.
        EXPECT_EQ(r.count(0, 0, 640, 480, 0), 640 * 480 - painted) << c.name;
    }
}

// On a mode with two pages the second one is shown and drawn on: the screen
// shows the painted background only when both pages were switched.
TEST(ScreenRun, MonitorTwoShowsAndDrawsTheSecondPage) {
    struct Case {
        const char* device;
        int width, height, background;
    } cases[] = {{"vga", 640, 350, 3}, {"ega", 640, 350, 3}, {"hercules", 720, 348, 1}};
    // "vga" stands here for the 640 by 350 mode; the 640 by 480 mode of the same adapter has only
    // one page.
    for (const Case& c : cases) {
        auto r = run({"-monitor", "2", "-device", c.device});
        ASSERT_EQ(r.status, 0) << c.device << ": " << r.errors;
        ASSERT_TRUE(r.has_screen) << c.device;
        EXPECT_EQ(r.count(0, 0, c.width, c.height, c.background), c.width * c.height) << c.device;
    }
}

// The showpage calls stand in the middle of the path and just before stroke. If one cleared the
// screen or dropped the current point or the path, the line would be missing and the pixels would
// differ from the plain run.
TEST(ScreenRun, ShowpageChangesNothing) {
    auto plain = run({"-device", "vgahi"}, "0 0 moveto 100 100 lineto stroke\n");
    auto with = run({"-device", "vgahi"}, "0 0 moveto showpage 100 100 lineto showpage stroke\n");
    ASSERT_EQ(plain.status, 0) << plain.errors;
    ASSERT_EQ(with.status, 0) << with.errors;
    EXPECT_EQ(with.screen.pixels, plain.screen.pixels);
}

// Every failure must give exit status 1 and exactly one report. Device names are matched with
// their case, so "EGA" and "att" are both refused although "ega" and "ATT" exist. The settings
// make the virtual PC fail at a chosen step: initgraph codes -3, -4 and -5 have messages of their
// own, and -11 stands for the codes reported by number.
TEST(ScreenRun, DeviceErrorsEndTheRun) {
    // The error text is only the part between "Error: " and the semicolon. For a bad device name
    // it ends in a line break, which splits the report over two lines.
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> settings;
        const char* error;
    } cases[] = {
        {"upper-case name", {"-device", "EGA"}, {}, "Invalid graphics device specified\n"},
        {"lower-case ATT", {"-device", "att"}, {}, "Invalid graphics device specified\n"},
        {"driver registration", {}, {"DOSPC_FAULT=driver"}, "Fatal Driver Error"},
        {"font registration", {}, {"DOSPC_FAULT=font"}, "Fatal Font Error"},
        {"no memory", {}, {"DOSPC_FAULT=initgraph:-5"}, "Insufficient Memory to Load Driver"},
        {"invalid driver", {}, {"DOSPC_FAULT=initgraph:-4"}, "Invalid Driver"},
        {"driver file", {}, {"DOSPC_FAULT=initgraph:-3"}, "Cannot Find Driver File"},
        {"no adapter", {}, {"DOSPC_ADAPTER=none"}, "Graphics Card Not Found"},
        {"adapter cannot run the driver",
         {"-device", "vga"},
         {"DOSPC_ADAPTER=cga"},
         "Graphics Card Not Found"},
        {"other initgraph codes", {}, {"DOSPC_FAULT=initgraph:-11"}, "Graphics Error -11"},
    };
    for (const Case& c : cases) {
        auto r = run(c.args, "", c.settings);
        EXPECT_EQ(r.status, 1) << c.name;
        // The whole stream is compared, so a second message or any stray output fails as well. The
        // command prints as (null) in each of these reports.
        EXPECT_EQ(r.errors,
                  std::string("%%[ Error: ") + c.error + "; OffendingCommand: (null) ]%%\n")
            << c.name;
    }
}

} // namespace
