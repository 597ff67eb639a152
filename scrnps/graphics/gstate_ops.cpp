// The operators that read and change the current graphics state.
#include <cmath>
#include <cstdlib>

#include "scrnps/graphics/gstate.h"
#include "scrnps/interp/operators.h"
#include "scrnps/interp/ps_object.h"

// Truncates toward zero and keeps the low 16 bits; NaN and infinities give 0.
static int16_t truncate_low16(double v) {
    if (!std::isfinite(v)) return 0;
    double low = std::fmod(std::trunc(v), 65536.0); // exact, in (-65536, 65536)
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<int32_t>(low) & 0xFFFF));
}

// -> (saves the current level)
void op_gsave() {
    gstate_save();
}

// -> (back to the level saved last)
void op_grestore() {
    gstate_restore();
}

// gray setgray ->
void op_setgray() {
    double g = pop_real();
    GState& s = current_gstate();
    s.red = s.green = s.blue = g;
}

// red green blue setrgbcolor ->
void op_setrgbcolor() {
    GState& s = current_gstate();
    s.blue = pop_real();
    s.green = pop_real();
    s.red = pop_real();
}

// currentgray -> gray
void op_currentgray() {
    const GState& s = current_gstate();
    push_real((s.red + s.green + s.blue) / 3.0);
}

// width setlinewidth ->
void op_setlinewidth() {
    current_gstate().line_width = pop_real();
}

// currentlinewidth -> width
void op_currentlinewidth() {
    push_real(current_gstate().line_width);
}

// cap setlinecap ->
void op_setlinecap() {
    current_gstate().line_cap = truncate_low16(pop_real());
}

// join setlinejoin ->
void op_setlinejoin() {
    current_gstate().line_join = truncate_low16(pop_real());
}

// array offset setdash ->
void op_setdash() {
    double offset = pop_real();
    ArrayHeader* array = pop_array();
    GState& s = current_gstate();
    dash_release_current();
    if (array->count <= 0) {
        s.dash_active = 0;
        return;
    }
    for (int i = 0; i < array->count; ++i)
        if (array->elements[i].type != Real) fatal_error("typecheck");
    // One block for the record and its lengths, released as one.
    void* block = std::malloc(sizeof(DashPattern) + sizeof(double) * array->count);
    if (!block) fatal_error("VMerror");
    DashPattern* pattern = static_cast<DashPattern*>(block);
    pattern->offset = offset;
    pattern->count = array->count;
    pattern->lengths = reinterpret_cast<double*>(pattern + 1);
    for (int i = 0; i < array->count; ++i) pattern->lengths[i] = array->elements[i].value.real;
    s.dash = pattern;
    s.dash_active = 1;
}

// tx ty translate ->
void op_translate() {
    double ty = pop_real();
    double tx = pop_real();
    Matrix& m = current_gstate().ctm;
    m.tx += m.a * tx + m.c * ty;
    m.ty += m.b * tx + m.d * ty;
}

// sx sy scale ->
void op_scale() {
    double sy = pop_real();
    double sx = pop_real();
    Matrix& m = current_gstate().ctm;
    m.a *= sx;
    m.b *= sx;
    m.c *= sy;
    m.d *= sy;
}

// angle rotate ->   (degrees, counter-clockwise in user space)
void op_rotate() {
    double r = pop_real() * 0.017453292519943295;
    double s = std::sin(r);
    double k = std::cos(r);
    Matrix& m = current_gstate().ctm;
    Matrix old = m;
    m.a = k * old.a + s * old.c;
    m.b = k * old.b + s * old.d;
    m.c = k * old.c - s * old.a;
    m.d = k * old.d - s * old.b;
}

// Pops the six-element array of currentmatrix and setmatrix.
static PsObject* pop_matrix_array(ArrayHeader*& array) {
    array = pop_array();
    if (array->count != 6) fatal_error("rangecheck");
    return array->elements;
}

// array currentmatrix -> array
// Every element becomes a Real: writing a number over the value part of a
// string or name element would leave a broken reference behind.
void op_currentmatrix() {
    ArrayHeader* array;
    PsObject* e = pop_matrix_array(array);
    const Matrix& m = current_gstate().ctm;
    const double values[6] = {m.a, m.b, m.c, m.d, m.tx, m.ty};
    for (int i = 0; i < 6; ++i) {
        e[i].type = Real;
        e[i].value.real = values[i];
    }
    push_array(array);
}

// An element of a matrix array as a number; element types are not checked,
// and an element that holds no number counts as 0.
static double matrix_element(const PsObject& e) {
    return e.type == Real ? e.value.real : 0.0;
}

// array setmatrix ->
void op_setmatrix() {
    ArrayHeader* array;
    const PsObject* e = pop_matrix_array(array);
    current_gstate().ctm = Matrix{matrix_element(e[0]), matrix_element(e[3]), matrix_element(e[1]),
                                  matrix_element(e[2]), matrix_element(e[4]), matrix_element(e[5])};
}
