// Stroking: thin lines with an integer line walk, thick lines as filled
// quadrilaterals, discs for dots and round caps.
#include "scrnps/graphics/stroke.h"

#include "pc/video/graphics.h"

#include <cmath>
#include <cstdlib>

#include "scrnps/device/colour.h"
#include "scrnps/device/device_profile.h"
#include "scrnps/graphics/fill.h"
#include "scrnps/graphics/gstate.h"
#include "scrnps/graphics/path_buffer.h"
#include "scrnps/interp/interpreter.h"
#include "scrnps/interp/operators.h"
#include "scrnps/interp/options.h"

// Round caps are drawn only from this width (user units) up.
constexpr double ROUND_CAP_MIN_WIDTH = 0.03;

// The square of a dot's radius in user space: half the line width.
static double disc_radius_squared(const GState& state) {
    return (state.line_width / 2.0) * (state.line_width / 2.0);
}

// A corner of a thick line: a pixel moved by an offset, kept in 16 bits.
static int16_t shifted(int16_t v, int offset) {
    int sum = v + offset;
    if (sum > 32767) sum = 32767;
    if (sum < -32768) sum = -32768;
    return static_cast<int16_t>(sum);
}

// The one-pixel line through both ends, every pixel through the pixel slot.
// The walk always runs toward the larger major coordinate, so a line and its
// reverse set the same pixels. With start_set, the pixel at (x0, y0) is left
// out: it is already set (the walk begins or ends there).
static void thin_line(int x0, int y0, int x1, int y1, PixelPlotter plot, bool start_set) {
    int step = ((y0 >= y1 && x0 >= x1) || (y0 < y1 && x0 < x1)) ? 1 : -1;
    int adx = std::abs(x1 - x0), ady = std::abs(y1 - y0);
    if (adx >= ady) {
        int x = x0, y = y0, xend = x1;
        bool reversed = x0 > x1;
        if (reversed) x = x1, y = y1, xend = x0;
        int err = 2 * ady - adx;
        if (!(start_set && !reversed)) plot(x, y);
        if (start_set && reversed) --xend;
        while (x < xend) {
            ++x;
            if (err < 0) {
                err += 2 * ady;
            } else {
                y += step;
                err += 2 * (ady - adx);
            }
            plot(x, y);
        }
    } else {
        int x = x0, y = y0, yend = y1;
        bool reversed = y0 > y1;
        if (reversed) x = x1, y = y1, yend = y0;
        int err = 2 * adx - ady;
        if (!(start_set && !reversed)) plot(x, y);
        if (start_set && reversed) --yend;
        while (y < yend) {
            ++y;
            if (err < 0) {
                err += 2 * adx;
            } else {
                x += step;
                err += 2 * (adx - ady);
            }
            plot(x, y);
        }
    }
}

static void disc_pixels(int16_t x, int16_t y, const GState& state, PixelPlotter plot);

// A line 2*half pixels across, as a quadrilateral around the segment.
static void thick_line(int16_t x0, int16_t y0, int16_t x1, int16_t y1, int half,
                       const GState& state, PixelPlotter plot) {
    if (state.line_cap == 1 && state.line_width >= ROUND_CAP_MIN_WIDTH) {
        disc_pixels(x0, y0, state, plot);
        disc_pixels(x1, y1, state, plot);
    }
    int ddx = x1 - x0, ddy = y0 - y1; // the device y axis points down
    int ox, oy;
    if (ddx == 0) {
        ox = half, oy = 0;
    } else if (ddy == 0) {
        ox = 0, oy = half;
    } else {
        double t = std::atan(double(ddy) / double(ddx));
        ox = static_cast<int>(half * std::sin(t));
        oy = static_cast<int>(half * std::cos(t));
    }
    const DevicePoint quad[5] = {
        {shifted(x0, -ox), shifted(y0, -oy)}, {shifted(x0, ox), shifted(y0, oy)},
        {shifted(x1, ox), shifted(y1, oy)},   {shifted(x1, -ox), shifted(y1, -oy)},
        {shifted(x0, -ox), shifted(y0, -oy)},
    };
    fill_polygon(quad, 5, state);
}

// What does not change within one stroke, worked out when the stroke begins:
// the state with reverse video applied, the half width in pixels and the
// plotter of a thin line. The colour mix is computed at the first segment
// drawn, so a stroke that draws nothing computes none.
// Within one stroke a pixel always gets the same colour, so a thin line that
// starts where the thin line before it ended leaves that pixel out: the
// segments of a path share their ends, and each would set them twice.
struct StrokePen {
    GState state;
    PixelPlotter plot; // the gray plotter for a gray on a colour adapter
    int half;          // half the line width in device pixels
    bool dots;         // a zero-length piece sets pixels (the width is not 0)
    bool colour_ready; // colour_mix holds the colour of state
    bool end_set;      // the pixel at (end_x, end_y) is set by this stroke
    int16_t end_x, end_y;
};
static StrokePen pen;

