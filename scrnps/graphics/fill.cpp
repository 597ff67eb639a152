// Filling: every subpath becomes one polygon, scan-converted with the
// even-odd rule; neighbouring polygons share edges without gaps or overlap.
#include "scrnps/graphics/fill.h"

#include <algorithm>
#include <cmath>

#include "pc/video/graphics.h"
#include "scrnps/device/colour.h"
#include "scrnps/device/device_profile.h"
#include "scrnps/graphics/gstate.h"
#include "scrnps/interp/operators.h"
#include "scrnps/interp/ps_object.h"

// A polygon from the path has at most one edge per entry, so a crossing list
// this long never overflows for any path; a longer polygon handed in directly
// keeps its first crossings and drops the rest.
constexpr int CROSSING_CAPACITY = PATH_CAPACITY + 1;

struct CrossingList {
    int16_t x[CROSSING_CAPACITY];
    int count;
};
static CrossingList crossings;

static int16_t crossing_position(double v) {
    if (!(v > -32768.0)) return -32768; // NaN cannot occur; kept for safety
    if (v > 32767.0) return 32767;
    return static_cast<int16_t>(v);
}

// The vertex after index k of a polygon whose last entry (n - 1) repeats its
// first.
static int next_vertex(int k, int n) {
    return k + 1 >= n - 1 ? k + 2 - n : k + 1;
}

// True when the outline, arriving at vertex q (index jq) from p, runs along
// the scan line and then turns back to p's side: a flat top or bottom. Such a
// run is counted by no edge, as a strict top or bottom is counted by two, so
// the line keeps its parity (counted once, it would fill across the rest of
// the line, or leave a gap in it).
static bool ends_at_flat_extreme(const DevicePoint* pts, int n, int jq, DevicePoint p) {
    const int16_t y = pts[jq].y;
    int k = next_vertex(jq, n);
    if (pts[k].y != y) return false;
    for (int steps = 0; pts[k].y == y && steps < n; ++steps) k = next_vertex(k, n);
    return (pts[k].y < y) == (p.y < y);
}

// Adds the crossing of edge j, P -> Q, with scan line y. A vertex on the line
// is counted by the edge leaving it only when it is a strict top or bottom
// (R is the vertex before P), so a passing vertex counts once, an extreme twice.
static void edge_crossing(int y, const DevicePoint* pts, int n, int j) {
    const DevicePoint r = pts[j == 0 ? n - 2 : j - 1], p = pts[j], q = pts[j + 1];
    if (p.y == y && !((p.y > r.y && p.y > q.y) || (p.y < r.y && p.y < q.y))) return;
    const DevicePoint u = p.y > q.y ? q : p;
    const DevicePoint l = p.y > q.y ? p : q;
    if (u.y > y || l.y < y) return;
    if (q.y == y && p.y != y && ends_at_flat_extreme(pts, n, j + 1, p)) return;
    int16_t x;
    if (u.x == l.x) {
        x = u.x;
    } else {
        double m = double(u.y - l.y) / double(u.x - l.x);
        double k = u.y - u.x * m;
        x = crossing_position((y - k) / m + 0.5);
    }
    if (crossings.count < CROSSING_CAPACITY) crossings.x[crossings.count++] = x;
}

// The rows the filler visits: the polygon's extent (never above the picture
// height, never below 0), limited to the screen, where every pixel lands.
static void scan_extent(const DevicePoint* pts, int n, int& ymin, int& ymax) {
    ymin = device_profile.picture_height;
    ymax = 0;
    for (int j = 0; j < n - 1; ++j) {
        ymin = std::min<int>(ymin, pts[j].y);
        ymax = std::max<int>(ymax, pts[j].y);
    }
    ymin = std::max(ymin, 0);
    ymax = std::min(ymax, pc::getmaxy());
}

