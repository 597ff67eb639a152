// The previewer against an independent PostScript interpreter, Ghostscript.
// Every picture of data/ (standard PostScript names only, black on white) is
// drawn by `scrnps -device mcga` (640 by 480, 64 pixels per inch) and by gs at
// the same geometry without anti-aliasing, and the ink of the two is compared:
// the intersection over union of the ink pixels, and the far misses, ink
// pixels of either picture with no ink pixel of the other among their eight
// neighbours.
//
// The previewer differs from the reference by design in these places; the
// prolog data/peer_rules.ps makes gs follow the rule where it says so, and the
// corpus is drawn around the rest.
// - Path points become device pixels at once. Relative lines add a device
//   vector rounded on its own (half added, then truncated toward zero), so
//   they drift from absolute ones. Prolog: points are snapped, rlineto too.
// - The pixel models are half a pixel apart: the previewer's pixel centres
//   lie where gs's pixel corners do. Lines run through pixel centres; the
//   filler takes a vertex on the centre line of its row and the left edge of
//   its column, and paints only the rows strictly between a polygon's top
//   and bottom vertices. Prolog: points are placed so; the lost top row costs
//   overlap, never a far miss.
// - Each subpath is filled on its own with the even-odd rule: nested squares
//   are all painted, a star's centre is empty. Prolog: fill = eofill per
//   subpath.
// - An arc is two subpaths split at its middle angle, the second starting
//   with a line from the point current before the arc; an end angle below
//   the start runs clockwise. Prolog: arc does the same. Filling passes over
//   that split, so a disc is one outline; the prolog still fills the halves
//   one by one, which paints the same pixels since gs keeps their shared row.
// - Lines narrower than four pixels are one pixel wide with both ends drawn
//   (gs's zero-width lines leave out an end and break ties their own way):
//   the corpus draws thin lines at width 0.
// - A thick line is 2 * half pixels across, half being half the width in
//   pixels rounded down, with the corner offsets truncated toward zero: it is
//   thinner than gs's at most angles. The thick corpus uses even pixel widths
//   and the angles where the offsets are whole (level, upright, 45 degrees,
//   the 3-4-5 slope), on coordinates that are multiples of 9 units (8 pixels).
// - There are no line joins: prolog strokes every segment on its own, with
//   its caps; only round caps (1) differ from butt ends. A segment of length
//   0 is a disc whatever the cap: the corpus's dots have round caps.
// - Dashes are measured along the path of rounded pixels and restart at every
//   subpath: the corpus dashes straight segments only (prolog keeps a dashed
//   subpath whole).
// - Curves are flattened to steps of 3 pixels, gs's its own way: within a
//   pixel of each other.
// - An image sample is a filled rectangle, the matrix operand is ignored and
//   every sample is one byte: the corpus uses [w 0 0 h 0 0], 8 bits, and only
//   black and white samples (no dithering).
// - gs keeps coordinates in single precision, so a point exactly halfway
//   between pixels may round either way: corpus coordinates avoid halves.
// What remains is a pixel here and there along edges and line ends, so every
// picture must overlap by 0.9 or more with no far miss; a line of the wrong
// width, a missing arc line or cap, a dash out of step or an image turned
// over breaks that.
#include <gtest/gtest.h>
#include <png.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/under_ci.h"

extern char** environ;

namespace {

const int WIDTH = 640, HEIGHT = 480;

struct Ink {
    std::vector<char> set; // WIDTH * HEIGHT, top row first
    bool at(int x, int y) const {
        return x >= 0 && y >= 0 && x < WIDTH && y < HEIGHT && set[y * WIDTH + x];
    }
    bool near(int x, int y) const {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (at(x + dx, y + dy)) return true;
        return false;
    }
};

// Dark pixels of a PNG file of any colour type, read as 8-bit gray.
bool ink_of_png(const std::string& path, Ink& ink) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    bool ok = false;
    if (!setjmp(png_jmpbuf(png))) {
        png_init_io(png, f);
        png_read_info(png, info);
        png_set_expand(png);
        png_set_strip_16(png);
        png_set_strip_alpha(png);
        png_set_rgb_to_gray(png, 1, -1, -1);
        png_read_update_info(png, info);
        if (png_get_image_width(png, info) == WIDTH && png_get_image_height(png, info) == HEIGHT &&
            png_get_rowbytes(png, info) == WIDTH) {
            std::vector<png_byte> row(WIDTH);
            ink.set.assign(WIDTH * HEIGHT, 0);
            for (int y = 0; y < HEIGHT; ++y) {
                png_read_row(png, row.data(), nullptr);
                for (int x = 0; x < WIDTH; ++x) ink.set[y * WIDTH + x] = row[x] < 128;
            }
            ok = true;
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return ok;
}

struct Comparison {
    long ours = 0, theirs = 0, both = 0, either = 0;
    long ours_far = 0, theirs_far = 0;
    double overlap() const { return either ? double(both) / double(either) : 1.0; }
};

Comparison compare(const Ink& ours, const Ink& theirs) {
    Comparison c;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) {
            bool a = ours.at(x, y), b = theirs.at(x, y);
            c.ours += a;
            c.theirs += b;
            c.both += a && b;
            c.either += a || b;
            c.ours_far += a && !theirs.near(x, y);
            c.theirs_far += b && !ours.near(x, y);
        }
    return c;
}

std::string find_gs() {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        std::string candidate = dir + "/gs";
        if (!dir.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return "";
}

// Runs a program with standard input from /dev/null and both output streams
// into the log file, in the environment without the machine settings plus
// `settings`; returns its exit status, or -1.
int run_program(std::vector<std::string> args, const std::vector<std::string>& settings,
                const std::string& log) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "DOSPC_", 6) != 0) env.push_back(*e);
    env.insert(env.end(), settings.begin(), settings.end());
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid;
    int status = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0 &&
        ::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        status = WEXITSTATUS(status);
    else
        status = -1;
    posix_spawn_file_actions_destroy(&actions);
    return status;
}

