// Text: one style, drawn in the page's ink colour whatever the graphics state
// says, and font operators that only balance the stack.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scrnps/graphics/text.h"
#include "tests/scrnps/picture/ps_machine.h"

namespace {

TEST(TextStyle, FontOperatorsLeaveTheStackAsItWas) {
    ps_machine::start();
    ps_machine::run("5 /Times-Roman findfont 12 scalefont setfont /Courier findfont 10 "
                    "scalefont setfont Bold setfont");
    // The 5 lies under the font operands. An operator that took one too many would remove it, and
    // one that left something behind would add to the list.
    EXPECT_EQ(ps_machine::stack_reals(), std::vector<double>{5});
    for (const char* text : {"scalefont", "setfont"}) {
        SCOPED_TRACE(text);
        // The 5 has to go first, since setfont would accept it as its operand and not underflow.
        stack_init();
        EXPECT_EXIT(ps_machine::run(text), ::testing::ExitedWithCode(1), "stackunderflow");
    }
    ps_machine::stop();
}

// The box is relative to the reference pixel, the lower left corner of the text. Rows count
// downward on the screen, so the top edge y1 is minus the text height.
TEST(TextStyle, ExtentIsTheBoxThatDrawingCovers) {
    ps_machine::start();
    const char* text = "Kelvara 1.5";
    TextBox box = text_extent(text);
    EXPECT_EQ(box.x0, 0);
    EXPECT_EQ(box.y0, 0);
    EXPECT_EQ(box.x1, pc::textwidth(text));
    EXPECT_EQ(box.y1, -pc::textheight(text));
    ASSERT_GT(box.x1, 0);
    ASSERT_LT(box.y1, 0);
    draw_text_at(100, 200, text);
    // The ink is looked up by its colour, 0 on the default device without reversal, and its box
    // must lie inside the extent moved to (100, 200).
    ps_machine::InkBox ink = ps_machine::ink_box(0);
    ASSERT_FALSE(ink.empty());
    EXPECT_GE(ink.x0, 100);
    EXPECT_LE(ink.x1, 100 + box.x1);
    EXPECT_LE(ink.y1, 200);
    EXPECT_GE(ink.y0, 200 + box.y1);
    // Text rises from its reference pixel: more than half of the box is used.
    EXPECT_GT(ink.y1 - ink.y0, -box.y1 / 2);
    ps_machine::stop();
}

// The ink is colour 0 normally and the palette's light end when reversed: 3, 1 or 31 by device.
// The blue, the wide line and the stroke come first, so a colour or width carried over from them
// would show in the text.
TEST(TextStyle, TextIsInTheInkColourOfThePage) {
    struct Case {
        const char* name;
        const char* device;
        bool reverse;
        int ink;
    } cases[] = {
        {"16 colours", "vgahi", false, 0},
        {"16 colours reversed", "vgahi", true, 3},
        {"two colours reversed", "mcga", true, 1},
        {"256 colours reversed", "8514", true, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ps_machine::start(c.device, c.reverse);
        ps_machine::run("0 0 1 setrgbcolor 3 setlinewidth 0 0 moveto 50 50 lineto stroke "
                        "Kpstart [(Wm)] 100 100 -1 -1 Kshowa Kpend");
        int16_t x, y;
        user_to_device(100, 100, x, y);
        TextBox box = text_extent("Wm");
        // The background is read at the top right corner, away from the line and the text, because
        // its number depends on the device and on the reversal.
        int background = pc::getpixel(device_profile.picture_width - 1, 0);
        int drawn = 0;
        // box.y1 is negative, so the scan starts above the reference row and runs down to it.
        for (int py = y + box.y1; py <= y; ++py) {
            for (int px = x; px <= x + box.x1; ++px) {
                int colour = pc::getpixel(px, py);
                if (colour == background) continue;
                ++drawn;
                ASSERT_EQ(colour, c.ink) << px << "," << py;
            }
        }
        // With nothing drawn the colour check in the loop would pass without testing a pixel.
        EXPECT_GT(drawn, 0);
        ps_machine::stop();
    }
}

} // namespace
