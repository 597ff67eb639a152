/*
 * Checks the stroke font from its glyph strings up to the pixels on the screen. The glyph test
 * reads the strings directly; the others open a graphics mode, set size, justification or colour,
 * draw with outtextxy and examine the visible page. These settings live in the graphics library
 * and not in the tests, so each drawing test opens its mode first and then makes the settings it
 * depends on. Most checks compare the drawn ink with the box that textwidth and textheight
 * promise.
 */
#include <gtest/gtest.h>

#include <string>

#include "adapter_test_support.h"
#include "pc/video/stroke_font.h"

namespace {

// Edges are inclusive. The start values are inverted, so the first pixel found sets all four
// sides, and a blank page leaves a box that equals no real one.
struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool operator==(const Box&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Box& b) {
    return o << "[" << b.left << "," << b.top << " .. " << b.right << "," << b.bottom << "]";
}

// The box of every pixel set on the visible page.
Box ink_box() {
    pc::ScreenImage image;
    EXPECT_TRUE(pc::visible_page(image));
    Box b;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (!image.pixels[static_cast<size_t>(y) * image.width + x]) continue;
            b.left = std::min(b.left, x);
            b.right = std::max(b.right, x);
            b.top = std::min(b.top, y);
            b.bottom = std::max(b.bottom, y);
        }
    }
    return b;
}

bool inside(const Box& ink, const Box& box) {
    return ink.left >= box.left && ink.right <= box.right && ink.top >= box.top &&
           ink.bottom <= box.bottom;
}

TEST(StrokeFont, EveryGlyphStartsAtColumnZeroWithinTheCell) {
    for (int c = 0; c < 256; ++c) {
        // The space has no strokes and would fail the check for at least one point.
        if (c == ' ') continue;
        const char* p = pc::glyph_strokes(static_cast<unsigned char>(c));
        SCOPED_TRACE(std::string("glyph ") + std::to_string(c) + " \"" + p + "\"");
        int min_x = 9, max_x = -1, points = 0;
        // A glyph is a string of two-digit points, x then y, with spaces between groups. In "04
        // 40" the first point is x 0, y 4; the extra ++p in the body steps over the y digit.
        for (; *p; ++p) {
            if (*p == ' ') continue;
            // Checking p[1] first keeps that extra step from passing the end of the string.
            ASSERT_TRUE(p[1] && p[1] != ' ') << "a point needs two digits";
            int x = p[0] - '0', y = p[1] - '0';
            ASSERT_TRUE(x >= 0 && x <= 4 && y >= 0 && y <= pc::CELL_BOTTOM);
            min_x = std::min(min_x, x);
            max_x = std::max(max_x, x);
            ++points;
            ++p;
        }
        EXPECT_GT(points, 0);
        EXPECT_EQ(min_x, 0);
        // The width is the largest x, a distance between columns: a glyph with points at x 0 to 4
        // has width 4 but covers five pixels.
        EXPECT_EQ(pc::glyph_width(static_cast<unsigned char>(c)), max_x);
    }
}

struct Size {
    const char* name;
    int charsize; // 0: the user size below
    int mult_x, div_x, mult_y, div_y;
};

// Later tests pick sizes by index, [0] for 1:1, [1] for 4/3 and [2] for double, so new entries
// belong at the end.
const Size SIZES[] = {
    {"1:1", 0, 1, 1, 1, 1},        {"4/3", 0, 4, 3, 4, 3},  {"double", 0, 2, 1, 2, 1},
    {"wide", 0, 3, 2, 1, 1},       {"tall", 0, 1, 1, 5, 2}, {"7/5", 0, 7, 5, 7, 5},
    {"charsize 3", 3, 1, 1, 1, 1},
};

// Horizontally 0, 1, 2 put x at the left edge, centre or right edge of the text; vertically they
// put y at the bottom, middle or top.
const struct { int horiz, vert; } JUSTIFY[] = {{0, 0}, {0, 2}, {1, 1}, {2, 0}, {2, 2}};

// Texts, and whether their ink reaches all four sides of their box; the
// others must still keep within it.
const struct {
    const char* text;
    bool full;
} TEXTS[] = {
    {"Hg", true}, {"y = f(x)", true}, {"Kelvara [0.5]", true}, {"Jp|", true}, {"{a}", true},
    {"_A", true}, {"Q_", true},       {"@$", false},           {"j#", true},  {"ace", false},
    {"-", false}, {"a b", false},     {"x ", false},           {".", false},  {"\x01\xe9", false},
};

void set_size(const Size& s) {
    pc::setusercharsize(s.mult_x, s.div_x, s.mult_y, s.div_y);
    pc::settextstyle(pc::LINKED_SMALL_FONT, 0, s.charsize);
}

// Measures with the current text settings, so the size must be set before the call. The ones come
// from inclusive edges: with w = 10 and x = 320 the box spans 320..329 when left-justified,
// 315..324 when centred and 311..320 when right-justified.
Box expected_box(int x, int y, int horiz, int vert, const char* text) {
    int w = pc::textwidth(text), h = pc::textheight(text);
    Box b;
    b.left = horiz == 0 ? x : horiz == 1 ? x - w / 2 : x - w + 1;
    b.top = vert == 2 ? y : vert == 1 ? y - h / 2 : y - h + 1;
    b.right = b.left + w - 1;
    b.bottom = b.top + h - 1;
    return b;
}

