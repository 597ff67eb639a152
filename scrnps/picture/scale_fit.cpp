// The fit of a plot range and its label items into the picture area.
#include <cmath>

#include "scrnps/interp/ps_object.h"
#include "scrnps/picture/picture_scale.h"

namespace {

// Mid values and spans of the two extreme items of one axis: positions from
// a (or b), offsets from c (or d).
struct AxisExtremes {
    double position_mid;
    double position_span;
    double offset_mid;
    double offset_span;
};

AxisExtremes axis_extremes(double pos_low, double off_low, double pos_high, double off_high) {
    return AxisExtremes{(pos_low + pos_high) / 2, pos_high - pos_low, (off_low + off_high) / 2,
                        off_high - off_low};
}

// The leftmost, rightmost, lowest and highest items for the current factors.
// Comparisons are strict, so among equal positions the earliest item stays.
void find_extremes(const ScaleItem* items, int n, double sx, double sy, AxisExtremes& x,
                   AxisExtremes& y) {
    int left = 0, right = 0, low = 0, high = 0;
    double x_min = items[0].a * sx + items[0].c, x_max = x_min;
    double y_min = items[0].b * sy + items[0].d, y_max = y_min;
    for (int i = 1; i < n; ++i) {
        double px = items[i].a * sx + items[i].c;
        double py = items[i].b * sy + items[i].d;
        if (px < x_min) {
            x_min = px;
            left = i;
        } else if (px > x_max) {
            x_max = px;
            right = i;
        }
        if (py < y_min) {
            y_min = py;
            low = i;
        } else if (py > y_max) {
            y_max = py;
            high = i;
        }
    }
    x = axis_extremes(items[left].a, items[left].c, items[right].a, items[right].c);
    y = axis_extremes(items[low].b, items[low].d, items[high].b, items[high].d);
}

// Accepts the factor and gives the translation that centres the extremes, or
// replaces the factor by one that lets them just fit. An axis whose label
// offsets alone fill the length is accepted as it is.
bool fit_axis(double length, double& factor, const AxisExtremes& e, double& translation) {
    double available = length - e.offset_span;
    if (factor * e.position_span < available || available <= 0) {
        translation = length / 2 - e.offset_mid - factor * e.position_mid;
        return true;
    }
    factor = 0.99999 * available / e.position_span;
    return false;
}

} // namespace

ScaleFit fit_plot_scale(const ScaleItem* items, int n, double width, double height,
                        bool equal_scale) {
    ScaleFit fit{width / (items[n - 1].a - items[n - 2].a),
                 height / (items[n - 1].b - items[n - 2].b), 0, 0};
    bool x_ok = std::isfinite(fit.sx), y_ok = std::isfinite(fit.sy);
    if (!x_ok && !y_ok) fatal_error("Klperror");
    if (!x_ok) fit.sx = fit.sy;
    if (!y_ok) fit.sy = fit.sx;
    // Every refused round shrinks a factor; the extremes change only finitely
    // often, so a fit ends within a few rounds per item. The bound only stops
    // values such as NaN, which no factor ever satisfies.
    long rounds_left = 16 + 8L * n;
    for (;;) {
        if (equal_scale) {
            if (fit.sx > fit.sy) {
                fit.sx = fit.sy;
            } else {
                fit.sy = fit.sx;
            }
        }
        AxisExtremes x, y;
        find_extremes(items, n, fit.sx, fit.sy, x, y);
        bool x_fits = fit_axis(width, fit.sx, x, fit.tx);
        bool y_fits = fit_axis(height, fit.sy, y, fit.ty);
        if (x_fits && y_fits) return fit;
        if (--rounds_left == 0) {
            fit.tx = width / 2 - x.offset_mid - fit.sx * x.position_mid;
            fit.ty = height / 2 - y.offset_mid - fit.sy * y.position_mid;
            return fit;
        }
    }
}

bool matrix_usable(const Matrix& m) {
    double det = m.a * m.d - m.b * m.c;
    return det != 0 && std::isfinite(det);
}
