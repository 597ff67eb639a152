// The picture brackets and the scaling procedures.
#include <cstddef>
#include <vector>

#include "scrnps/device/device_profile.h"
#include "scrnps/graphics/gstate.h"
#include "scrnps/interp/operators.h"
#include "scrnps/interp/options.h"
#include "scrnps/interp/ps_object.h"
#include "scrnps/picture/picture_scale.h"

Matrix picture_matrix;
Matrix plot_matrix;

void picture_reset() {
    picture_matrix = Matrix{};
    plot_matrix = Matrix{};
}

namespace {

// An item must be an Array of exactly four Reals.
bool is_scale_item(const PsObject& element) {
    if (element.type != Array || element.value.array->count != 4) return false;
    for (int k = 0; k < 4; ++k) {
        if (element.value.array->elements[k].type != Real) return false;
    }
    return true;
}

ScaleItem scale_item(const PsObject& element) {
    const PsObject* v = element.value.array->elements;
    return ScaleItem{v[0].value.real, v[1].value.real, v[2].value.real, v[3].value.real};
}

} // namespace

// Kpstart ->
// Saves the graphics state and puts the user origin on the picture's
// bottom-left pixel; the result is remembered as the picture's base units.
void op_Kpstart() {
    gstate_save();
    double x0, y0, x1, y1;
    page_corners_in_user(x0, y0, x1, y1);
    push_real(x0);
    push_real(y0);
    op_translate();
    // The translation now maps user (0, 0) onto the bottom-left pixel; it is
    // put there exactly, so that KelvScale's check for an origin of exactly 0
    // does not fail on the rounding left by a transformation moved earlier.
    Matrix& ctm = current_gstate().ctm;
    if (matrix_usable(ctm)) {
        ctm.tx = 0;
        ctm.ty = device_profile.picture_height - 1.0;
    }
    picture_matrix = ctm;
}

// Kpend ->
void op_Kpend() {
    gstate_restore();
}

// p1 p2 p3 p4 items KelvScale ->
// Fits the plot range (the two last items) and the label items into the
// picture and leaves user space in plot coordinates. p1 .. p4 are not used.
void op_KelvScale() {
    double x0, y0, width, height;
    page_corners_in_user(x0, y0, width, height);
    if (x0 != 0 || y0 != 0) fatal_error("Kscaleerror");
    const ArrayHeader* items = pop_array();
    for (int i = 0; i < items->count; ++i) {
        if (!is_scale_item(items->elements[i])) fatal_error("typecheck");
    }
    if (items->count < 2) fatal_error("Klperror");
    std::vector<ScaleItem> table;
    table.reserve(static_cast<size_t>(items->count));
    for (int i = 0; i < items->count; ++i) table.push_back(scale_item(items->elements[i]));
    ScaleFit fit = fit_plot_scale(table.data(), items->count, width, height, options.equal_scale);
    push_real(fit.sx);
    push_real(fit.sy);
    push_real(fit.tx);
    push_real(fit.ty);
    op_translate();
    op_scale();
    plot_matrix = current_gstate().ctm;
    for (int k = 0; k < 4; ++k) pop_real();
}

// items Kscale ->
// KelvScale with 0 1 0 1 supplied under the items.
void op_Kscale() {
    PsObject items = pop();
    push_real(0);
    push_real(1);
    push_real(0);
    push_real(1);
    push(items);
    op_KelvScale();
}
