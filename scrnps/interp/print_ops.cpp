// Printing a value on standard output, and writing its text into a string.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "pc/dos/dos_stream.h"
#include "scrnps/interp/interpreter.h"
#include "scrnps/interp/operators.h"
#include "scrnps/interp/string_text.h"

namespace {

void print_value(const PsObject& value, int depth) {
    pc::DosStream* out = pc::dos_stdout();
    switch (value.type) {
    case Real: pc::dos_fprintf(out, "%f\n", value.value.real); break;
    case String: {
        Text text = string_text(value.value.string);
        pc::dos_fwrite(text.chars, 1, text.length, out);
        pc::dos_fputs("\n", out);
        break;
    }
    case Array: {
        // Arrays can hold arrays to any depth; the depth is bounded like
        // that of procedures.
        if (depth >= MAX_PROCEDURE_DEPTH) fatal_error("limitcheck");
        const ArrayHeader* array = value.value.array;
        pc::dos_fputs("[\n", out);
        for (int i = 0; i < array->count; ++i) print_value(array->elements[i], depth + 1);
        pc::dos_fputs("]\n", out);
        break;
    }
    default: pc::dos_fprintf(out, "--Unprintable type %d--\n", value.type); break;
    }
}

// The text cvs writes for a value: whole numbers without a fraction, other
// numbers with six significant digits.
int value_text(const PsObject& value, char* text, int size) {
    switch (value.type) {
    case Real: {
        double x = value.value.real;
        if (x == std::trunc(x) && std::fabs(x) < 1e9) return std::snprintf(text, size, "%.0f", x);
        return std::snprintf(text, size, "%g", x);
    }
    case Boolean: return std::snprintf(text, size, "%s", value.value.boolean ? "true" : "false");
    case String: {
        Text t = string_text(value.value.string);
        return std::snprintf(text, size, "%.*s", static_cast<int>(t.length), t.chars);
    }
    case ExecName:
    case LiteralName: return std::snprintf(text, size, "%s", value.value.name);
    default: return std::snprintf(text, size, "--nostringval--");
    }
}

} // namespace

// any = -> : the value on standard output.
void op_print() {
    print_value(pop(), 0);
}

// any string cvs -> substring : the text of the value is written into the
// string and the part that holds it is pushed; "rangecheck" when it does not
// fit.
void op_cvs() {
    StringHeader* buffer = pop_string();
    PsObject value = pop();
    static char text[2 * 2048 + 64];
    int length = value_text(value, text, sizeof text);
    if (length < 0 || length >= static_cast<int>(sizeof text) || length > buffer->length) {
        fatal_error("rangecheck");
    }
    std::memmove(buffer->chars, text, static_cast<size_t>(length));
    StringHeader* result = static_cast<StringHeader*>(ps_alloc(sizeof(StringHeader)));
    result->length = static_cast<int16_t>(length);
    result->chars = buffer->chars;
    push_string(result);
}
