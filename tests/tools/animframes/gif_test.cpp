// animframes -gif through the binary: animations drawn by scrnps come back
// from the GIF decoder as the PNG frames animframes writes, and files or
// command lines it refuses leave nothing behind.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "pc/display/png_screen.h"
#include "tests/support/run_program.h"

using namespace test_support;

namespace {

std::string animframes_path() {
    return std::string(BIN_DIR) + "/animframes";
}

// Three pictures that differ, so a writer repeating one frame is caught.
std::string picture(int i) {
    // All three shapes move with i: the triangle's corner is at 200, 320 and 440, the line starts
    // at 40, 130 and 220, and the square at 100, 250 and 400.
    return "newpath 60 60 moveto " + std::to_string(200 + 120 * i) +
           " 320 lineto 520 80 lineto closepath fill\n"
           "1 0 0 setrgbcolor 6 setlinewidth 20 " +
           std::to_string(40 + 90 * i) + " moveto 600 300 lineto stroke\n" + "0 0 1 setrgbcolor " +
           std::to_string(100 + 150 * i) +
           " 200 moveto 60 0 rlineto 0 60 rlineto -60 0 rlineto closepath fill\n";
}

// A GIF read back whole, closed when the test is done with it.
struct Decoded {
    // Stays null when the file could not be opened, and the destructor then does nothing. Closing
    // also frees the frames read by DGifSlurp, and it happens too when a failed ASSERT leaves the
    // test early. Don't copy a Decoded that holds a file, or it would be closed twice.
    GifFileType* gif = nullptr;
    ~Decoded() {
        int error;
        if (gif) DGifCloseFile(gif, &error);
    }
};

// A failed ASSERT in here ends this function alone; the calling test goes on.
void expect_loops_for_ever(const SavedImage& first) {
    // The application extension travels with the first frame's blocks.
    bool found = false;
    // The name and its data are two blocks in a row, so the loop looks at pairs and stops one
    // short of the end. With fewer than two blocks it never runs and the check at the end fails.
    for (int b = 0; b + 1 < first.ExtensionBlockCount; ++b) {
        const ExtensionBlock& id = first.ExtensionBlocks[b];
        const ExtensionBlock& data = first.ExtensionBlocks[b + 1];
        // The block's bytes have no terminating NUL, so the length is checked first and exactly 11
        // bytes are compared.
        if (id.Function != APPLICATION_EXT_FUNC_CODE || id.ByteCount != 11 ||
            std::memcmp(id.Bytes, "NETSCAPE2.0", 11) != 0)
            continue;
        found = true;
        EXPECT_EQ(data.Function, CONTINUE_EXT_FUNC_CODE);
        ASSERT_EQ(data.ByteCount, 3);
        EXPECT_EQ(data.Bytes[0], 1) << "loop sub-block";
        // The count is 16 bits with the low byte first: bytes 5 and 1 would be 5 + 256 = 261.
        EXPECT_EQ(data.Bytes[1] | data.Bytes[2] << 8, 0) << "loop count 0: for ever";
    }
    EXPECT_TRUE(found) << "no loop extension";
}

TEST(AnimframesGif, RoundTripEqualsThePngFrames) {
    struct Case {
        const char* name;
        const char* device;
        int colours, width, height;
        // "0" is not the same as nullptr: it passes -delay and asks for no delay, while nullptr
        // leaves the option out. The GIF format counts delays in hundredths of a second, so the
        // default of 10 is a tenth of a second.
        const char* delay; // nullptr: the default
        int expected_delay;
    } cases[] = {
        {"16 colours on EGA, default delay", "ega", 16, 640, 350, nullptr, 10},
        {"4 colours on EGA64, no delay", "egalow", 4, 640, 350, "0", 0},
        {"2 colours on CGA, longest delay", "cga", 2, 640, 200, "65535", 65535},
        {"2 colours on Hercules banks", "hercules", 2, 720, 348, "37", 37},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunOptions options;
        // The list names the pictures without a directory, so scrnps has to run where they are.
        // animframes gets full paths and needs no such option.
        options.cwd = make_temp_dir();
        const std::string& dir = options.cwd;
        std::string list;
        for (int i = 0; i < 3; ++i) {
            write_file(dir + "/p" + std::to_string(i) + ".ps", picture(i));
            list += "p" + std::to_string(i) + ".ps\n";
        }
        write_file(dir + "/list", list);
        RunResult drawn =
            run_program(scrnps_path(), {"-device", c.device, "-animate", "list"}, options);
        ASSERT_EQ(drawn.status, 0) << drawn.err;
        // The PNG frames are the reference for the GIF, and both are made from the same animation
        // file.
        RunResult pngs = run_program(animframes_path(), {"-q", dir + "/list", dir + "/frame"});
        ASSERT_EQ(pngs.status, 0) << pngs.err;
        std::vector<std::string> args = {"-gif", dir + "/out.gif"};
        if (c.delay) args.insert(args.end(), {"-delay", c.delay});
        args.push_back(dir + "/list");
        RunResult gif_run = run_program(animframes_path(), args);
        ASSERT_EQ(gif_run.status, 0) << gif_run.err;
        EXPECT_NE(gif_run.out.find(dir + "/out.gif\n"), std::string::npos) << gif_run.out;
        // The set is exact, so a leftover temporary file would fail here. The p0.ps to p2.ps
        // written above are expected to be gone once scrnps has run.
        EXPECT_EQ(names_in(dir), (std::set<std::string>{"list", "out.gif", "frame-000.png",
                                                        "frame-001.png", "frame-002.png"}));

        int error = 0;
        Decoded decoded{DGifOpenFileName((dir + "/out.gif").c_str(), &error)};
        ASSERT_NE(decoded.gif, nullptr) << GifErrorString(error);
        GifFileType* gif = decoded.gif;
        ASSERT_EQ(DGifSlurp(gif), GIF_OK) << GifErrorString(gif->Error);
        EXPECT_EQ(gif->SWidth, c.width);
        EXPECT_EQ(gif->SHeight, c.height);
        ASSERT_NE(gif->SColorMap, nullptr);
        // A GIF colour map has a power of two entries. 16, 4 and 2 are all such sizes, so the map
        // needs no filler entries and the count can be compared directly.
        EXPECT_EQ(gif->SColorMap->ColorCount, c.colours);
        ASSERT_EQ(gif->ImageCount, 3);
        expect_loops_for_ever(gif->SavedImages[0]);

        // Empty before the first frame, so that one passes the comparison with its predecessor;
        // frames 1 and 2 are really tested by it.
        std::vector<uint8_t> previous;
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE("frame " + std::to_string(i));
            pc::ScreenImage png;
            // The fixed "00" works for frame numbers of one digit.
            std::string png_name = dir + "/frame-00" + std::to_string(i) + ".png";
            ASSERT_TRUE(pc::png_read_screen(png_name.c_str(), png));
            // Has to hold before the loop, which reads three palette bytes for each colour: entry
            // 2 takes bytes 6 to 8.
            ASSERT_EQ(png.colours, c.colours);
            for (int k = 0; k < c.colours; ++k) {
                const GifColorType& entry = gif->SColorMap->Colors[k];
                EXPECT_EQ((std::vector<uint8_t>{entry.Red, entry.Green, entry.Blue}),
                          (std::vector<uint8_t>(png.palette_rgb.begin() + 3 * k,
                                                png.palette_rgb.begin() + 3 * k + 3)))
                    << "colour " << k;
            }
            const SavedImage& frame = gif->SavedImages[i];
            EXPECT_EQ(frame.ImageDesc.Left, 0);
            EXPECT_EQ(frame.ImageDesc.Top, 0);
            // Width and height must match before the pixels are copied. The copy takes as many
            // bytes as the PNG has pixels, and from a smaller GIF frame it would read past the end
            // of RasterBits.
            ASSERT_EQ(frame.ImageDesc.Width, png.width);
            ASSERT_EQ(frame.ImageDesc.Height, png.height);
            EXPECT_FALSE(frame.ImageDesc.Interlace);
            EXPECT_EQ(frame.ImageDesc.ColorMap, nullptr) << "the global colour map only";
            std::vector<uint8_t> pixels(frame.RasterBits, frame.RasterBits + png.pixels.size());
            EXPECT_TRUE(pixels == png.pixels) << "the GIF frame differs from the PNG";
            EXPECT_TRUE(pixels != previous) << "each frame its own picture";
            previous = pixels;

            GraphicsControlBlock control;
            // Fails when the frame has no graphics control block, so every frame must carry its
            // own delay.
            ASSERT_EQ(DGifSavedExtensionToGCB(gif, i, &control), GIF_OK);
            EXPECT_EQ(control.DelayTime, c.expected_delay);
            EXPECT_EQ(control.TransparentColor, NO_TRANSPARENT_COLOR);
            // Leaving the old picture in place is enough, because each frame starts at 0, 0 and
            // covers the whole screen.
            EXPECT_EQ(control.DisposalMode, DISPOSE_DO_NOT);
        }
    }
}

