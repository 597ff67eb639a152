// Curves and arcs, flattened into device pixels as they are added. Every
// interval is halved until its end pixels are within 3 pixels in x and in y;
// the end of each accepted interval is appended.
#include "scrnps/graphics/curves.h"

#include <cmath>
#include <cstdlib>

#include "scrnps/graphics/gstate.h"
#include "scrnps/graphics/path_buffer.h"
#include "scrnps/interp/operators.h"
#include "scrnps/interp/ps_object.h"

constexpr double CURVE_STEP = 0.100001;
constexpr double CURVE_END = 1.0;
constexpr double BISECT = 2.0;
constexpr double DEGREES_TO_RADIANS = 0.017453292519943295;
constexpr double TWO_PI = 6.283185307179586;
constexpr double FOUR_PI = 12.566370614359172;
constexpr int FLATNESS = 3;

// Halving stops here whatever the pixels say: far beyond what any matrix
// that maps to the ±32000 pixel range needs, and it keeps a degenerate or
// enormous transformation from recursing without end.
constexpr int MAX_DEPTH = 64;

// An arc interval wider than three quarters of a turn is always halved: its
// end pixels can lie close together although the arc goes round the circle
// (each half of a two-turn arc starts and ends on the same pixel). Halves of
// arcs up to one turn never reach this width.
constexpr double MAX_ARC_INTERVAL = 0.75 * TWO_PI;

static bool pixels_apart(double x0, double y0, double x1, double y1) {
    int16_t X0, Y0, X1, Y1;
    user_to_device(x0, y0, X0, Y0);
    user_to_device(x1, y1, X1, Y1);
    return std::abs(X1 - X0) > FLATNESS || std::abs(Y1 - Y0) > FLATNESS;
}

static double curve_x(const CurveState& c, double t) {
    return ((c.ax * t + c.bx) * t + c.cx) * t + c.x0;
}
static double curve_y(const CurveState& c, double t) {
    return ((c.ay * t + c.by) * t + c.cy) * t + c.y0;
}

static void flatten_curve_at(const CurveState& c, double t0, double t1, int depth) {
    if (depth < MAX_DEPTH &&
        pixels_apart(curve_x(c, t0), curve_y(c, t0), curve_x(c, t1), curve_y(c, t1))) {
        double tm = t0 + (t1 - t0) / BISECT;
        flatten_curve_at(c, t0, tm, depth + 1);
        flatten_curve_at(c, tm, t1, depth + 1);
        return;
    }
    path_append(curve_x(c, t1), curve_y(c, t1));
}

void flatten_curve(const CurveState& curve, double t0, double t1) {
    flatten_curve_at(curve, t0, t1, 0);
}

static void flatten_arc_at(const ArcState& a, double a0, double a1, int depth) {
    bool wide = std::fabs(a1 - a0) > MAX_ARC_INTERVAL;
    if (depth < MAX_DEPTH && (wide || pixels_apart(a.r * std::cos(a0), a.r * std::sin(a0),
                                                   a.r * std::cos(a1), a.r * std::sin(a1)))) {
        double am = a0 + (a1 - a0) / BISECT;
        flatten_arc_at(a, a0, am, depth + 1);
        flatten_arc_at(a, am, a1, depth + 1);
        return;
    }
    path_append(a.x + a.r * std::cos(a1), a.y + a.r * std::sin(a1));
}

void flatten_arc(const ArcState& arc, double a0, double a1) {
    flatten_arc_at(arc, a0, a1, 0);
}

// x1 y1 x2 y2 x3 y3 curveto -
void op_curveto() {
    double y3 = pop_real(), x3 = pop_real();
    double y2 = pop_real(), x2 = pop_real();
    double y1 = pop_real(), x1 = pop_real();
    DevicePoint p = path_current_point();
    CurveState c;
    // The curve starts at the current point as it was rounded to a pixel.
    device_to_user(p.x, p.y, c.x0, c.y0);
    c.ax = -c.x0 + 3 * x1 - 3 * x2 + x3;
    c.bx = 3 * c.x0 - 6 * x1 + 3 * x2;
    c.cx = -3 * c.x0 + 3 * x1;
    c.ay = -c.y0 + 3 * y1 - 3 * y2 + y3;
    c.by = 3 * c.y0 - 6 * y1 + 3 * y2;
    c.cy = -3 * c.y0 + 3 * y1;
    // Ten intervals, the last ending a hair beyond 1: its end is the last point.
    for (double t = 0.0; t < CURVE_END; t += CURVE_STEP) flatten_curve(c, t, t + CURVE_STEP);
}

// Brings an angle above `limit` down by whole turns. Ordinary angles take a
// few subtractions; enormous ones are reduced in one step first so the loop
// stays short (an infinite angle becomes NaN and is left alone).
static double wrap_angle(double a, double limit) {
    if (a > limit + 1000.0 * TWO_PI) a = limit - TWO_PI + std::fmod(a - limit, TWO_PI);
    while (a > limit) a -= TWO_PI;
    return a;
}

// x y r ang1 ang2 arc -
void op_arc() {
    double ang2 = pop_real(), ang1 = pop_real();
    ArcState a;
    a.r = pop_real();
    a.y = pop_real();
    a.x = pop_real();
    double a1 = wrap_angle(ang1 * DEGREES_TO_RADIANS, TWO_PI);
    double a2 = wrap_angle(ang2 * DEGREES_TO_RADIANS, FOUR_PI);
    bool had_point = !path_is_empty();
    DevicePoint former = had_point ? path_current_point() : DevicePoint{0, 0};
    path_append(a.x + a.r * std::cos(a1), a.y + a.r * std::sin(a1));
    // Two subpaths split at the middle angle; the second starts again at the
    // former current point, and the dash pattern restarts at the middle. The
    // break is marked as the arc's own, so that fill takes both halves as
    // one outline: filled apart, they leave out the row they share when the
    // middle lies level with the start (the filler paints no polygon's top or
    // bottom row).
    double m = a1 + (a2 - a1) / BISECT;
    flatten_arc(a, a1, m);
    path_append_arc_break(had_point);
    if (had_point) path_append_device(former);
    path_append(a.x + a.r * std::cos(m), a.y + a.r * std::sin(m));
    flatten_arc(a, m, a2);
}