void stroke_begin(const GState& state) {
    pen.state = state;
    if (options.reverse_video) {
        pen.state.red = 1.0 - pen.state.red;
        pen.state.green = 1.0 - pen.state.green;
        pen.state.blue = 1.0 - pen.state.blue;
    }
    pen.plot = pixel_plotter_for(pen.state);
    int16_t DX, DY;
    user_delta_to_device(pen.state.line_width, pen.state.line_width, DX, DY);
    pen.half = DX >> 1; // rounds toward minus infinity, as intended
    pen.dots = disc_radius_squared(pen.state) > 0.0;
    pen.colour_ready = false;
    pen.end_set = false;
}


void stroke_piece(int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
    bool dot = x0 == x1 && y0 == y1;
    if (dot && !pen.dots) return; // nothing is set, and the last end stays set
    // Every piece that draws first gives a run stopped from outside its
    // chance to end.
    if (pen.colour_ready) {
        interpreter_check_stop();
    } else {
        select_draw_colour(pen.state);
        pen.colour_ready = true;
    }
    if (dot) {
        disc_pixels(x0, y0, pen.state, pen.plot);
        pen.end_set = false;
    } else if (pen.half <= 1) {
        bool start_set = pen.end_set && x0 == pen.end_x && y0 == pen.end_y;
        thin_line(x0, y0, x1, y1, pen.plot, start_set);
        pen.end_set = true;
        pen.end_x = x1;
        pen.end_y = y1;
    } else {
        thick_line(x0, y0, x1, y1, pen.half, pen.state, pen.plot);
    }
}

void stroke_segment(int16_t x0, int16_t y0, int16_t x1, int16_t y1, const GState& state) {
    stroke_begin(state);
    stroke_piece(x0, y0, x1, y1);
}

// The offsets d from 0 to limit for which centre + d or centre - d is a
// coordinate from 0 to max; an empty range when low > high.
static void visible_offsets(int centre, int max, int limit, int& low, int& high) {
    if (centre < 0) {
        low = -centre, high = max - centre;
    } else if (centre > max) {
        low = centre - max, high = centre;
    } else {
        low = 0, high = centre > max - centre ? centre : max - centre;
    }
    if (high > limit) high = limit;
}

static void disc_pixels(int16_t x, int16_t y, const GState& state, PixelPlotter plot) {
    double r2 = disc_radius_squared(state);
    // No offset is strictly inside a disc of zero (or NaN) radius.
    if (!(r2 > 0.0)) return;
    int16_t DX, DY;
    user_delta_to_device(state.line_width, state.line_width, DX, DY);
    int rx = std::abs(DX), ry = std::abs(DY);
    // Offsets whose four mirrored pixels all lie off the screen are not
    // visited: they set nothing, and a huge line width would otherwise cost
    // millions of tests.
    int i_low, i_high, j_low, j_high;
    visible_offsets(x, pc::getmaxx(), rx / 2, i_low, i_high);
    visible_offsets(y, pc::getmaxy(), ry / 2, j_low, j_high);
    for (int i = i_high; i >= i_low; --i) {
        // For one column the inside is a run of rows (the test is convex in
        // j): once it has been entered and left, no later row is inside.
        bool entered = false;
        for (int j = j_high; j >= j_low; --j) {
            double u, v;
            device_delta_to_user(static_cast<int16_t>(i), static_cast<int16_t>(j), u, v);
            if (!(u * u + v * v < r2)) {
                if (entered) break;
                continue;
            }
            entered = true;
            plot(x + i, y + j);
            plot(x + i, y - j);
            plot(x - i, y + j);
            plot(x - i, y - j);
        }
    }
}

// Draws from prev to each following entry; a break entry makes the entry
// after it the new start.
static void stroke_entries(int s, int e, bool dashed) {
    stroke_begin(current_gstate());
    const DevicePoint* p = path_buffer.entries;
    DevicePoint prev = p[s];
    for (int i = s + 1; i < e; ++i) {
        if (is_path_break(p[i])) {
            if (dashed) dash_restart();
            if (i + 1 >= e) break; // a final pixel in column -1 reads as a break
            prev = p[++i];
            continue;
        }
        if (dashed)
            dash_segment(prev.x, prev.y, p[i].x, p[i].y);
        else if (pen.dots || p[i].x != prev.x || p[i].y != prev.y)
            stroke_piece(prev.x, prev.y, p[i].x, p[i].y); // saves the call of one that sets nothing
        prev = p[i];
    }
}

void stroke_path() {
    const GState& g = current_gstate();
    if (g.path_end - g.path_start >= 2) {
        bool dashed = g.dash_active != 0 && g.dash != nullptr;
        if (dashed) dash_restart();
        stroke_entries(g.path_start, g.path_end, dashed);
    }
    path_clear();
}

// - stroke -
void op_stroke() {
    stroke_path();
}
