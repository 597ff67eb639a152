// The dash walk: the pattern is measured in user units along the device path
// taken back into user space, continues around corners and restarts at every
// subpath.
#include <cmath>
#include <cstdint>

#include "scrnps/graphics/gstate.h"
#include "scrnps/graphics/stroke.h"

// A segment that would need more pieces than this is stroked solid: its
// pattern is far finer than a pixel.
constexpr double DASH_PIECE_LIMIT = 100000.0;

struct DashWalk {
    int32_t dash_index; // elements used up since the restart, kept modulo 2*count
    double dash_used;   // user length already consumed of the element in use
    double cycle;       // user length after which index parity and element repeat
    bool solid;         // the pattern cannot advance: draw solid lines
    bool drawn;         // an "on" piece of this subpath has been drawn ...
    int16_t last[4];    // ... between these two pixels
};
static DashWalk walk;

// True when an "on" piece lies between the same two pixels as the one drawn
// before it: it would set the same pixels in the same colour again, and a
// pattern much finer than a pixel makes thousands of such pieces.
static bool repeats_last_piece(int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
    bool same = walk.drawn && walk.last[0] == x0 && walk.last[1] == y0 && walk.last[2] == x1 &&
                walk.last[3] == y1;
    walk.drawn = true;
    walk.last[0] = x0, walk.last[1] = y0, walk.last[2] = x1, walk.last[3] = y1;
    return same;
}

// Sum of the lengths, or 0 when a length is negative or not finite: such a
// pattern, and one of zero total length, could never advance.
static double pattern_length(const DashPattern& p) {
    double sum = 0.0;
    for (int k = 0; k < p.count; ++k) {
        double len = p.lengths[k];
        if (!(len >= 0.0) || !std::isfinite(len)) return 0.0;
        sum += len;
    }
    return std::isfinite(sum) ? sum : 0.0;
}

static void next_element(int count) {
    walk.dash_index = (walk.dash_index + 1) % (2 * count);
}

void dash_restart() {
    const DashPattern* p = current_gstate().dash;
    walk.dash_index = 0;
    walk.dash_used = 0.0;
    walk.drawn = false;
    double sum = (p && p->count > 0) ? pattern_length(*p) : 0.0;
    walk.solid = !(sum > 0.0);
    if (walk.solid) return;
    // An odd count flips the on/off parity after one pass; two passes repeat.
    walk.cycle = (p->count % 2 == 0) ? sum : 2.0 * sum;
    double r = p->offset;
    if (r > walk.cycle) r = std::fmod(r, walk.cycle); // whole cycles change nothing
    while (r > 0) {
        double len = p->lengths[walk.dash_index % p->count];
        r -= len;
        if (r < 0) {
            walk.dash_used = len + r;
            break;
        }
        next_element(p->count);
    }
}

void dash_segment(int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
    const GState& g = current_gstate();
    const DashPattern* p = g.dash;
    double ux0, uy0, ux1, uy1;
    device_to_user(x0, y0, ux0, uy0);
    device_to_user(x1, y1, ux1, uy1);
    double dx = ux1 - ux0, dy = uy1 - uy0;
    double len = std::sqrt(dx * dx + dy * dy);
    if (walk.solid || !p || len / walk.cycle * p->count > DASH_PIECE_LIMIT) {
        if (len > 0) stroke_piece(x0, y0, x1, y1);
        return;
    }
    double rem = len;
    int16_t sx = x0, sy = y0;
    while (rem > 0) {
        int32_t k = walk.dash_index;
        double piece = p->lengths[k % p->count] - walk.dash_used;
        if (piece < rem) {
            next_element(p->count);
            walk.dash_used = 0.0;
        } else {
            piece = rem;
            walk.dash_used += rem;
        }
        ux0 += dx * piece / len;
        uy0 += dy * piece / len;
        int16_t ex, ey;
        user_to_device(ux0, uy0, ex, ey);
        if (k % 2 == 0 && !repeats_last_piece(sx, sy, ex, ey)) stroke_piece(sx, sy, ex, ey);
        sx = ex, sy = ey;
        rem -= piece;
    }
}