static void fill_scan_line(const DevicePoint* pts, int n, int y, int xlimit) {
    crossings.count = 0;
    for (int j = 0; j < n - 1; ++j) edge_crossing(y, pts, n, j);
    std::sort(crossings.x, crossings.x + crossings.count);
    int pairs = crossings.count / 2;
    for (int k = 0; k < pairs; ++k) {
        int left = std::max<int>(crossings.x[2 * k], 0);
        int right = std::min<int>(crossings.x[2 * k + 1], xlimit);
        if (left < right) device_profile.plot_span(y, left, right);
    }
}

void fill_polygon(const DevicePoint* points, int16_t n, const GState& state) {
    if (n < 2) return;
    select_draw_colour(state);
    bool swapped = swap_in_gray_span(state);
    int ymin, ymax;
    scan_extent(points, n, ymin, ymax);
    int xlimit = pc::getmaxx() + 1;
    for (int y = ymin; y <= ymax; ++y) fill_scan_line(points, n, y, xlimit);
    if (swapped) restore_span_plotter();
}

// One subpath as the filler takes it, gathered from the path, with room for
// its closing point.
static DevicePoint outline[PATH_CAPACITY + 1];

// Fills each subpath as one polygon. A subpath ends at a break or at the
// path's last entry, which is always taken as a point (a genuine pixel in
// column -1 may end the path). An arc's own break, and the copy of the
// former current point after it, are passed over: the arc's two halves and
// what comes before and after them form one outline.
void fill_path() {
    GState& g = current_gstate();
    DevicePoint* e = path_buffer.entries;
    const int end = g.path_end;
    int i = g.path_start;
    while (i < end) {
        int n = 0, last = -1;
        for (; i < end; ++i) {
            bool final = i == end - 1;
            int skip = final ? 0 : arc_break_length(e[i]);
            if (skip > 0) {
                i += skip - 1;
                continue;
            }
            if (is_path_break(e[i]) && !final) break;
            outline[n++] = e[i];
            last = i;
        }
        ++i; // the next subpath starts after the break
        // A pixel in column -1 reads as a break, so a subpath can be empty.
        if (n == 0) continue;
        if (outline[n - 1].x != outline[0].x || outline[n - 1].y != outline[0].y) {
            // The closing point is also written into the path, over the break
            // or after the path's end, as a level saved around the fill sees
            // it; the buffer has a spare entry for a path that fills it.
            e[last + 1] = outline[0];
            outline[n++] = outline[0];
        }
        fill_polygon(outline, static_cast<int16_t>(n), g);
    }
    path_clear();
}

// What the polygon filler makes of the rectangle (x0, ylo), (x1, ylo),
// (x1, yhi + 1), (x0, yhi + 1), written out without the scan: rows ylo + 1 to
// yhi, columns from the smaller x to the larger, the larger excluded. Images
// fill one such rectangle per sample.
void fill_device_rect(int16_t x0, int16_t y0, int16_t x1, int16_t y1, double gray) {
    GState state = current_gstate();
    state.red = state.green = state.blue = gray;
    select_draw_colour(state);
    bool swapped = swap_in_gray_span(state);
    int top = std::max(std::min(y0, y1) + 1, 0);
    int bottom = std::min(std::min(std::max<int>(y0, y1), 32766), pc::getmaxy());
    int left = std::max<int>(std::min(x0, x1), 0);
    int right = std::min(std::max<int>(x0, x1), pc::getmaxx() + 1);
    if (left < right)
        for (int y = top; y <= bottom; ++y) device_profile.plot_span(y, left, right);
    if (swapped) restore_span_plotter();
}

// - fill -
void op_fill() {
    fill_path();
}

// - clip -   there is no clipping path: drawing is limited by the screen only
void op_clip() {}

// - clippath -   the current path becomes the outline of the picture area
void op_clippath() {
    double x0, y0, x1, y1;
    page_corners_in_user(x0, y0, x1, y1);
    op_newpath();
    const double corners[5][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
    for (int k = 0; k < 5; ++k) {
        push_real(corners[k][0]);
        push_real(corners[k][1]);
        if (k == 0)
            op_moveto();
        else
            op_lineto();
    }
}
