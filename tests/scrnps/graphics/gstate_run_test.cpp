// The graphics state seen through whole pictures run by the program.
#include <gtest/gtest.h>

#include "../device/run_scrnps.h"

namespace {

using run_scrnps::run;

// A horizontal line 64 pixels long on the bottom row of a 640 by 480 picture.
const char LINE[] = "0 0 moveto 72 0 lineto stroke\n";

// The window is 80 columns wide, more than the line's 65 pixels, so a line drawn too long also
// changes the count.
int ink_on_bottom_row(const run_scrnps::Result& r) {
    return r.count(0, 479, 80, 1, 0);
}

TEST(GStateRun, DashSettingsAcrossSaveAndRestore) {
    struct Case {
        const char* name;
        std::string setup;
        bool dashed;
    } cases[] = {
        {"solid", "", false},
        {"dashed", "[3 3] 0 setdash ", true},
        {"dash set inside gsave is dropped by grestore", "gsave [3 3] 0 setdash grestore ", false},
        {"dash kept by the saved level", "[3 3] 0 setdash gsave [] 0 setdash grestore ", true},
        {"empty array turns dashing off", "[1 2 3] 0 setdash [] 0 setdash ", false},
    };
    // The solid line is the yardstick for each case: 72 units are 64 pixels, and 65 are set
    // because both ends are drawn.
    auto solid = run({"-device", "vgahi"}, LINE);
    ASSERT_EQ(solid.status, 0) << solid.errors;
    int solid_ink = ink_on_bottom_row(solid);
    ASSERT_EQ(solid_ink, 65); // both ends drawn
    for (const Case& c : cases) {
        // The setup text goes straight in front of the line, so each setup that is not empty must
        // end in a space to keep its last word apart from the first 0.
        auto r = run({"-device", "vgahi"}, c.setup + LINE);
        ASSERT_EQ(r.status, 0) << c.name << ": " << r.errors;
        // A dashed line only has to lose some ink, while an undashed one must match the solid
        // screen pixel for pixel.
        if (c.dashed)
            EXPECT_LT(ink_on_bottom_row(r), solid_ink) << c.name;
        else
            EXPECT_EQ(r.screen.pixels, solid.screen.pixels) << c.name;
    }
}

// Fourteen nested gsaves are accepted and the next one fails. The whole error text is compared, so
// any further output would fail the case too.
TEST(GStateRun, StateErrorsEndTheRun) {
    struct Case {
        const char* name;
        const char* picture;
        const char* error;
    } cases[] = {
        {"fifteenth gsave",
         "gsave gsave gsave gsave gsave gsave gsave gsave gsave gsave gsave gsave gsave gsave "
         "gsave\n",
         "limitcheck; OffendingCommand: gsave"},
        {"dash of a string", "[1 (a)] 0 setdash\n", "typecheck; OffendingCommand: setdash"},
        {"short matrix", "[1 2 3] setmatrix\n", "rangecheck; OffendingCommand: setmatrix"},
    };
    for (const Case& c : cases) {
        auto r = run({"-device", "vgahi"}, c.picture);
        EXPECT_EQ(r.status, 1) << c.name;
        EXPECT_EQ(r.errors, std::string("%%[ Error: ") + c.error + " ]%%\n") << c.name;
    }
}

TEST(GStateRun, GrestoreWithoutGsaveAndRotate) {
    // 90 rotate on square pixels: user x runs up the screen from the origin.
    auto r =
        run({"-device", "vgahi"}, "grestore grestore 90 rotate 0 0 moveto 72 0 lineto stroke\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    // The line climbs from row 479 to row 415, 65 pixels in column 0; the next check covers all
    // the other columns. The two unmatched grestores before it must neither fail nor disturb the
    // page matrix.
    EXPECT_EQ(r.count(0, 415, 1, 65, 0), 65);
    EXPECT_EQ(r.count(1, 0, 639, 480, 0), 0);
}

} // namespace
