// The image operator and its two sample sources.
#include "scrnps/graphics/image.h"

#include "pc/dos/dos_stream.h"
#include "scrnps/graphics/fill.h"
#include "scrnps/graphics/gstate.h"
#include "scrnps/interp/operators.h"
#include "scrnps/interp/ps_object.h"
#include "scrnps/interp/scanner.h"

namespace {

// Paints the sample of row i, column j of a width x height image: the cell
// between (j/width, i/height) and ((j+1)/width, (i+1)/height) of the unit
// square. Neighbouring cells share their edge pixels, and the rectangle
// filler tiles them without gaps or overlaps.
void paint_cell(int i, int j, int width, int height, int sample) {
    int16_t x0, y0, x1, y1;
    user_to_device(static_cast<double>(j) / width, static_cast<double>(i) / height, x0, y0);
    user_to_device(static_cast<double>(j + 1) / width, static_cast<double>(i + 1) / height, x1, y1);
    fill_device_rect(x0, y0, x1, y1, sample / 255.0);
}

// One sample from the input: blanks (space, tab, line feed only) may come
// before a digit pair, nothing between its two digits.
// The scanner's lookahead is the character that ended the image token; the
// digits start after it.
int read_input_sample() {
    int c = pc::dos_getc(scanner.input);
    while (c == ' ' || c == '\t' || c == '\n') c = pc::dos_getc(scanner.input);
    int high = hex_digit_value(c);
    int low = hex_digit_value(pc::dos_getc(scanner.input));
    return high * 16 + low;
}

} // namespace

int hex_digit_value(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    fatal_error("imageval");
}

void image_from_string(int width, int height, const StringHeader& samples) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(samples.chars);
    int next = 0;
    for (int i = 0; i < height; ++i) {
        for (int j = 0; j < width; ++j) {
            if (next >= samples.length) return;
            paint_cell(i, j, width, height, bytes[next++]);
        }
    }
}

void image_from_input(int width, int height) {
    if (width <= 0 || height <= 0) return;
    for (int i = 0; i < height; ++i) {
        for (int j = 0; j < width; ++j) paint_cell(i, j, width, height, read_input_sample());
    }
    // The scanner goes on with the character after the last digit.
    scanner.lookahead = pc::dos_getc(scanner.input);
}

// width height bits matrix proc image ->
void op_image() {
    ArrayHeader* proc = pop_proc();
    pop();      // the matrix: any value, never used
    pop_real(); // the bits: every sample is one byte whatever it says
    int height = real_to_int(pop_real());
    int width = real_to_int(pop_real());
    const PsObject* first = proc->count > 0 ? &proc->elements[0] : nullptr;
    if (first != nullptr && first->type == String) {
        image_from_string(width, height, *first->value.string);
    } else if (first != nullptr && first->type == ExecName) {
        image_from_input(width, height);
    } else {
        fatal_error("typecheck");
    }
}
