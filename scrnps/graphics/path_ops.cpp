// The path operators: newpath, moveto, lineto, rlineto, rmoveto, closepath
// and currentpoint. Points are turned into device pixels as they are added.
#include <cstring>

#include "scrnps/graphics/gstate.h"
#include "scrnps/graphics/path_buffer.h"
#include "scrnps/interp/operators.h"
#include "scrnps/interp/ps_object.h"

// moveto's operands are not type-checked: a Real gives its value, any other
// record gives 0.
static double pop_unchecked() {
    PsObject o = pop();
    return o.type == Real ? o.value.real : 0.0;
}

// Where a move puts its point: over a lone point that ends the path (so
// consecutive moves leave no lone points behind), else after a new break.
// Returns the target index; `needs_break` tells whether a break goes at path_end.
static int move_target(bool& needs_break) {
    const GState& g = current_gstate();
    int s = g.path_start, e = g.path_end;
    needs_break = false;
    if (s + 1 == e) return s;
    if (e - s > 1 && is_path_break(path_buffer.entries[e - 2])) return e - 1;
    if (e > s) {
        needs_break = true;
        return e + 1;
    }
    return s;
}

// Starts a subpath at the device pixel p, the way moveto chooses its entry.
static void move_to_device(DevicePoint p) {
    bool needs_break;
    int t = move_target(needs_break);
    if (t + 1 > PATH_CAPACITY) fatal_error("limitcheck");
    GState& g = current_gstate();
    if (needs_break) path_buffer.entries[g.path_end] = DevicePoint{PATH_BREAK, 0};
    path_buffer.entries[t] = p;
    g.path_end = static_cast<int16_t>(t + 1);
}

// Adds a device vector to a pixel, held within the range of device rounding.
static int16_t offset_coordinate(int16_t v, int16_t d) {
    int sum = v + d;
    if (sum > 32000) sum = 32000;
    if (sum < -32000) sum = -32000;
    return static_cast<int16_t>(sum);
}

static DevicePoint current_point_plus(double dx, double dy) {
    DevicePoint p = path_current_point();
    int16_t DX, DY;
    user_delta_to_device(dx, dy, DX, DY);
    return DevicePoint{offset_coordinate(p.x, DX), offset_coordinate(p.y, DY)};
}

// - newpath -
void op_newpath() {
    path_clear();
}

// x y moveto -
void op_moveto() {
    double y = pop_unchecked();
    double x = pop_unchecked();
    DevicePoint p;
    user_to_device(x, y, p.x, p.y);
    move_to_device(p);
}

// x y lineto -
void op_lineto() {
    double y = pop_real();
    double x = pop_real();
    if (path_is_empty()) fatal_error("nocurrentpoint");
    path_append(x, y);
}

// dx dy rlineto -
void op_rlineto() {
    double dy = pop_real();
    double dx = pop_real();
    path_append_device(current_point_plus(dx, dy));
}

// dx dy rmoveto -   a new subpath at the current point plus the device vector
void op_rmoveto() {
    double dy = pop_real();
    double dx = pop_real();
    move_to_device(current_point_plus(dx, dy));
}

// - closepath -
void op_closepath() {
    const GState& g = current_gstate();
    int s = g.path_start, last = g.path_end - 1;
    if (last < s) return;
    int first = s;
    for (int i = last - 1; i >= s + 1; --i) {
        if (is_path_break(path_buffer.entries[i])) {
            first = i + 1;
            break;
        }
    }
    const DevicePoint a = path_buffer.entries[first];
    const DevicePoint b = path_buffer.entries[last];
    if (first != last && a.x == b.x && a.y == b.y) return;
    path_append_device(a);
}

// - currentpoint x y
void op_currentpoint() {
    DevicePoint p = path_current_point();
    double x, y;
    device_to_user(p.x, p.y, x, y);
    push_real(x);
    push_real(y);
}
