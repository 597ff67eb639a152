// Picture set-up and scaling: the two transformations the picture procedures
// keep, and the fit of a plot range and its label boxes into the picture.
#pragma once

#include "scrnps/graphics/gstate.h"

// The picture's base coordinates (set by Kpstart) and the plot coordinates
// (set by KelvScale). Zero until first set; they outlive Kpend and the files
// of an animation run.
extern Matrix picture_matrix;
extern Matrix plot_matrix;
void picture_reset(); // no picture set up yet

// One scale item: the plot point (a, b) moved by the offset (c, d) in picture
// units, i.e. the picture position (a*sx + c, b*sy + d).
struct ScaleItem {
    double a;
    double b;
    double c;
    double d;
};

// The factors and translations that put plot point (a, b) at picture
// position (tx + sx*a, ty + sy*b).
struct ScaleFit {
    double sx;
    double sy;
    double tx;
    double ty;
};

// Fits items[0 .. n-1] (n >= 2, the plot range as the two last items) into a
// picture of width x height units, shrinking the factors until every item
// lies inside and centring the extremes. With equal_scale both axes get the
// same factor. An axis whose two range items coincide takes its first factor
// from the other axis; when both do, the run ends with "Klperror".
ScaleFit fit_plot_scale(const ScaleItem* items, int n, double width, double height,
                        bool equal_scale);

// True when the matrix can be inverted (the stored transformations are all
// zero until their procedure has run).
bool matrix_usable(const Matrix& m);
