// Dots, quadrilaterals and the font style names.
#include "scrnps/graphics/fill.h"
#include "scrnps/graphics/gstate.h"
#include "scrnps/graphics/path_buffer.h"
#include "scrnps/graphics/stroke.h"
#include "scrnps/interp/operators.h"
#include "scrnps/interp/ps_object.h"

namespace {

// The path of a quadrilateral from the eight operands x1 y1 ... x4 y4: moveto
// and lineto take the last pair first, which leaves the filled area the same.
void quadrilateral_path() {
    op_moveto();
    op_lineto();
    op_lineto();
    op_lineto();
}

} // namespace

// x y Kdot ->
// A line of length 0 at the point, stroked: the stroke draws it as a disc of
// the line width.
void op_Kdot() {
    op_moveto();
    path_append_device(path_current_point());
    stroke_path();
}

// x1 y1 x2 y2 x3 y3 x4 y4 Ktetra ->
void op_Ktetra() {
    quadrilateral_path();
    fill_path();
}

// x1 y1 x2 y2 x3 y3 x4 y4 Ketetra ->
// Filled in the current colour and outlined in 0 0 0, which stays current.
void op_Ketetra() {
    quadrilateral_path();
    op_closepath();
    gstate_save();
    fill_path();
    gstate_restore();
    GState& state = current_gstate();
    state.red = state.green = state.blue = 0;
    stroke_path();
}

// Plain -> 0
void op_Plain() {
    push_real(0);
}

// Bold -> 0
void op_Bold() {
    push_real(0);
}

// Italic -> 0
void op_Italic() {
    push_real(0);
}
