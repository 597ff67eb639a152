// Long lines stroked in pieces with one continuous dash pattern: every piece
// but the last is stroked by Kistroke, the last by Kfstroke.
#include <cmath>

#include "scrnps/graphics/gstate.h"
#include "scrnps/graphics/path_buffer.h"
#include "scrnps/graphics/stroke.h"
#include "scrnps/interp/operators.h"

namespace {

// The user length of the current path along its segments; a break entry and
// the first point after it add nothing. Each segment is the difference of its
// two pixels taken back to user space (mapping both ends back gives the same
// vector as mapping their difference, without a 16-bit overflow of it).
double path_length_in_user() {
    const GState& state = current_gstate();
    const DevicePoint* entries = path_buffer.entries;
    double length = 0;
    double px, py;
    device_to_user(entries[state.path_start].x, entries[state.path_start].y, px, py);
    for (int i = state.path_start + 1; i < state.path_end; ++i) {
        if (is_path_break(entries[i])) {
            if (++i >= state.path_end) break;
            device_to_user(entries[i].x, entries[i].y, px, py);
            continue;
        }
        double x, y;
        device_to_user(entries[i].x, entries[i].y, x, y);
        length += std::sqrt((px - x) * (px - x) + (py - y) * (py - y));
        px = x;
        py = y;
    }
    return length;
}

} // namespace

// Kistroke ->
// Strokes the current path and starts a new one at its last point. The piece
// is dashed from the offset as it stands; the offset then grows by the
// piece's length, so the next piece starts where this one ended.
void op_Kistroke() {
    GState& state = current_gstate();
    if (state.path_start == state.path_end) return;
    double length = state.dash_active ? path_length_in_user() : 0;
    op_currentpoint();
    stroke_path();
    op_moveto();
    if (state.dash_active && state.dash != nullptr) state.dash->offset += length;
}

// Kfstroke ->
// Strokes the last piece of a line; the next line starts its pattern afresh.
void op_Kfstroke() {
    stroke_path();
    GState& state = current_gstate();
    if (state.dash_active && state.dash != nullptr) state.dash->offset = 0;
}
