// Curves and arcs, flattened into the path as they are added: each parameter
// interval is halved until its two end pixels are within 3 pixels in x and y.
#pragma once

// A cubic in power-basis form: B(t) = ((a*t + b)*t + c)*t + p0 per coordinate.
struct CurveState {
    double x0, y0;
    double ax, bx, cx;
    double ay, by, cy;
};

// A circle in user space.
struct ArcState {
    double x, y, r;
};

// Appends the flattened piece of the curve from t0 to t1 (t0's point is
// already in the path).
void flatten_curve(const CurveState& curve, double t0, double t1);

// Appends the flattened piece of the arc from angle a0 to a1 (radians).
void flatten_arc(const ArcState& arc, double a0, double a1);
