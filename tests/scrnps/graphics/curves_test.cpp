// Curves and arcs: how they are laid out in the path.
#include <cstdlib>
#include <utility>
#include <vector>

#include "draw_fixture.h"

namespace draw_test {
namespace {

using Entries = std::vector<std::pair<int, int>>;
using Point = std::pair<int, int>;

// Centre (100, 100) in pixels, y downward: angle 90 is straight down.
class CurveTest : public DrawTest {
  protected:
    void SetUp() override {
        // The base set-up must run first, because it resets the graphics state and installs the
        // page matrix, which would overwrite the one set here.
        DrawTest::SetUp();
        current_gstate().ctm = Matrix{1.0, 1.0, 0.0, 0.0, 100.0, 100.0};
    }
};

// Breaks are told by their x value alone, so a real point in column -1 would be counted too. The
// offset of 100 keeps the points of the tests that count breaks clear of it.
int break_count(const Entries& e) {
    int n = 0;
    for (const auto& p : e) n += p.first == PATH_BREAK;
    return n;
}

// Gives -1 when the path has no break, so callers must check the result before they index with it.
int first_break(const Entries& e) {
    for (size_t i = 0; i < e.size(); ++i)
        if (e[i].first == PATH_BREAK) return static_cast<int>(i);
    return -1;
}

// Neighbouring entries of each subpath lie within 3 pixels of each other.
void expect_flat(const Entries& e, size_t from, size_t to, const char* name) {
    // The range is half open and must not contain a break or a copied former point, since both lie
    // far from their neighbours.
    for (size_t i = from + 1; i < to; ++i) {
        EXPECT_LE(std::abs(e[i].first - e[i - 1].first), 3) << name << " entry " << i;
        EXPECT_LE(std::abs(e[i].second - e[i - 1].second), 3) << name << " entry " << i;
    }
}

TEST_F(CurveTest, TightCurveAppendsTenEntries) {
    run("0 0 moveto 1 1 2 -1 2 0 curveto");
    Entries e = path_entries();
    // One entry comes from moveto and ten from curveto.
    ASSERT_EQ(e.size(), 11u);
    EXPECT_EQ(e.back(), (Point{102, 100}));
}

TEST_F(CurveTest, WideCurveIsHalvedUntilFlat) {
    run("-50 0 moveto -50 -60 50 -60 50 0 curveto");
    Entries e = path_entries();
    EXPECT_GT(e.size(), 30u);
    EXPECT_EQ(break_count(e), 0);
    expect_flat(e, 0, e.size(), "curve");
    EXPECT_EQ(e.back(), (Point{150, 100}));
    EXPECT_EQ(e[e.size() / 2].second, 55); // the top of the curve, 0.75 of 60 up
}

// The middle is half way along the swept angle. For 730 degrees, plain halving would give 365 and
// a point on the right; the expected (90, 99) lies at 185, half of 370. A sweep of 720 stays two
// turns, with its middle at 360.
TEST_F(CurveTest, ArcsAreTwoSubpathsSplitAtTheMiddle) {
    struct Case {
        const char* name;
        const char* program;
        Point start, middle, end;
        bool copies_former_point;
    } cases[] = {
        {"full circle on an empty path",
         "0 0 10 0 360 arc",
         {110, 100},
         {90, 100},
         {110, 100},
         false},
        {"clockwise from 350 to 10 the long way",
         "0 0 10 350 10 arc",
         {110, 98},
         {90, 100},
         {110, 102},
         false},
        {"two turns", "0 0 10 0 720 arc", {110, 100}, {110, 100}, {110, 100}, false},
        {"730 degrees is 370", "0 0 10 0 730 arc", {110, 100}, {90, 99}, {110, 102}, false},
        {"the former current point starts the second half",
         "-20 -20 moveto 0 0 10 0 90 arc",
         {110, 100},
         {107, 107},
         {100, 110},
         true},
    };
    for (const Case& c : cases) {
        path_clear();
        run(c.program);
        Entries e = path_entries();
        int b = first_break(e);
        // This rejects both the -1 of a path without a break and a first half too short to hold
        // its start and middle, before b is used as an index.
        ASSERT_GT(b, 1) << c.name;
        EXPECT_EQ(break_count(e), 1) << c.name;
        // With a former current point, each half begins with that point, so the arc's own entries
        // start one later in both.
        size_t first = c.copies_former_point ? 1 : 0;
        EXPECT_EQ(e[first], c.start) << c.name;
        EXPECT_EQ(e[b - 1], c.middle) << c.name;
        if (c.copies_former_point) {
            EXPECT_EQ(e[b + 1], (Point{80, 80})) << c.name;
        }
        EXPECT_EQ(e[b + 1 + first], c.middle) << c.name;
        EXPECT_EQ(e.back(), c.end) << c.name;
        // The copied point is left out: the step from (80, 80) to the start (110, 100) is 30
        // pixels and would fail the limit of 3.
        expect_flat(e, first, b, c.name);
        expect_flat(e, b + 1 + first, e.size(), c.name);
    }
}

TEST_F(CurveTest, ArcsThatGoAroundTwiceVisitTheFarSideTwice) {
    run("0 0 10 0 720 arc");
    int far_side = 0;
    // Each half is one full turn, so the leftmost pixel is met once at 180 degrees and once at
    // 540.
    for (const Point& p : path_entries()) far_side += p == Point{90, 100};
    EXPECT_EQ(far_side, 2);
}

// There is no former point to copy, so each half is just its two ends, with the break between
// them.
TEST_F(CurveTest, ZeroRadiusArcIsFiveCentres) {
    run("5 5 0 0 90 arc");
    EXPECT_EQ(path_entries(),
              (Entries{{105, 105}, {105, 105}, {PATH_BREAK, 0}, {105, 105}, {105, 105}}));
}

TEST_F(CurveTest, CurvesAndArcsStopAtTheEndOfTheBuffer) {
    run("0 0 moveto");
    // Together with the moveto this leaves exactly six free entries, too few for the round arc or
    // for a curve, which takes at least ten.
    for (int i = 1; i < PATH_CAPACITY - 6; ++i) run("1 1 lineto");
    // The statement runs in a child process, so the parent's path is still as filled above when
    // the next check starts.
    EXPECT_EXIT(run("0 0 50 0 360 arc"), ::testing::ExitedWithCode(1), "limitcheck");
    EXPECT_EXIT(run("0 0 50 50 100 0 curveto"), ::testing::ExitedWithCode(1), "limitcheck");
    // Start, end of the first half, break, copied point, middle, end: six entries.
    current_gstate().path_end = PATH_CAPACITY - 5;
    EXPECT_EXIT(run("0 0 0 0 90 arc"), ::testing::ExitedWithCode(1), "limitcheck");
    // One entry more of room than in the failing case: the six entries now fit and end exactly at
    // the capacity.
    current_gstate().path_end = PATH_CAPACITY - 6;
    run("0 0 0 0 90 arc");
    EXPECT_EQ(current_gstate().path_end, PATH_CAPACITY);
}

TEST_F(CurveTest, ExtremeOperandsEndTheFlatteningInTime) {
    struct Case {
        const char* name;
        const char* program;
    } cases[] = {
        {"huge control points", "0 0 moveto 1e300 -1e300 -1e300 1e300 1 1 curveto"},
        {"huge radius", "0 0 1e300 0 360 arc"},
        {"huge end angle", "0 0 10 0 1e300 arc"},
        {"huge start angle", "0 0 10 1e300 0 arc"},
        {"not a number", "0 0 10 0 nan arc"},
    };
    for (const Case& c : cases) {
        path_clear();
        EXPECT_EXIT(
            {
                run(c.program);
                std::exit(current_gstate().path_end <= PATH_CAPACITY ? 0 : 2);
            },
            [](int status) {
                // A clean finish (0) and a reported error (1) both pass. Death by a signal fails,
                // and so does status 2, which the child gives when the path has run past its
                // buffer.
                return WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 1);
            },
            "")
            << c.name;
    }
}

} // namespace
} // namespace draw_test
