// Filling: the even-odd scan converter of device polygons, the rectangle
// filler used by images, and the fill of the current path.
#pragma once

#include <cstdint>

#include "scrnps/graphics/path_buffer.h"

struct GState;

// Fills every subpath of the current path with the current colour, each as a
// polygon of its own (an arc's two halves are one), then clears the path.
void fill_path();

// Scan-converts the polygon points[0 .. n-1] (the last entry repeats the first)
// in the colour of `state`; pixels go through the span plotter.
void fill_polygon(const DevicePoint* points, int16_t n, const GState& state);

// Fills the rows ylo+1 .. yhi and the columns min(x) .. max(x)-1 between the
// two pixels with the gray level, so neighbouring rectangles tile exactly.
void fill_device_rect(int16_t x0, int16_t y0, int16_t x1, int16_t y1, double gray);
