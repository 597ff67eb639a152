// The animation run through the binary: list files, the frame file's layout,
// the errors, and a round trip through animframes on every adapter with a
// frame dump.
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "pc/display/png_screen.h"
#include "pc/dos/dos_stream.h"
#include "pc/video/graphics.h"
#include "scrnps/device/animation.h"
#include "scrnps/device/device_profile.h"
#include "scrnps/device/screen.h"
#include "scrnps/graphics/gstate.h"
#include "scrnps/interp/options.h"
#include "tests/support/run_program.h"

using namespace test_support;

namespace {

// The code has no showpage, and the tests still expect one frame for each picture. A black, a grey
// and a red shape put more than one colour on the screen.
const char* PICTURE =
    "newpath 72 72 moveto 300 90 lineto 200 250 lineto closepath fill\n"
    "0.5 setgray 4 setlinewidth 20 20 moveto 500 300 lineto stroke\n"
    "1 0 0 setrgbcolor 400 50 moveto 450 200 lineto 380 220 lineto closepath fill\n";

// The 24 bytes in front of the frames: six 16-bit values, then three 32-bit ones. header_of fills
// the fields by position, so their order must match its list.
struct Header {
    uint16_t driver, mode, width, height, frames, reserved;
    uint32_t plane_size, total_size, total_size_again;
};

// Builds the value from the last byte down, as the low byte comes first: 0x60, 0x6D gives 0x6D60,
// which is 28000. The cast keeps bytes above 0x7F from being sign-extended. The string must hold
// all the bytes asked for.
uint32_t le(const std::string& s, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(s[at + i]);
    return v;
}

// Reads up to byte 23, so the contents must be at least 24 bytes long. Decoding byte by byte keeps
// the result independent of the host's byte order and struct padding.
Header header_of(const std::string& s) {
    return {static_cast<uint16_t>(le(s, 0, 2)),
            static_cast<uint16_t>(le(s, 2, 2)),
            static_cast<uint16_t>(le(s, 4, 2)),
            static_cast<uint16_t>(le(s, 6, 2)),
            static_cast<uint16_t>(le(s, 8, 2)),
            static_cast<uint16_t>(le(s, 10, 2)),
            le(s, 12, 4),
            le(s, 16, 4),
            le(s, 20, 4)};
}

// After a successful run the frame file has taken the list's name, so anim holds frames; after a
// refused run it still holds the list's text.
struct AnimationRun {
    std::string dir;
    RunResult result;
    std::string anim; // the list file's contents afterwards
};

// Writes the pictures and the list into a fresh directory and animates there.
AnimationRun animate(const std::string& list,
                     const std::vector<std::pair<std::string, std::string>>& files,
                     std::vector<std::string> args,
                     const std::vector<std::pair<std::string, std::string>>& env = {}) {
    AnimationRun run;
    run.dir = make_temp_dir();
    for (const auto& [name, text] : files) write_file(run.dir + "/" + name, text);
    write_file(run.dir + "/list", list);
    // No picture of this name is written, yet runs still end with status 0: with -animate the
    // pictures come from the list.
    args.insert(args.end(), {"-animate", "list", "never-opened.ps"});
    RunOptions options;
    options.cwd = run.dir;
    options.env = env;
    run.result = run_program(scrnps_path(), args, options);
    run.anim = read_file(run.dir + "/list");
    return run;
}

// Just the start of the report. Callers add the rest for an exact match, or test whether stderr
// begins with it.
std::string error_line(const char* error) {
    return std::string("%%[ Error: ") + error + "; OffendingCommand: ";
}

TEST(Animation, ListRules) {
    // The first case skips the entry that starts with a space as well as the empty line, so b.ps
    // is kept. In the second, the last character is dropped where a line feed is expected, so a.p
    // is drawn and a.ps is left. The same happens in the third: the first read ends at X, which is
    // dropped, and the next one finds Y. Pictures that were drawn are deleted.
    struct Case {
        const char* name;
        std::string list;
        std::vector<std::pair<std::string, std::string>> files;
        int frames;
        std::vector<std::string> deleted, kept;
    } cases[] = {
        {"blank and spaced lines skipped",
         "a.ps\n b.ps\n\n",
         {{"a.ps", PICTURE}, {"b.ps", PICTURE}},
         1,
         {"a.ps"},
         {"b.ps"}},
        {"last line without line feed loses a character",
         "a.ps",
         {{"a.p", PICTURE}, {"a.ps", PICTURE}},
         1,
         {"a.p"},
         {"a.ps"}},
        {"long name cut at 18, rest read as an entry",
         "0123456789abcdefghXY\n",
         {{"0123456789abcdefgh", PICTURE}, {"Y", PICTURE}},
         2,
         {"0123456789abcdefgh", "Y"},
         {}},
        {"empty list", "", {}, 0, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AnimationRun run = animate(c.list, c.files, {"-device", "ega"});
        ASSERT_EQ(run.result.status, 0) << run.result.err;
        // header_of needs 24 bytes, so a shorter file has to stop the test here.
        ASSERT_GE(run.anim.size(), 24u);
        Header h = header_of(run.anim);
        EXPECT_EQ(h.frames, c.frames);
        // An EGA plane is 640 * 350 / 8 = 28000 bytes and a frame has four. An empty list still
        // succeeds and leaves a bare header of 24 bytes.
        EXPECT_EQ(run.anim.size(), 24u + c.frames * 4u * 28000u);
        // With no frame dumped there is no plane size to record, so the field is 0.
        EXPECT_EQ(h.plane_size, c.frames ? 28000u : 0u);
        EXPECT_EQ(h.total_size, c.frames * 4u * 28000u);
        for (const auto& f : c.deleted) EXPECT_FALSE(file_exists(run.dir + "/" + f)) << f;
        for (const auto& f : c.kept) EXPECT_TRUE(file_exists(run.dir + "/" + f)) << f;
    }
}

TEST(Animation, HeaderPerAdapter) {
    // The sizes in the header are not always those in the file. A CGA frame takes 16384 bytes,
    // both banks with their unused tails, but is counted as 16000: two frames give a total of
    // 32000 in a file of 24 + 32768 bytes. For mcga, -w and -h change the width and height in the
    // header while the dump remains the full screen of 38400 bytes.
    struct Case {
        const char* device;
        int files;
        uint16_t driver, mode, width, height;
        size_t size;
        uint32_t plane_size, total_size;
        std::vector<std::string> args;
    } cases[] = {
        {"ega", 3, 3, 1, 640, 350, 336024, 28000, 336000, {}},
        {"cga", 2, 1, 4, 640, 200, 24 + 2 * 16384, 16000, 32000, {}},
        {"vgahi", 1, 9, 2, 640, 480, 24 + 4 * 38400, 38400, 4 * 38400, {}},
        {"egalow", 1, 4, 1, 640, 350, 24 + 2 * 28000, 28000, 2 * 28000, {}},
        {"hercules", 1, 7, 0, 720, 348, 24 + 31320, 31320, 31320, {}},
        {"mcga", 1, 2, 5, 100, 80, 24 + 38400, 38400, 38400, {"-w", "100", "-h", "80"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        std::string list;
        std::vector<std::pair<std::string, std::string>> files;
        for (int i = 0; i < c.files; ++i) {
            std::string name = "p" + std::to_string(i) + ".ps";
            list += name + "\n";
            files.push_back({name, PICTURE});
        }
        std::vector<std::string> args = c.args;
        // The device goes after the case's own arguments, and animate then adds -animate and the
        // list behind both.
        args.insert(args.end(), {"-device", c.device});
        AnimationRun run = animate(list, files, args);
        ASSERT_EQ(run.result.status, 0) << run.result.err;
        Header h = header_of(run.anim);
        EXPECT_EQ(run.anim.size(), c.size);
        EXPECT_EQ(h.driver, c.driver);
        EXPECT_EQ(h.mode, c.mode);
        EXPECT_EQ(h.width, c.width);
        EXPECT_EQ(h.height, c.height);
        EXPECT_EQ(h.frames, c.files);
        EXPECT_EQ(h.reserved, 0);
        EXPECT_EQ(h.plane_size, c.plane_size);
        EXPECT_EQ(h.total_size, c.total_size);
        // The total is stored twice, and both copies must agree.
        EXPECT_EQ(h.total_size_again, c.total_size);
    }
}

// The index port selects the register that the data port then shows. The index stays selected
// afterwards, but the register's value is not changed.
uint8_t graphics_register(uint8_t index) {
    pc::outportb(0x3ce, index);
    return pc::inportb(0x3cf);
}

// The planar dumps put the graphics controller in read mode 0 and leave the
// read map select at plane 0, whatever a picture left there.
TEST(DumpFrame, BytesAndControllerRegisters) {
    // Calls dump_frame directly in this process instead of running the binary. plane_size is its
    // return value and bytes is what it writes: for cga they differ, 16000 against 16384. ATT has
    // no dump, so it returns -1 and leaves an empty file.
    struct Case {
        const char* device;
        long plane_size;
        size_t bytes;
    } cases[] = {
        {"ega", 28000, 4 * 28000},
        {"egalow", 28000, 2 * 28000},
        {"vgahi", 38400, 4 * 38400},
        {"cga", 16000, 16384},
        {"ATT", -1, 0},
    };
    ::setenv("DOSPC_SCREEN", "none", 1);
    // One name serves all cases. Opening it with "wb" empties it, so the size read back belongs to
    // the current case.
    std::string name = make_temp_dir() + "/frame";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        // argv needs writable characters, which string literals are not. Being static, the arrays
        // also outlive the loop, whatever still points to them.
        static char program[] = "scrnps", input[] = "picture.ps";
        char* argv[] = {program, input, nullptr};
        const char* bad = nullptr;
        parse_options(2, argv, &bad);
        // Set after parse_options so that parsing cannot replace it, and before screen_open, which
        // needs the device to be chosen.
        options.device_name = c.device;
        gstate_init();
        screen_open();
        // Puts other values in both registers, 1 in register 5 and plane 2 in register 4, so the
        // zeros expected below must come from the dump itself.
        pc::outportb(0x3ce, 5);
        pc::outportb(0x3cf, 1);
        pc::outportb(0x3ce, 4);
        pc::outportb(0x3cf, 2);
        pc::DosStream* file = pc::dos_fopen(name.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(dump_frame(device_profile.driver, device_profile.mode, file), c.plane_size);
        // Closing first writes out what the stream may still buffer; the size read next would
        // otherwise be too small.
        pc::dos_fclose(file);
        EXPECT_EQ(read_file(name).size(), c.bytes);
        // The registers are checked where a dump was made and the profile has colour; ATT made
        // none.
        if (c.plane_size > 0 && device_profile.colour) {
            EXPECT_EQ(graphics_register(5), 0);
            EXPECT_EQ(graphics_register(4), 0);
        }
        screen_close();
    }
}

TEST(Animation, Errors) {
    // The NUL case passes a length of 6 to std::string, because the plain literal would end at its
    // first byte and give an empty list. Such a line is not skipped like a blank one: it is taken
    // as an entry and ends in OpenError.
    struct Case {
        const char* name;
        std::string list;
        std::vector<std::pair<std::string, std::string>> files;
        std::vector<std::string> args;
        const char* error;
        std::vector<std::string> deleted;
    } cases[] = {
        {"8514",
         "a.ps\n",
         {{"a.ps", PICTURE}},
         {"-device", "8514"},
         "Animation not supported on 8514",
         {}},
        {"missing picture", "nothere.ps\n", {}, {"-device", "ega"}, "OpenError", {}},
        {"NUL before the name",
         std::string("\0a.ps\n", 6),
         {{"a.ps", PICTURE}},
         {"-device", "ega"},
         "OpenError",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AnimationRun run = animate(c.list, c.files, c.args);
        EXPECT_EQ(run.result.status, 1);
        // rfind with position 0 can match just at the start, so this asks whether stderr begins
        // with the error.
        EXPECT_EQ(run.result.err.rfind(error_line(c.error), 0), 0u) << run.result.err;
        // The frame file takes the list's name at the end of a good run, so after an error the
        // list must be byte for byte the same.
        EXPECT_EQ(run.anim, c.list) << "the list file stays";
        for (const auto& f : c.deleted) EXPECT_FALSE(file_exists(run.dir + "/" + f)) << f;
    }

    RunOptions options;
    options.cwd = make_temp_dir();
    // The directory is empty, so opening the list is what fails. Here the whole report is
    // compared, including the (null) printed in place of a command.
    RunResult missing = run_program(scrnps_path(), {"-animate", "nolist"}, options);
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, error_line("Problem opening animation file!") + "(null) ]%%\n");
}

// Sorted because readdir returns names in no fixed order. A directory that cannot be opened gives
// an empty list, which fails the comparison in the test below.
std::vector<std::string> directory_names(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (const dirent* e = ::readdir(d))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                names.push_back(e->d_name);
        ::closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// An adapter that cannot be animated is refused before the list is opened:
// no picture is drawn or deleted and no frame file is made.
TEST(Animation, AdaptersWithoutAFrameDumpAreRefusedBeforeAnyFileIsTouched) {
    // args and env are separate because the last case gives no -device: the adapter comes from
    // DOSPC_ADAPTER, and the refusal must be the same as when ATT is named.
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::pair<std::string, std::string>> env;
        const char* error;
    } cases[] = {
        {"8514", {"-device", "8514"}, {}, "Animation not supported on 8514"},
        {"ATT", {"-device", "ATT"}, {}, "Animation Dump"},
        {"ATT found by detection", {}, {{"DOSPC_ADAPTER", "att"}}, "Animation Dump"},
    };
    const std::string list = "a.ps\nb.ps\n";
    // Different from the first picture, so the read-back below would also notice if the two files
    // were mixed up.
    const std::string second = std::string(PICTURE) + "0 0 moveto 9 9 lineto stroke\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AnimationRun run = animate(list, {{"a.ps", PICTURE}, {"b.ps", second}}, c.args, c.env);
        EXPECT_EQ(run.result.status, 1);
        EXPECT_EQ(run.result.err.rfind(error_line(c.error) + "(null) ]%%", 0), 0u)
            << run.result.err;
        EXPECT_EQ(run.anim, list);
        EXPECT_EQ(read_file(run.dir + "/a.ps"), PICTURE);
        EXPECT_EQ(read_file(run.dir + "/b.ps"), second);
        // A complete listing also reveals a frame file left behind under any name.
        EXPECT_EQ(directory_names(run.dir), (std::vector<std::string>{"a.ps", "b.ps", "list"}));
    }
}

TEST(Animation, FrameFileThatCannotBeCreated) {
    // The DOS call that creates a new file fails, as on a full or locked disk.
    RunOptions options;
    options.cwd = make_temp_dir();
    options.env = {{"DOSPC_FAULT", "dos:5B"}};
    // a.ps is listed but not written. The error is still about the frame file and not OpenError,
    // so that file is created before the first picture is opened.
    write_file(options.cwd + "/list", "a.ps\n");
    RunResult r = run_program(scrnps_path(), {"-animate", "list"}, options);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, error_line("Problem opening temporary bitmap file!") + "(null) ]%%\n");
    EXPECT_EQ(read_file(options.cwd + "/list"), "a.ps\n");
}

TEST(Animation, FailedRenameKeepsTheFrames) {
    RunOptions options;
    options.cwd = make_temp_dir();
    // Makes the DOS rename fail, the last step, when the frame file is complete but does not yet
    // have the list's name.
    options.env = {{"DOSPC_FAULT", "dos:56"}};
    write_file(options.cwd + "/list", "a.ps\n");
    write_file(options.cwd + "/a.ps", PICTURE);
    RunResult r = run_program(scrnps_path(), {"-device", "ega", "-animate", "list"}, options);
    EXPECT_EQ(r.status, 1);
    const std::string head = error_line("Problem renaming animation file!");
    ASSERT_EQ(r.err.rfind(head, 0), 0u) << r.err;
    // The report names the frame file, which holds the whole animation.
    std::string frames = r.err.substr(head.size(), 8);
    EXPECT_EQ(frames.substr(0, 2), "lf");
    std::string anim = read_file(options.cwd + "/" + frames);
    ASSERT_EQ(anim.size(), 24u + 4 * 28000u);
    EXPECT_EQ(header_of(anim).frames, 1);
}

TEST(Animation, SecondPageShownWhileFirstIsDumped) {
    AnimationRun run = animate("a.ps\n", {{"a.ps", PICTURE}}, {"-device", "ega", "-monitor", "2"});
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    ASSERT_EQ(run.anim.size(), 24u + 4 * 28000u);
    // Page 0 was never drawn on or cleared: every plane byte is 0.
    EXPECT_EQ(run.anim.find_first_not_of('\0', 24), std::string::npos);
}

// A picture drawn, dumped and decoded by animframes is, pixel for pixel, the
// screen that the same picture shows.
TEST(Animation, RoundTripThroughAnimframes) {
    for (const char* device :
         {"cga", "mcga", "ega", "egalow", "egamono", "vga", "vgahi", "hercules"}) {
        SCOPED_TRACE(device);
        // The shown picture and the animation run in separate directories, so their files cannot
        // be confused.
        std::string dir = make_temp_dir();
        write_file(dir + "/pic.ps", PICTURE);
        RunOptions shown;
        shown.cwd = dir;
        // Has the binary save its screen as a PNG, which serves as the reference for the decoded
        // frame.
        shown.env = {{"DOSPC_SCREEN", "png:" + dir + "/screen.png"}};
        RunResult screen = run_program(scrnps_path(), {"-device", device, "pic.ps"}, shown);
        ASSERT_EQ(screen.status, 0) << screen.err;

        AnimationRun run = animate("a.ps\n", {{"a.ps", PICTURE}}, {"-device", device});
        ASSERT_EQ(run.result.status, 0) << run.result.err;
        // animframes adds a number and .png to the prefix it is given, so the first frame of the
        // list file is frame-000.png.
        RunResult decoded = run_program(std::string(BIN_DIR) + "/animframes",
                                        {"-q", run.dir + "/list", run.dir + "/frame"});
        ASSERT_EQ(decoded.status, 0) << decoded.err;

        pc::ScreenImage expected, actual;
        ASSERT_TRUE(pc::png_read_screen((dir + "/screen.png").c_str(), expected));
        ASSERT_TRUE(pc::png_read_screen((run.dir + "/frame-000.png").c_str(), actual));
        // The loop below uses one index for both images, so the sizes must agree before it runs.
        ASSERT_EQ(actual.width, expected.width);
        ASSERT_EQ(actual.height, expected.height);
        // The Hercules frame is the first 31320 bytes of four 8 KiB banks, so
        // the last rows of the fourth bank are not in it.
        bool hercules = std::string(device) == "hercules";
        size_t differing = 0, ink = 0;
        for (size_t i = 0; i < expected.pixels.size(); ++i) {
            int x = static_cast<int>(i % expected.width), y = static_cast<int>(i / expected.width);
            // The left side is the byte offset of the pixel in Hercules memory. The fourth bank
            // starts at 24576, which leaves 6744 bytes of it in the frame: 74 rows of 90 and 84
            // bytes more. Comparison therefore stops at column 672 of row 299, and rows 303, 307
            // and so on to 347 are skipped.
            if (hercules && (y % 4) * 0x2000 + (y / 4) * 90 + x / 8 >= 31320) continue;
            differing += actual.pixels[i] != expected.pixels[i];
            // Ink is any pixel unlike the top-left one, which the picture leaves as background.
            // Without this count two blank images would pass as equal.
            ink += expected.pixels[i] != expected.pixels[0];
        }
        EXPECT_EQ(differing, 0u);
        EXPECT_GT(ink, 1000u) << "the picture drew something";
    }
}

} // namespace
