// The PNG presentation: the file holds the adapter's colour numbers as
// pixel values and the adapter's colours as its palette, at native size.
#include <gtest/gtest.h>

#include <png.h>

#include <cstdio>
#include <filesystem>

#include "pc/display/png_screen.h"
#include "pc/video/graphics.h"
#include "tests/pc/probe_run.h"

namespace {

struct DecodedPng {
    int width = 0, height = 0, bit_depth = 0, colour_type = -1;
    std::vector<uint8_t> pixels;      // one colour number a byte
    std::vector<uint8_t> palette_rgb; // 3 bytes an entry
};

bool decode_png(const std::string& path, DecodedPng& d) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_read_info(png, info);
    d.width = static_cast<int>(png_get_image_width(png, info));
    d.height = static_cast<int>(png_get_image_height(png, info));
    d.bit_depth = png_get_bit_depth(png, info);
    d.colour_type = png_get_color_type(png, info);
    png_colorp palette = nullptr;
    int entries = 0;
    png_get_PLTE(png, info, &palette, &entries);
    for (int i = 0; i < entries; ++i)
        d.palette_rgb.insert(d.palette_rgb.end(),
                             {palette[i].red, palette[i].green, palette[i].blue});
    png_set_packing(png); // one byte a pixel, values unchanged
    png_read_update_info(png, info);
    d.pixels.resize(static_cast<size_t>(d.width) * static_cast<size_t>(d.height));
    for (int y = 0; y < d.height; ++y)
        png_read_row(png, d.pixels.data() + static_cast<size_t>(y) * d.width, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return true;
}

std::string temp_path(const char* name) {
    return (std::filesystem::temp_directory_path() /
            (std::string("pc_png_") + std::to_string(getpid()) + name))
        .string();
}

struct ModeCase {
    const char* name;
    int driver, mode;
    int width, height, colours, bit_depth;
    int page; // drawn and shown
};

// One mode of each colour count, so every bit depth of the file is packed,
// and a second page, which the file must show rather than the first.
const ModeCase MODES[] = {
    {"cga_two_colours", pc::DRIVER_CGA, 4, 640, 200, 2, 1, 0},
    {"mcga_two_colours", pc::DRIVER_MCGA, 5, 640, 480, 2, 1, 0},
    {"ega64_four_colours", pc::DRIVER_EGA64, 1, 640, 350, 4, 2, 0},
    {"vga_sixteen_colours", pc::DRIVER_VGA, 2, 640, 480, 16, 4, 0},
    {"hercules_odd_width", pc::DRIVER_HERCMONO, 0, 720, 348, 2, 1, 0},
    {"hercules_second_page", pc::DRIVER_HERCMONO, 0, 720, 348, 2, 1, 1},
    {"ega_sixteen_colours_second_page", pc::DRIVER_EGA, 1, 640, 350, 16, 4, 1},
    {"ibm8514_256_colours", pc::DRIVER_IBM8514, 1, 1024, 768, 256, 8, 0},
};

// The file is written from colour numbers (as tools do) and packed straight
// from video memory (as the presenter does); both must decode alike.
struct Writer {
    const char* name;
    bool (*write)(const std::string& path, const pc::ScreenImage& image, std::string& error);
};
const Writer WRITERS[] = {
    {"from_colour_numbers",
     [](const std::string& path, const pc::ScreenImage& image, std::string& error) {
         return pc::png_write_screen(path.c_str(), image, error);
     }},
    {"packed_from_video_memory",
     [](const std::string& path, const pc::ScreenImage&, std::string& error) {
         pc::PackedScreen packed;
         return pc::visible_page_packed(packed) &&
                pc::png_write_packed(path.c_str(), packed, error);
     }},
};

// The page drawn with a pixel of every colour, written by w, decodes to the
// adapter's colour numbers and palette.
void expect_png_shows_the_page(const ModeCase& m, const Writer& w) {
    int driver = m.driver, mode = m.mode;
    pc::initgraph(&driver, &mode, "");
    ASSERT_EQ(pc::graphresult(), pc::GRAPH_OK);
    pc::setactivepage(m.page);
    pc::setvisualpage(m.page);
    // A pixel of every colour along the top row, one at odd places near
    // the right edge, and a changed palette entry.
    for (int c = 0; c < m.colours; ++c) pc::putpixel(c * 3 + 1, 0, c);
    pc::putpixel(m.width - 1, m.height - 1, m.colours - 1);
    pc::putpixel(m.width - 3, 5, 1);
    if (m.colours == 16) pc::setpalette(1, 0x3F);
    pc::ScreenImage image;
    ASSERT_TRUE(pc::visible_page(image));
    std::string path = temp_path(m.name), error;
    ASSERT_TRUE(w.write(path, image, error)) << error;
    DecodedPng d;
    ASSERT_TRUE(decode_png(path, d));
    std::remove(path.c_str());
    EXPECT_EQ(d.colour_type, PNG_COLOR_TYPE_PALETTE);
    EXPECT_EQ(d.bit_depth, m.bit_depth);
    EXPECT_EQ(d.width, m.width);
    EXPECT_EQ(d.height, m.height);
    EXPECT_EQ(d.palette_rgb, image.palette_rgb);
    EXPECT_EQ(d.pixels, image.pixels);
    for (int c = 0; c < m.colours; ++c) EXPECT_EQ(d.pixels[static_cast<size_t>(c * 3 + 1)], c);
    EXPECT_EQ(d.pixels.back(), m.colours - 1);
    // Colour 0 shows black and the highest colour something bright.
    EXPECT_EQ(d.palette_rgb[0] + d.palette_rgb[1] + d.palette_rgb[2], 0);
    if (m.colours == 16) {
        EXPECT_EQ(std::vector<uint8_t>(d.palette_rgb.begin() + 3, d.palette_rgb.begin() + 6),
                  (std::vector<uint8_t>{255, 255, 255}));
    }
    pc::closegraph();
}

TEST(PngScreen, DecodesToTheAdaptersColourNumbersAndPalette) {
    for (const ModeCase& m : MODES) {
        for (const Writer& w : WRITERS) {
            SCOPED_TRACE(std::string(m.name) + " " + w.name);
            expect_png_shows_the_page(m, w);
        }
    }
}

TEST(PngScreen, AnUnwritablePlaceIsReported) {
    int driver = pc::DRIVER_VGA, mode = 2;
    pc::initgraph(&driver, &mode, "");
    pc::ScreenImage image;
    ASSERT_TRUE(pc::visible_page(image));
    std::string error;
    EXPECT_FALSE(pc::png_write_screen("/nonexistent-dir/screen.png", image, error));
    EXPECT_FALSE(error.empty());
    pc::closegraph();
}

// Colour numbers of the bars pcprobe draws, at the middle of each bar.
void expect_bars(const DecodedPng& d, int bars) {
    for (int bar = 0; bar < bars; ++bar) {
        int x = (2 * bar + 1) * d.width / (2 * bars);
        EXPECT_EQ(d.pixels[static_cast<size_t>(d.height / 2) * d.width + x], bar) << "bar " << bar;
    }
}

TEST(PngScreen, WrittenAtTheWaitForAKeyAndAtAFatalEnd) {
    struct Run {
        const char* name;
        const char* what;
        std::string driver, mode;
        int width, height, bars, status;
    } runs[] = {
        {"wait_for_a_key_vga", "screen", "9", "1", 640, 350, 16, 0},
        {"fatal_end_in_graphics_mode_cga", "fatal", "1", "4", 640, 200, 2, 1},
    };
    for (const Run& r : runs) {
        SCOPED_TRACE(r.name);
        std::string path = temp_path(r.name);
        std::remove(path.c_str());
        ProbeRun run =
            run_probe({r.what, r.driver, r.mode}, {"DOSPC_SCREEN=png:" + path, "DOSPC_KEYS=x"}, "");
        EXPECT_EQ(run.status, r.status) << run.err;
        DecodedPng d;
        ASSERT_TRUE(decode_png(path, d));
        std::remove(path.c_str());
        EXPECT_EQ(d.width, r.width);
        EXPECT_EQ(d.height, r.height);
        expect_bars(d, r.bars);
    }
}

// A PNG that cannot be written ends the run with status 2 and one line
// naming it, however the run reaches the writing: at the wait for a key (the
// exit steps then must not try it again) or only on the way out.
TEST(PngScreen, AnUnwritableFileEndsTheRunWithOneLine) {
    const std::string path = "/no/such/dir/x.png";
    const std::string line =
        "DOSPC_SCREEN: cannot write \"" + path + "\": No such file or directory\n";
    struct Run {
        const char* name;
        const char* what;
        const char* err;
    } runs[] = {
        {"at_the_wait_for_a_key", "screen", "exit step\n"},
        {"at_a_fatal_end", "fatal", "pcprobe: ending in graphics mode\nexit step\n"},
    };
    for (const Run& r : runs) {
        SCOPED_TRACE(r.name);
        ProbeRun run =
            run_probe({r.what, "9", "2"}, {"DOSPC_SCREEN=png:" + path, "DOSPC_KEYS=x"}, "");
        EXPECT_EQ(run.status, 2);
        std::string expected = r.what[0] == 's' ? line + r.err : r.err + line;
        EXPECT_EQ(run.err, expected);
        EXPECT_EQ(run.out, "");
    }
}

} // namespace
