// The graphics-state stack and the transformation between user space and
// device pixels.
#include "scrnps/graphics/gstate.h"

#include <cmath>
#include <cstdlib>

#include "scrnps/device/device_profile.h"
#include "scrnps/interp/ps_object.h"

GStateStack gstate_stack;

void gstate_init() {
    gstate_stack.levels = static_cast<GState*>(ps_alloc(sizeof(GState) * GSTATE_LEVELS));
    gstate_stack.count = 1;
    GState& g = gstate_stack.levels[0];
    g.red = g.green = g.blue = 0.0;
    g.line_width = 0.0;
    g.path_start = g.path_base = g.path_end = 0;
    g.line_join = g.line_cap = 0;
    g.ctm = Matrix{1.0, 1.0, 0.0, 0.0, 0.0, 0.0}; // replaced by reset_page_matrix
    g.dash_active = 0;
    g.dash = nullptr;
}

void gstate_reset() {
    if (gstate_stack.levels && gstate_stack.count > 0) {
        while (gstate_stack.count > 1) gstate_restore();
        dash_release_current();
    }
    gstate_stack = GStateStack{};
}

// True when a level in use other than `skip` refers to the pattern.
static bool dash_in_use(const DashPattern* pattern, int skip) {
    for (int i = 0; i < gstate_stack.count; ++i)
        if (i != skip && gstate_stack.levels[i].dash == pattern) return true;
    return false;
}

void dash_release_current() {
    GState& g = current_gstate();
    DashPattern* pattern = g.dash;
    g.dash = nullptr;
    if (pattern && !dash_in_use(pattern, gstate_stack.count - 1)) std::free(pattern);
}

void gstate_save() {
    if (gstate_stack.count >= GSTATE_LEVELS) fatal_error("limitcheck");
    GState& next = gstate_stack.levels[gstate_stack.count];
    next = current_gstate();
    next.path_base = next.path_end;
    ++gstate_stack.count;
}

void gstate_restore() {
    if (gstate_stack.count <= 1) return;
    // The dropped level's own pattern goes with it unless a level below shares it.
    dash_release_current();
    --gstate_stack.count;
}

// Solves the linear part for (u, v); a singular (or non-finite) matrix has no
// inverse and yields (0, 0).
static void invert_linear(const Matrix& m, double u, double v, double& x, double& y) {
    double det = m.a * m.d - m.b * m.c;
    if (det == 0.0 || !std::isfinite(det)) {
        x = y = 0.0;
        return;
    }
    x = (m.d * u - m.c * v) / det;
    y = (m.a * v - m.b * u) / det;
}

void device_to_user(int16_t X, int16_t Y, double& x, double& y) {
    const Matrix& m = current_gstate().ctm;
    invert_linear(m, X - m.tx, Y - m.ty, x, y);
}

void device_delta_to_user(int16_t DX, int16_t DY, double& dx, double& dy) {
    invert_linear(current_gstate().ctm, DX, DY, dx, dy);
}

void reset_page_matrix() {
    current_gstate().ctm =
        Matrix{device_profile.ppi_x / 72.0,        -device_profile.ppi_y / 72.0, 0.0, 0.0, 0.0,
               device_profile.picture_height - 1.0};
}

void page_corners_in_user(double& x0, double& y0, double& x1, double& y1) {
    device_to_user(0, static_cast<int16_t>(device_profile.picture_height - 1), x0, y0);
    device_to_user(static_cast<int16_t>(device_profile.picture_width - 1), 0, x1, y1);
}
