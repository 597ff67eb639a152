// Laying out a text block, and the two procedures built on it: Kshowa and
// Ksboxa.
#include "scrnps/picture/text_block.h"

#include "scrnps/graphics/gstate.h"
#include "scrnps/graphics/text.h"
#include "scrnps/interp/operators.h"
#include "scrnps/interp/ps_object.h"
#include "scrnps/picture/picture_scale.h"

std::string line_text(const StringHeader& line) {
    if (line.length <= 0) return std::string();
    return std::string(line.chars, static_cast<size_t>(line.length)).c_str();
}

BlockBox line_box(const char* text) {
    TextBox pixels = text_extent(text);
    BlockBox box{0, 0, 0, 0};
    device_delta_to_user(pixels.x1, pixels.y1, box.x1, box.y1);
    return box;
}

BlockBox layout_text_block(const ArrayHeader& lines) {
    if (lines.count <= 0) fatal_error("Kvboxaerror");
    double gap = 0.3 * (line_box("mm").x1 - line_box("m").x1);
    push_type(Mark);
    push_real(0);
    BlockBox block{0, 0, 0, 0};
    for (int i = 0; i < lines.count; ++i) {
        const PsObject& element = lines.elements[i];
        if (element.type != String) fatal_error("Kvboxaerror");
        BlockBox b = line_box(line_text(*element.value.string).c_str());
        if (i == 0) {
            block = b;
            continue;
        }
        double offset = block.y0 - b.y1 - gap;
        push_real(offset);
        block.y0 = offset + b.y0;
        if (b.x0 < block.x0) block.x0 = b.x0;
        if (b.x1 > block.x1) block.x1 = b.x1;
    }
    return block;
}

// lines x y xa ya Kshowa ->
// Draws the block so that (xa, ya) = (-1, -1) puts its lower-left corner at
// the plot point (x, y), (0, 0) its centre and (1, 1) its upper-right corner.
// Text is laid out in picture units and the call ends in plot coordinates.
// While a stored transformation is still unset (no Kpstart or KelvScale has
// run), the transformation current at the call stands in for it.
void op_Kshowa() {
    double ya = pop_real();
    double xa = pop_real();
    op_moveto();
    Matrix& ctm = current_gstate().ctm;
    Matrix on_entry = ctm;
    if (matrix_usable(picture_matrix)) ctm = picture_matrix;
    ArrayHeader* lines = pop_array();
    BlockBox box = layout_text_block(*lines);
    double dx = ((box.x0 - box.x1) * xa - (box.x0 + box.x1)) / 2;
    double dy = ((box.y0 - box.y1) * ya - (box.y0 + box.y1)) / 2;
    op_currentpoint();
    dy += pop_real();
    dx += pop_real();
    for (int i = lines->count - 1; i >= 0; --i) {
        const PsObject& element = lines->elements[i];
        if (element.type != String) fatal_error("Kshowaerror");
        double offset = pop_real();
        int16_t x, y;
        user_to_device(dx, offset + dy, x, y);
        draw_text_at(x, y, line_text(*element.value.string).c_str());
    }
    if (pop().type != Mark) fatal_error("Kshowaerror");
    ctm = matrix_usable(plot_matrix) ? plot_matrix : on_entry;
}

// lines x y xa ya Ksboxa -> [x y cx0 cy0] [x y cx1 cy1]
// The lower-left and upper-right corners of the block Kshowa would draw, as
// offsets in the current units from the plot point (x, y).
void op_Ksboxa() {
    double ya = pop_real();
    double xa = pop_real();
    double y = pop_real();
    double x = pop_real();
    ArrayHeader* lines = pop_array();
    BlockBox box = layout_text_block(*lines);
    double w = box.x1 - box.x0;
    double h = box.y1 - box.y0;
    while (pop().type != Mark) {
    }
    const double shifts[2] = {1, -1};
    for (double shift : shifts) {
        push_type(Mark);
        push_real(x);
        push_real(y);
        push_real((-0.5 * w) * (xa + shift));
        push_real((-0.5 * h) * (ya + shift));
        op_array_end();
    }
}
