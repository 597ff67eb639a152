// Building paths: which entries the path operators leave in the buffer.
#include <utility>
#include <vector>

#include "draw_fixture.h"
#include "scrnps/graphics/stroke.h"

namespace draw_test {
namespace {

using Entries = std::vector<std::pair<int, int>>;
// A break between subpaths is an entry with this value as its x; its y is 0 in the lists below.
constexpr int B = PATH_BREAK;

class PathTest : public DrawTest {};

// Relative vectors are rounded before they are added: -1.6 becomes -1 and moves y from 3 to 2,
// while -1 becomes 0. On the page matrix 0.3 units are 0.27 pixels, so three such steps stay at
// column 0, whereas an absolute 0.9 units is 0.8 pixels and reaches column 1. Sums are clamped as
// well, so 31990 + 100 gives 32000.
TEST_F(PathTest, OperatorsLeaveTheseEntries) {
    struct Case {
        const char* name;
        bool page_matrix; // else user units are pixels
        const char* program;
        Entries entries;
    } cases[] = {
        {"second moveto replaces a lone point", false, "1 1 moveto 2 2 moveto", {{2, 2}}},
        {"moveto after a one-point subpath replaces it",
         false,
         "0 0 moveto 10 0 lineto 5 5 moveto 6 6 moveto",
         {{0, 0}, {10, 0}, {B, 0}, {6, 6}}},
        {"closepath appends the first point",
         false,
         "0 0 moveto 10 0 lineto 10 10 lineto closepath",
         {{0, 0}, {10, 0}, {10, 10}, {0, 0}}},
        {"second closepath adds nothing",
         false,
         "0 0 moveto 10 0 lineto 10 10 lineto closepath closepath",
         {{0, 0}, {10, 0}, {10, 10}, {0, 0}}},
        {"closepath of a lone point doubles it", false, "3 4 moveto closepath", {{3, 4}, {3, 4}}},
        {"closepath on an empty path does nothing", false, "closepath", {}},
        {"closepath closes the last subpath only",
         false,
         "0 0 moveto 9 9 lineto 4 0 moveto 5 0 lineto closepath",
         {{0, 0}, {9, 9}, {B, 0}, {4, 0}, {5, 0}, {4, 0}}},
        {"lineto after closepath continues the subpath",
         false,
         "0 0 moveto 10 0 lineto closepath 5 5 lineto",
         {{0, 0}, {10, 0}, {0, 0}, {5, 5}}},
        {"moveto after closepath starts a subpath",
         false,
         "0 0 moveto 10 0 lineto closepath 5 5 moveto",
         {{0, 0}, {10, 0}, {0, 0}, {B, 0}, {5, 5}}},
        {"rlineto adds a rounded device vector",
         false,
         "2 3 moveto 4 -1.6 rlineto",
         {{2, 3}, {6, 2}}},
        {"a vector of -1 rounds to 0", false, "2 3 moveto 4 -1 rlineto", {{2, 3}, {6, 3}}},
        {"rlineto vectors round on their own",
         true,
         "0 0 moveto 0.3 0 rlineto 0.3 0 rlineto 0.3 0 rlineto",
         {{0, 479}, {0, 479}, {0, 479}, {0, 479}}},
        {"lineto rounds the absolute point", true, "0 0 moveto 0.9 0 lineto", {{0, 479}, {1, 479}}},
        {"rmoveto starts a subpath beside the current point",
         false,
         "5 5 moveto 10 0 lineto 2 3 rmoveto",
         {{5, 5}, {10, 0}, {B, 0}, {12, 3}}},
        {"rmoveto replaces a lone point", false, "5 5 moveto 1 1 rmoveto", {{6, 6}}},
        {"relative moves stop at the clamp",
         false,
         "31990 0 moveto 100 0 rlineto",
         {{31990, 0}, {32000, 0}}},
    };
    for (const Case& c : cases) {
        // A leftover path would come first in the list of the next case, and a moveto would add a
        // break after it.
        path_clear();
        if (c.page_matrix)
            reset_page_matrix();
        else
            set_pixel_matrix();
        run(c.program);
        EXPECT_EQ(path_entries(), c.entries) << c.name;
        // The operators must take their operands and push nothing back.
        EXPECT_EQ(operand_stack.count, 0) << c.name;
    }
}

TEST_F(PathTest, MovetoTakesAnyOperandWithoutCheckingIt) {
    set_pixel_matrix();
    // The braces zero the object's value. moveto reads that as y = 0 and does not look at the
    // type, where the graphics-state operators would stop with typecheck.
    PsObject mark{};
    mark.type = Mark;
    push_real(7);
    push(mark);
    run("moveto");
    EXPECT_EQ(path_entries(), (Entries{{7, 0}}));
}

// The point comes from the rounded pixel in the buffer, not from the operands. (72, 72) survives
// because it falls exactly on pixel (64, 415); after a lineto to x = 0.9 the pixel is column 1,
// which reads back as 1.125. The first value popped is y.
TEST_F(PathTest, CurrentpointReadsTheLastPixelBack) {
    run("72 72 moveto 0.3 0 rlineto currentpoint");
    EXPECT_DOUBLE_EQ(pop_real(), 72.0);
    EXPECT_DOUBLE_EQ(pop_real(), 72.0); // the 0.27 pixel vector rounded to nothing
}

TEST_F(PathTest, OperatorsNeedingAPointEndTheRunOnAnEmptyPath) {
    const char* programs[] = {"1 1 lineto", "1 1 rlineto", "1 1 rmoveto", "currentpoint",
                              "1 1 2 2 3 3 curveto"};
    // The failing program runs in a child process, so the path here is still empty for the next
    // one.
    for (const char* program : programs)
        EXPECT_EXIT(run(program), ::testing::ExitedWithCode(1), "nocurrentpoint") << program;
}

TEST_F(PathTest, TheBufferHolds1500Entries) {
    set_pixel_matrix();
    run("0 0 moveto");
    // The moveto has filled entry 0, so the loop starts at 1 and adds 1499 points. Repeated equal
    // points are stored too.
    for (int i = 1; i < PATH_CAPACITY; ++i) run("1 1 lineto");
    EXPECT_EQ(current_gstate().path_end, PATH_CAPACITY);
    EXPECT_EXIT(run("2 2 lineto"), ::testing::ExitedWithCode(1), "limitcheck");
    // closepath appends a copy of the first point and so needs a free entry like lineto.
    EXPECT_EXIT(run("closepath"), ::testing::ExitedWithCode(1), "limitcheck");
    current_gstate().path_end = PATH_CAPACITY - 1;
    // A moveto after a line needs room for the break and the point.
    EXPECT_EXIT(run("2 2 moveto"), ::testing::ExitedWithCode(1), "limitcheck");
}

// newpath and stroke on the inner level may discard entries from that level's base upward and no
// lower. The line in row 3 is the inner path; the line in row 1 appears only if the outer entries
// outlived both, since it is stroked after the grestore.
TEST_F(PathTest, NewpathInsideASavedLevelKeepsTheOuterPath) {
    set_pixel_matrix();
    run("1 1 moveto 6 1 lineto gsave newpath 1 3 moveto 6 3 lineto stroke grestore stroke");
    EXPECT_EQ(picture(0, 0, 8, 5), "........\n"
                                   ".######.\n"
                                   "........\n"
                                   ".######.\n"
                                   "........\n");
}

// x = -1.6 rounds to -1, the value that marks a break. The point (1, 0) is then a subpath of its
// own and draws nothing, and the last two points give the vertical line in column 2. Code that
// stores path points has to reckon with this value.
TEST_F(PathTest, APixelInColumnMinusOneReadsAsABreak) {
    set_pixel_matrix();
    run("1 0 moveto -1.6 3 lineto 2 3 lineto 2 0 lineto stroke");
    EXPECT_EQ(picture(0, 0, 4, 4), "..#.\n"
                                   "..#.\n"
                                   "..#.\n"
                                   "..#.\n");
}

} // namespace
} // namespace draw_test
