/*
 * Checks where drawing calls put their bits, by reading adapter memory back through segment
 * addresses. Single pixels are compared with hand-worked offsets and masks, and spans are then
 * compared with the same spans drawn pixel by pixel. Further tests cover clipping, line shapes and
 * the graphics controller's ports. The selected read plane is shared state that decides what a
 * planar read returns, so tests that change it through read_plane put plane 0 back when they
 * finish.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "adapter_test_support.h"

namespace {

// Reads one byte as the frame dump does: planar modes through the read map
// select, the others straight from their segment.
uint8_t byte_at(uint16_t segment, uint16_t offset, int plane) {
    // The selection outlasts the call, so a later direct peekb reads this plane until another is
    // chosen.
    read_plane(plane);
    return pc::peekb(segment, offset);
}

// One pixel to draw and the byte where it must appear. The mask is 0x80 >> (x & 7), the leftmost
// pixel being the highest bit.
struct LayoutCase {
    const char* name;
    int driver, mode, page;
    int x, y, colour;
    uint16_t segment, offset;
    uint8_t mask;
    int planes; // planes of the layout; the bit is set in the planes of colour
};

// Offsets are bank + row within the bank * bytes per row + x / 8. CGA has two banks, chosen by y %
// 2: y = 199 is row 99 of bank 0x2000. Hercules has four with 90 bytes per row: x = 8, y = 5 is
// bank 1, row 1, byte 1, so 0x2000 + 90 + 1. The EGA and VGA entries have no banks: x = 10, y = 3
// is 3 * 80 + 1 = 241.
const LayoutCase LAYOUTS[] = {
    {"cga first pixel", pc::DRIVER_CGA, 4, 0, 0, 0, 1, 0xB800, 0x0000, 0x80, 1},
    {"cga odd row in second bank", pc::DRIVER_CGA, 4, 0, 9, 1, 1, 0xB800, 0x2001, 0x40, 1},
    {"cga last row", pc::DRIVER_CGA, 4, 0, 639, 199, 1, 0xB800, 0x2000 + 99 * 80 + 79, 0x01, 1},
    {"mcga linear last pixel", pc::DRIVER_MCGA, 5, 0, 639, 479, 1, 0xA000, 38399, 0x01, 1},
    {"mcga row 1", pc::DRIVER_MCGA, 5, 0, 7, 1, 1, 0xA000, 80, 0x01, 1},
    {"ega colour 5 in planes 0 and 2", pc::DRIVER_EGA, 1, 0, 10, 3, 5, 0xA000, 241, 0x20, 4},
    {"ega colour 15 last pixel", pc::DRIVER_EGA, 1, 0, 639, 349, 15, 0xA000, 27999, 0x01, 4},
    {"ega second page", pc::DRIVER_EGA, 1, 1, 0, 0, 8, 0xA000, 0x8000, 0x80, 4},
    {"egalow colour 2 in plane 1", pc::DRIVER_EGA64, 1, 0, 1, 0, 2, 0xA000, 0, 0x40, 2},
    {"egamono one plane", pc::DRIVER_EGAMONO, 0, 0, 15, 2, 1, 0xA000, 161, 0x01, 1},
    {"vga low last pixel", pc::DRIVER_VGA, 0, 0, 639, 199, 9, 0xA000, 15999, 0x01, 4},
    {"vga second page", pc::DRIVER_VGA, 1, 1, 639, 349, 6, 0xA000, 0x8000 + 27999, 0x01, 4},
    {"vgahi last pixel", pc::DRIVER_VGA, 2, 0, 639, 479, 12, 0xA000, 38399, 0x01, 4},
    {"hercules bank 3", pc::DRIVER_HERCMONO, 0, 0, 0, 3, 1, 0xB000, 0x6000, 0x80, 1},
    {"hercules last pixel", pc::DRIVER_HERCMONO, 0, 0, 719, 347, 1, 0xB000, 0x6000 + 86 * 90 + 89,
     0x01, 1},
    {"hercules second page at B800", pc::DRIVER_HERCMONO, 0, 1, 8, 5, 1, 0xB800, 0x2000 + 90 + 1,
     0x80, 1},
    {"att four banks", pc::DRIVER_ATT400, 5, 0, 0, 6, 1, 0xB800, 0x4000 + 80, 0x80, 1},
};

TEST(VideoMemory, PixelsLandInTheAdaptersOwnLayout) {
    for (const LayoutCase& c : LAYOUTS) {
        SCOPED_TRACE(c.name);
        open_mode(c.driver, c.mode);
        pc::setactivepage(c.page);
        pc::putpixel(c.x, c.y, c.colour);
        for (int p = 0; p < c.planes; ++p) {
            // Bit p of the colour decides plane p: colour 5 is binary 0101, so planes 0 and 2 hold
            // the mask and planes 1 and 3 stay 0.
            uint8_t want = (c.colour >> p & 1) ? c.mask : 0;
            EXPECT_EQ(byte_at(c.segment, c.offset, p), want) << "plane " << p;
        }
        // The pixel is the only thing set: its neighbour bytes are clear.
        if (c.offset > 0) {
            EXPECT_EQ(byte_at(c.segment, static_cast<uint16_t>(c.offset - 1), 0), 0);
        }
        EXPECT_EQ(byte_at(c.segment, static_cast<uint16_t>(c.offset + 1), 0), 0);
        EXPECT_EQ(pc::getpixel(c.x, c.y), c.colour);
        // Colour 0 must clear the bit in each plane, not just leave the old bits alone.
        pc::putpixel(c.x, c.y, 0);
        for (int p = 0; p < c.planes; ++p) EXPECT_EQ(byte_at(c.segment, c.offset, p), 0);
    }
    read_plane(0);
}

TEST(VideoMemory, SpanWritesWholeBytesAndMaskedEnds) {
    open_mode(pc::DRIVER_EGA, 1);
    pc::hline(2, 20, 3, 9); // reversed ends are accepted
    // Columns 3..20 touch three bytes: 3..7 give 0x1F, 8..15 give 0xFF and 16..20 give 0xF8. Row 2
    // starts at 2 * 80 = 160.
    const uint8_t lit[3] = {0x1F, 0xFF, 0xF8};
    for (int p = 0; p < 4; ++p) {
        for (int b = 0; b < 3; ++b) {
            // Colour 9 is binary 1001, so the span shows in planes 0 and 3 and the other two stay
            // clear.
            uint8_t want = (9 >> p & 1) ? lit[b] : 0;
            EXPECT_EQ(byte_at(0xA000, static_cast<uint16_t>(160 + b), p), want) << p << " " << b;
        }
    }
    pc::hline(2, 5, 5, 0); // one pixel inside an edge byte clears just that bit
    // Column 5 is bit 0x04, and 0x1F without it is 0x1B.
    EXPECT_EQ(byte_at(0xA000, 160, 0), 0x1B);
    read_plane(0);
}

// Draws the same random spans once with hline and once pixel by pixel; the
// memory of the two must agree byte for byte.
std::vector<uint8_t> memory_after(int driver, int mode, bool spans, uint16_t segment) {
    open_mode(driver, mode);
    // The fixed seed gives both runs the same spans. The four random numbers of a round are taken
    // before the branch, so the two ways of drawing cannot fall out of step.
    std::mt19937 random(7);
    int w = pc::getmaxx() + 1, h = pc::getmaxy() + 1;
    for (int i = 0; i < 400; ++i) {
        int y = static_cast<int>(random() % h);
        // Starts run from 20 columns left of the screen to 19 past its last column, so spans cross
        // both edges and some miss the screen. Colours up to 255 make both ways cut the number to
        // the mode.
        int x0 = static_cast<int>(random() % (w + 40)) - 20;
        int x1 = x0 + static_cast<int>(random() % 90);
        int colour = static_cast<int>(random() % 256);
        if (spans)
            pc::hline(y, x0, x1, colour);
        else
            for (int x = x0; x <= x1; ++x) pc::putpixel(x, y, colour);
    }
    std::vector<uint8_t> bytes;
    // Four planes are read whatever the layout. That does no harm, since both runs gather their
    // bytes in the same way.
    for (int p = 0; p < 4; ++p) {
        read_plane(p);
        std::vector<uint8_t> plane(0x10000);
        // The count is one short of 64 KiB, so the last byte of the buffer stays 0 in both runs.
        pc::read_video_memory(segment, 0, plane.data(), 0xFFFF);
        bytes.insert(bytes.end(), plane.begin(), plane.end());
    }
    pc::ScreenImage image;
    pc::visible_page(image);
    // Adding the visible page compares what is shown as well as what the segment read returns.
    bytes.insert(bytes.end(), image.pixels.begin(), image.pixels.end());
    read_plane(0);
    return bytes;
}

TEST(VideoMemory, SpansAgreeWithSinglePixels) {
    // 0xB800 lies 0x8000 bytes above 0xB000, so a read from 0xB000 also takes in the memory that
    // the CGA and ATT layouts use.
    const struct {
        const char* name;
        int driver, mode;
        uint16_t segment;
    } cases[] = {
        {"cga", pc::DRIVER_CGA, 4, 0xB000},    {"mcga", pc::DRIVER_MCGA, 5, 0xA000},
        {"ega", pc::DRIVER_EGA, 1, 0xA000},    {"egalow", pc::DRIVER_EGA64, 1, 0xA000},
        {"vgahi", pc::DRIVER_VGA, 2, 0xA000},  {"hercules", pc::DRIVER_HERCMONO, 0, 0xB000},
        {"att", pc::DRIVER_ATT400, 5, 0xB000}, {"8514", pc::DRIVER_IBM8514, 1, 0xA000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(memory_after(c.driver, c.mode, true, c.segment),
                  memory_after(c.driver, c.mode, false, c.segment));
    }
}

TEST(VideoMemory, DrawingIsClippedToTheScreen) {
    open_mode(pc::DRIVER_CGA, 4);
    uint64_t before = pc::screen_generation();
    pc::putpixel(-1, 0, 1);
    pc::putpixel(640, 0, 1);
    pc::putpixel(0, 200, 1);
    pc::hline(-5, 0, 639, 1);
    pc::hline(0, -100, -1, 1);
    pc::line(-100, -100, -10, -1);
    std::vector<uint8_t> all(0x4000);
    pc::read_video_memory(0xB800, 0, all.data(), 0x4000);
    EXPECT_EQ(std::count(all.begin(), all.end(), 0), 0x4000);
    // Drawing that is clipped away entirely must not count as a change of the screen.
    EXPECT_EQ(pc::screen_generation(), before);
    pc::hline(0, -100, 2, 1);
    pc::hline(0, 637, 100000, 1);
    // Columns 0..2 are the top three bits of byte 0, and 637..639 the low three bits of byte 79.
    EXPECT_EQ(pc::peekb(0xB800, 0), 0xE0);
    EXPECT_EQ(pc::peekb(0xB800, 79), 0x07);
    EXPECT_GT(pc::screen_generation(), before);
}

// A tiny picture: the pixels of the top-left corner as rows of '.' and '#'.
std::string corner(int w, int h) {
    std::string s;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) s += pc::getpixel(x, y) ? '#' : '.';
        s += '\n';
    }
    return s;
}

TEST(VideoMemory, LinesIncludeBothEnds) {
    open_mode(pc::DRIVER_VGA, 2);
    pc::setcolor(4);
    // Ten columns over four rows split into runs of 2, 3, 3 and 2. The other two lines check
    // upward and level directions, with both ends drawn.
    pc::line(1, 1, 10, 4);
    pc::line(11, 7, 11, 5);
    pc::line(0, 7, 3, 7);
    EXPECT_EQ(corner(12, 8), "............\n"
                             ".##.........\n"
                             "...###......\n"
                             "......###...\n"
                             ".........##.\n"
                             "...........#\n"
                             "...........#\n"
                             "####.......#\n");
    // The ends are 4000000000 columns apart, more than a 32-bit int holds. At column 0 the line is
    // about a billion rows down, so (0, 2) must stay clear.
    pc::line(-2000000000, 2, 2000000000, 2000000002); // walks only the screen
    EXPECT_EQ(pc::getpixel(0, 2), 0);
}

TEST(VideoMemory, GraphicsControllerRegistersReadBack) {
    open_mode(pc::DRIVER_VGA, 1);
    pc::outportb(0x3CE, 4);
    pc::outportb(0x3CF, 3);
    EXPECT_EQ(pc::inportb(0x3CE), 4);
    EXPECT_EQ(pc::inportb(0x3CF), 3);
    // Colour 8 has its bit in plane 3 alone, the plane just selected through the ports, so the
    // peek sees it.
    pc::putpixel(0, 0, 8);
    EXPECT_EQ(pc::peekb(0xA000, 0), 0x80);
    open_mode(pc::DRIVER_VGA, 1); // a mode set selects plane 0 again
    // Colour 1 is in plane 0 alone; if plane 3 were still selected, the peek would return 0.
    pc::putpixel(0, 0, 1);
    EXPECT_EQ(pc::peekb(0xA000, 0), 0x80);
    EXPECT_EQ(pc::peekb(0xC000, 0), 0xFF); // nothing behind that segment
}

} // namespace