TEST(StrokeFont, TextSizeIsExactlyTheBoxOuttextxyDrawsIn) {
    for (const Size& size : SIZES) {
        for (const auto& j : JUSTIFY) {
            for (const auto& [text, full] : TEXTS) {
                SCOPED_TRACE(std::string(size.name) + " justify " + std::to_string(j.horiz) + "," +
                             std::to_string(j.vert) + " \"" + text + "\"");
                // Opening the mode again for each combination clears the ink of the one before,
                // which ink_box would otherwise include.
                open_mode(pc::DRIVER_VGA, 2);
                set_size(size);
                pc::settextjustify(j.horiz, j.vert);
                pc::setcolor(3);
                pc::outtextxy(320, 240, text);
                Box box = expected_box(320, 240, j.horiz, j.vert, text);
                Box ink = ink_box();
                // A text such as "-" leaves parts of its cell empty, so its ink can be checked for
                // staying inside but not for equality.
                if (full)
                    EXPECT_EQ(ink, box);
                else
                    EXPECT_TRUE(inside(ink, box)) << ink << " in " << box;
            }
        }
    }
}

// The expected sizes are grid distances, scaled and rounded to the nearest pixel, plus one for the
// inclusive end. A capital spans 6 steps, the cell 8 and "HH" 10: at 4/3 the cell gives 10.67,
// rounded to 11, plus 1 is 12.
TEST(StrokeFont, CapitalsAreSevenPixelsHighAtOneToOne) {
    const struct {
        const Size& size;
        int cap_height, cell_height, width_hh;
    } cases[] = {{SIZES[0], 7, 9, 11}, {SIZES[1], 9, 12, 14}, {SIZES[2], 13, 17, 21}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size.name);
        open_mode(pc::DRIVER_VGA, 2);
        set_size(c.size);
        pc::outtextxy(10, 10, "H");
        Box ink = ink_box();
        EXPECT_EQ(ink.bottom - ink.top + 1, c.cap_height);
        EXPECT_EQ(pc::textheight("H"), c.cell_height);
        EXPECT_EQ(pc::textwidth("HH"), c.width_hh);
        // Empty text has no end pixel to add, so its width is 0 and not 1.
        EXPECT_EQ(pc::textwidth(""), 0);
    }
}

// Text across an edge sets exactly the on-screen pixels of the same text
// drawn whole further inside.
TEST(StrokeFont, TextIsClippedToTheScreen) {
    const char* text = "Wide (clipped) text_";
    const struct {
        const char* name;
        int x, y, dx, dy; // where it is drawn, and the shift to where it fits
    } cases[] = {{"left edge", -23, 100, 40, 0},
                 {"right edge", 600, 100, -200, 0},
                 {"top edge", 50, -5, 0, 20},
                 {"bottom edge", 50, 476, 0, -100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open_mode(pc::DRIVER_VGA, 2);
        set_size(SIZES[1]);
        pc::outtextxy(c.x + c.dx, c.y + c.dy, text);
        pc::ScreenImage whole;
        pc::visible_page(whole);
        open_mode(pc::DRIVER_VGA, 2);
        set_size(SIZES[1]);
        pc::outtextxy(c.x, c.y, text);
        pc::ScreenImage cut;
        pc::visible_page(cut);
        int differ = 0;
        for (int y = 0; y < cut.height; ++y) {
            for (int x = 0; x < cut.width; ++x) {
                // Maps a pixel of the cut text to its place in the whole one. At the left edge the
                // text starts at -23 and is shifted by 40 to 17, so column 0 is compared with
                // column 40.
                int wx = x + c.dx, wy = y + c.dy;
                bool in = wx >= 0 && wy >= 0 && wx < cut.width && wy < cut.height;
                // A position that maps off the screen has no counterpart in the whole drawing, so
                // it must be blank.
                int want = in ? whole.pixels[static_cast<size_t>(wy) * cut.width + wx] : 0;
                differ += cut.pixels[static_cast<size_t>(y) * cut.width + x] != want;
            }
        }
        EXPECT_EQ(differ, 0);
    }
}

TEST(StrokeFont, TextIsDrawnInTheCurrentColour) {
    open_mode(pc::DRIVER_EGA, 1);
    // 19 & 15 is 3, the value expected at the corner. No justification is set here, so the check
    // relies on text hanging right and down from (0, 0).
    pc::setcolor(3 + 16); // only the mode's colour bits count
    pc::outtextxy(0, 0, "I");
    pc::ScreenImage image;
    pc::visible_page(image);
    EXPECT_EQ(image.pixels[0], 3);
}

TEST(StrokeFont, SettingsOutOfRangeAreRefusedAndKept) {
    open_mode(pc::DRIVER_VGA, 2);
    set_size(SIZES[1]);
    int w = pc::textwidth("abc"), h = pc::textheight("abc");
    pc::settextjustify(3, 0);
    EXPECT_NE(pc::graphresult(), 0);
    // Each of these three calls has one value out of range, and the 4/3 size set above must
    // survive them all.
    pc::setusercharsize(0, 1, 1, 1);
    pc::setusercharsize(1, 1, 1, 100000);
    pc::settextstyle(pc::LINKED_SMALL_FONT, 0, -1);
    EXPECT_EQ(pc::textwidth("abc"), w);
    EXPECT_EQ(pc::textheight("abc"), h);
    pc::settextjustify(0, 0);
    // Bottom justification with y = h - 1 puts the top of the box at row 0. "T" reaches the top
    // and "g" the bottom, so the ink fills the box exactly.
    pc::outtextxy(0, h - 1, "Tg");
    EXPECT_EQ(ink_box(), (Box{0, 0, pc::textwidth("Tg") - 1, h - 1}));
}

} // namespace