// The same geometry as the mcga screen: 640 by 480 at 64 pixels per inch,
// one bit per pixel, no anti-aliasing.
std::vector<std::string> gs_arguments(const std::string& gs, const std::string& picture,
                                      const std::string& png) {
    return {gs,
            "-q",
            "-dNOPAUSE",
            "-dBATCH",
            "-dSAFER",
            "-sDEVICE=pngmono",
            "-r64",
            "-dTextAlphaBits=1",
            "-dGraphicsAlphaBits=1",
            "-dFIXEDMEDIA",
            "-g640x480",
            "-sOutputFile=" + png,
            std::string(TEST_DATA_DIR) + "/peer_rules.ps",
            picture,
            "-c",
            "showpage"};
}

std::string read_text(const std::string& path) {
    std::stringstream s;
    s << std::ifstream(path).rdbuf();
    return s.str();
}

const char* const CORPUS[] = {
    "thin_octants",     "thick_butt",     "thick_round",  "dashes", "polygons_convex",
    "polygons_concave", "nested_squares", "circles_arcs", "curves", "transforms",
    "image_string",     "image_input",    "plot",
};

class PeerTest : public testing::TestWithParam<const char*> {};

TEST_P(PeerTest, InkMatchesThePeer) {
    std::string gs = find_gs();
    if (gs.empty()) {
        // Under CI the full package list has been installed: gs missing there is
        // a fault of the machine, not a reason to let the comparison go unrun.
        if (test_support::under_ci())
            FAIL() << "gs is not installed (package ghostscript, which .ci/packages lists)";
        GTEST_SKIP() << "gs is not installed (package ghostscript)";
    }
    std::string name = GetParam();
    std::string picture = std::string(TEST_DATA_DIR) + "/" + name + ".ps";

    char dir[] = "/tmp/peer-XXXXXX";
    ASSERT_TRUE(::mkdtemp(dir));
    std::string mine = std::string(dir) + "/scrnps.png", png = std::string(dir) + "/gs.png",
                log = std::string(dir) + "/log.txt";
    ASSERT_EQ(run_program({std::string(BIN_DIR) + "/scrnps", "-device", "mcga", picture},
                          {"DOSPC_SCREEN=png:" + mine}, log),
              0)
        << read_text(log);
    ASSERT_EQ(run_program(gs_arguments(gs, picture, png), {}, log), 0) << read_text(log);
    Ink ours, theirs;
    ASSERT_TRUE(ink_of_png(mine, ours)) << mine;
    ASSERT_TRUE(ink_of_png(png, theirs)) << png;

    Comparison c = compare(ours, theirs);
    RecordProperty("overlap", std::to_string(c.overlap()));
    RecordProperty("far_misses",
                   std::to_string(c.ours_far) + " ours, " + std::to_string(c.theirs_far) + " gs");
    EXPECT_GT(c.ours, 0);
    EXPECT_GT(c.theirs, 0);
    EXPECT_GE(c.overlap(), 0.9) << "ink " << c.ours << " ours, " << c.theirs << " gs";
    EXPECT_EQ(c.ours_far, 0);
    EXPECT_EQ(c.theirs_far, 0);
    if (HasFailure()) {
        ADD_FAILURE() << "pictures kept: " << mine << " and " << png;
        return;
    }
    std::remove(mine.c_str());
    std::remove(png.c_str());
    std::remove(log.c_str());
    ::rmdir(dir);
}

INSTANTIATE_TEST_SUITE_P(Corpus, PeerTest, testing::ValuesIn(CORPUS),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

} // namespace
