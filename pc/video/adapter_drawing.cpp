// Drawing on the active page: pixels, horizontal spans and lines, clipped to
// the screen, in colour numbers cut to the mode's colour count.
#include <cmath>
#include <cstdlib>
#include <utility>

#include "pc/video/adapter_state.h"
#include "pc/video/graphics.h"

namespace pc {

namespace {

bool on_screen(const ModeInfo& m, int64_t x, int64_t y) {
    return x >= 0 && y >= 0 && x < m.width && y < m.height;
}

int colour_bits(const ModeInfo& m, int colour) {
    return colour & (m.colours - 1);
}

// Lines longer than this are first cut to the screen, so that no call walks
// billions of steps outside it.
constexpr int64_t LONG_LINE = 1 << 20;

// Cuts the segment to the screen grown by one pixel; false when it misses.
bool cut_to_screen(const ModeInfo& m, int64_t& x0, int64_t& y0, int64_t& x1, int64_t& y1) {
    double t0 = 0, t1 = 1;
    double dx = static_cast<double>(x1 - x0), dy = static_cast<double>(y1 - y0);
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {static_cast<double>(x0 + 1), static_cast<double>(m.width - x0),
                         static_cast<double>(y0 + 1), static_cast<double>(m.height - y0)};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        double t = q[i] / p[i];
        if (p[i] < 0 && t > t0) t0 = t;
        if (p[i] > 0 && t < t1) t1 = t;
    }
    if (t0 > t1) return false;
    double ox = static_cast<double>(x0), oy = static_cast<double>(y0);
    x0 = std::llround(ox + t0 * dx);
    y0 = std::llround(oy + t0 * dy);
    x1 = std::llround(ox + t1 * dx);
    y1 = std::llround(oy + t1 * dy);
    return true;
}

} // namespace

void setcolor(int colour) {
    adapter.colour = colour;
}
int getcolor() {
    return adapter.colour;
}

void putpixel(int x, int y, int colour) {
    const ModeInfo* m = adapter.mode;
    if (!m || !on_screen(*m, x, y)) return;
    video_putpixel(x, y, colour_bits(*m, colour));
    screen_changed();
}

int getpixel(int x, int y) {
    const ModeInfo* m = adapter.mode;
    if (!m || !on_screen(*m, x, y)) return 0;
    return video_getpixel(adapter.active_page, x, y);
}

// Orders the ends of a span and clips it to the screen; false when none of
// it is on the screen.
static bool clip_span(const ModeInfo* m, int y, int& x0, int& x1) {
    if (!m || y < 0 || y >= m->height) return false;
    if (x0 > x1) std::swap(x0, x1);
    if (x1 < 0 || x0 >= m->width) return false;
    if (x0 < 0) x0 = 0;
    if (x1 >= m->width) x1 = m->width - 1;
    return true;
}

void hline(int y, int x0, int x1, int colour) {
    const ModeInfo* m = adapter.mode;
    if (!clip_span(m, y, x0, x1)) return;
    video_hline(y, x0, x1, colour_bits(*m, colour));
    screen_changed();
}

void hline_pattern(int y, int x0, int x1, const uint8_t colours[8]) {
    const ModeInfo* m = adapter.mode;
    if (!clip_span(m, y, x0, x1)) return;
    uint8_t masked[8];
    for (int i = 0; i < 8; ++i) masked[i] = static_cast<uint8_t>(colour_bits(*m, colours[i]));
    video_hline_pattern(y, x0, x1, masked);
    screen_changed();
}

// Both end points are drawn; each step moves one pixel in x, in y or in both.
void line(int x0, int y0, int x1, int y1) {
    const ModeInfo* m = adapter.mode;
    if (!m) return;
    if (y0 == y1) return hline(y0, x0, x1, adapter.colour);
    int64_t ax = x0, ay = y0, bx = x1, by = y1;
    if (std::llabs(bx - ax) > LONG_LINE || std::llabs(by - ay) > LONG_LINE) {
        if (!cut_to_screen(*m, ax, ay, bx, by)) return;
    }
    int colour = colour_bits(*m, adapter.colour);
    int64_t dx = std::llabs(bx - ax), dy = -std::llabs(by - ay);
    int sx = ax < bx ? 1 : -1, sy = ay < by ? 1 : -1;
    int64_t err = dx + dy;
    bool drawn = false;
    for (;;) {
        if (on_screen(*m, ax, ay)) {
            video_putpixel(static_cast<int>(ax), static_cast<int>(ay), colour);
            drawn = true;
        }
        if (ax == bx && ay == by) break;
        int64_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            ax += sx;
        }
        if (e2 <= dx) {
            err += dx;
            ay += sy;
        }
    }
    if (drawn) screen_changed();
}

} // namespace pc