// One EGA frame of background: a file that passes every check.
std::string good_file() {
    // 24 bytes of header and four planes of 640 * 350 / 8 = 28000 bytes make 112024. The truncated
    // case below cuts off one byte and so expects 112023 in the message.
    std::string good(24 + 4 * 28000, '\0');
    const uint8_t head[24] = {3,    0,    1, 0, 0x80, 2,    0x5e, 1, 1,    0,    0, 0,
                              0x60, 0x6d, 0, 0, 0x80, 0xb5, 1,    0, 0x80, 0xb5, 1, 0};
    // The length is given because the header contains zero bytes; without it the copy would stop
    // at the first of them.
    good.replace(0, 24, reinterpret_cast<const char*>(head), 24);
    return good;
}

// Both the header check and the GIF writer refuse a broken file with the same
// message; the GIF writer also writes nothing, and it alone refuses a file
// without frames.
TEST(AnimframesGif, RefusedFilesWriteNothing) {
    const std::string good = good_file();
    std::string no_frames = good.substr(0, 24);
    // One byte is replaced by one NUL, and the next line replaces twelve by twelve, so the header
    // keeps its 24 bytes and the fields behind stay in place.
    no_frames.replace(8, 1, 1, '\0');    // frames 0
    no_frames.replace(12, 12, 12, '\0'); // plane size and totals 0
    // Each broken file but the short one and the one without frames differs from the good file in
    // one spot, so the message can be traced to it. At offset 12 the low byte comes first: 0x80
    // 0x3E reads as 0x3E80 = 16000, the number in the message.
    struct Case {
        const char* name;
        std::string data;
        const char* message;
    } cases[] = {
        {"short header", "abc", "truncated: 3 bytes"},
        {"truncated frame", good.substr(0, good.size() - 1), "truncated: 112023 bytes"},
        {"trailing bytes", good + "x", "trailing bytes"},
        {"total size mismatch", std::string(good).replace(16, 1, "\x81"), "total sizes"},
        {"plane size of another adapter", std::string(good).replace(12, 2, "\x80\x3e"),
         "plane_size 16000 is not 28000"},
        {"unknown adapter", std::string(good).replace(0, 1, "\x06"), "has no frame layout"},
        {"no frames", no_frames, "no frames to write"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string dir = make_temp_dir();
        write_file(dir + "/f", c.data);
        RunResult r = run_program(animframes_path(), {"-gif", dir + "/out.gif", dir + "/f"});
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(names_in(dir), std::set<std::string>{"f"});
        RunResult header = run_program(animframes_path(), {"-i", dir + "/f"});
        // A header that announces no frames agrees with its empty file, so -i accepts it; there is
        // just nothing to make a GIF from.
        if (c.data == no_frames) {
            EXPECT_EQ(header.status, 0) << header.err;
        } else {
            EXPECT_EQ(header.status, 1);
            EXPECT_NE(header.err.find(c.message), std::string::npos) << header.err;
        }
    }
    {
        // The unchanged file passes, so the refusals above come from the changes made to it and
        // not from the file they start from.
        std::string dir = make_temp_dir();
        write_file(dir + "/f", good);
        EXPECT_EQ(run_program(animframes_path(), {"-i", dir + "/f"}).status, 0);
    }

    // A GIF already there stays as it was.
    std::string dir = make_temp_dir();
    write_file(dir + "/f", good + "x");
    // The refusal has to come before the old file is emptied or replaced.
    write_file(dir + "/out.gif", "the last good one");
    EXPECT_EQ(run_program(animframes_path(), {"-gif", dir + "/out.gif", dir + "/f"}).status, 1);
    EXPECT_EQ(read_file(dir + "/out.gif"), "the last good one");
    EXPECT_EQ(names_in(dir), (std::set<std::string>{"f", "out.gif"}));
}

TEST(AnimframesGif, UnwritableOutputLeavesNothing) {
    struct Case {
        const char* name;
        const char* out; // beside the input file
        const char* message;
    } cases[] = {
        {"directory missing", "no/such/out.gif", "No such file or directory"},
        {"a directory in its place", "taken", "Is a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string dir = make_temp_dir();
        write_file(dir + "/f", good_file());
        // Made in both cases, so that one expected set of names serves them both.
        std::filesystem::create_directory(dir + "/taken");
        RunResult r = run_program(animframes_path(), {"-gif", dir + "/" + c.out, dir + "/f"});
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // The missing directory must not be created on the way, and no partly written file may
        // stay beside the target.
        EXPECT_EQ(names_in(dir), (std::set<std::string>{"f", "taken"}));
        EXPECT_TRUE(std::filesystem::is_empty(dir + "/taken"));
    }
}

// A wrong command line ends with status 2 and the usage text, while a refused file or an output
// that can't be written ends with 1. 65536 is the first delay refused; the round trip above shows
// that 65535 still works.
TEST(AnimframesGif, UsageErrors) {
    struct Case {
        const char* name;
        std::vector<std::string> args; // "F" is the good file, "O" the GIF
    } cases[] = {
        {"negative delay", {"-gif", "O", "-delay", "-1", "F"}},
        {"delay beyond 16 bits", {"-gif", "O", "-delay", "65536", "F"}},
        {"huge delay", {"-gif", "O", "-delay", "99999999999999999999", "F"}},
        {"fraction", {"-gif", "O", "-delay", "1.5", "F"}},
        {"trailing letters", {"-gif", "O", "-delay", "10x", "F"}},
        {"leading space", {"-gif", "O", "-delay", " 5", "F"}},
        {"empty delay", {"-gif", "O", "-delay", "", "F"}},
        {"delay without value", {"-gif", "O", "-delay"}},
        {"-gif without value", {"-gif"}},
        {"delay without -gif", {"-delay", "5", "F"}},
        {"-gif without file", {"-gif", "O"}},
        {"-gif with a prefix", {"-gif", "O", "F", "prefix"}},
        {"-gif with -i", {"-i", "-gif", "O", "F"}},
        {"-gif twice", {"-gif", "O", "-gif", "O", "F"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string dir = make_temp_dir();
        // The input is a good file, so the command line is the one thing that can be refused.
        write_file(dir + "/F", good_file());
        std::vector<std::string> args;
        // The placeholders become paths in the temporary directory, prefix included, so any GIF or
        // PNG made by mistake would turn up in the list of names below. Other arguments are passed
        // on as they are.
        for (const auto& a : c.args)
            args.push_back(a == "F" || a == "O" || a == "prefix" ? dir + "/" + a : a);
        RunResult r = run_program(animframes_path(), args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("usage: "), std::string::npos) << r.err;
        EXPECT_EQ(names_in(dir), std::set<std::string>{"F"});
    }
}

} // namespace
