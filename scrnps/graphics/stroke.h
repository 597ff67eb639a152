// Stroking: segments between consecutive path pixels, thin or thick, discs
// for dots and round caps, and the dash walk.
#pragma once

#include <cstdint>

struct GState;

// Strokes the current path of the current level, solid or dashed, then
// clears the path.
void stroke_path();

// A stroke drawn segment by segment: stroke_begin works out once what the
// segments of one stroke share (colour, width class, plotter) from `state`
// (copied, never changed); each stroke_piece then draws one segment.
void stroke_begin(const GState& state);
void stroke_piece(int16_t x0, int16_t y0, int16_t x1, int16_t y1);

// Draws one segment with the width, cap and colour of `state` (a private copy
// is made; the given state is never changed).
void stroke_segment(int16_t x0, int16_t y0, int16_t x1, int16_t y1, const GState& state);


// Puts the dash walk at the start of the current pattern, advanced by its offset.
void dash_restart();

// Walks the dash pattern along one segment and strokes its "on" pieces.
void dash_segment(int16_t x0, int16_t y0, int16_t x1, int16_t y1);
