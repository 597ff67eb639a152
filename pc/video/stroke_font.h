// The adapter's stroked font: each glyph a few strokes on a small grid.
#pragma once

namespace pc {

// The grid: x from 0 to the glyph's width, y from 0 (top of capitals and
// ascenders) down to CELL_BOTTOM; the baseline is row BASELINE.
constexpr int CELL_BOTTOM = 8;
constexpr int BASELINE = 6;
constexpr int SPACE_WIDTH = 1; // a space takes its width plus the gap of every glyph
constexpr int GLYPH_GAP = 1;   // blank columns between glyphs

// A glyph's strokes: strokes apart by one blank, each a run of points written
// as two digits "xy"; a stroke of one point is a dot. Every character has a
// glyph; those outside printable ASCII show a hollow box.
const char* glyph_strokes(unsigned char c);

// The largest x of a glyph's strokes (its ink starts at x = 0).
int glyph_width(unsigned char c);

} // namespace pc
