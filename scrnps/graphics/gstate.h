// The graphics state: one GState level per gsave, the 15-level stack, and the
// transformation between user space and device pixels.
#pragma once

#include <cmath>
#include <cstdint>

// The current transformation, stored a, d, b, c, tx, ty (not in the element
// order of a matrix array; currentmatrix and setmatrix translate). A user point
// (x, y) maps to X = a*x + c*y + tx, Y = b*x + d*y + ty.
struct Matrix {
    double a;
    double d;
    double b;
    double c;
    double tx;
    double ty;
};

// A dash pattern, shared by every level that was saved while it was current.
struct DashPattern {
    double offset;   // phase in user units; the picture procedures change it in place
    int16_t count;   // number of lengths, at least 1
    double* lengths; // alternating on and off lengths in user units
};

// One level of the graphics state, fields in their fixed order.
struct GState {
    double red;
    double green;
    double blue;
    double line_width;
    int16_t path_start; // first PathBuffer entry of the current path
    int16_t path_base;  // where this level's own new paths begin
    int16_t path_end;   // one past the last entry of the current path
    int16_t line_join;  // stored and copied, never used for drawing
    int16_t line_cap;   // 1 (round) is the only value that changes drawing
    Matrix ctm;
    int16_t dash_active; // 1 dashed, 0 solid
    DashPattern* dash;   // null when dash_active is 0
};

constexpr int GSTATE_LEVELS = 15;

// Room for 15 levels; levels[count - 1] is the current one.
struct GStateStack {
    GState* levels;
    int16_t count;
};
extern GStateStack gstate_stack;

inline GState& current_gstate() {
    return gstate_stack.levels[gstate_stack.count - 1];
}

void gstate_init();
// Every level dropped with its dash pattern, and no stack, as before
// gstate_init (the heap holds the levels).
void gstate_reset();
void gstate_save();    // "limitcheck" when 15 levels are in use
void gstate_restore(); // nothing when only one level is in use

// The rounding of every user-to-pixel conversion: add 0.5, clamp to +-32000,
// truncate toward zero (NaN gives 0). Inline with the two conversions below:
// every path point goes through them.
inline int16_t device_round(double v) {
    if (std::isnan(v)) return 0;
    v += 0.5;
    if (v > 32000.0) v = 32000.0;
    if (v < -32000.0) v = -32000.0;
    return static_cast<int16_t>(v); // truncates toward zero
}

inline void user_to_device(double x, double y, int16_t& X, int16_t& Y) {
    const Matrix& m = current_gstate().ctm;
    X = device_round(m.a * x + m.c * y + m.tx);
    Y = device_round(m.b * x + m.d * y + m.ty);
}

inline void user_delta_to_device(double dx, double dy, int16_t& DX, int16_t& DY) {
    const Matrix& m = current_gstate().ctm;
    DX = device_round(m.a * dx + m.c * dy);
    DY = device_round(m.b * dx + m.d * dy);
}
// Inverses without rounding. A matrix with determinant 0 has no inverse:
// they then yield the point (0, 0), so nothing downstream meets a NaN.
void device_to_user(int16_t X, int16_t Y, double& x, double& y);
void device_delta_to_user(int16_t DX, int16_t DY, double& dx, double& dy);

// The page default of the current level: 1/72 inch units, origin at the
// bottom-left pixel of the picture, y upward.
void reset_page_matrix();
// Bottom-left (x0, y0) and top-right (x1, y1) pixels of the picture in user space.
void page_corners_in_user(double& x0, double& y0, double& x1, double& y1);

// Makes the current level stop referring to its dash pattern, releasing the
// pattern when no level in use refers to it any more.
void dash_release_current();
