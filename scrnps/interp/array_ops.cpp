// Marks, arrays and strings.
#include <cstring>
#include <initializer_list>

#include "scrnps/interp/operators.h"
#include "scrnps/interp/ps_object.h"

namespace {
constexpr int MAX_ARRAY_COUNT = 6553;

ArrayHeader* new_array(int count) {
    ArrayHeader* header = static_cast<ArrayHeader*>(ps_alloc(sizeof(ArrayHeader)));
    header->count = static_cast<int16_t>(count);
    header->elements = nullptr;
    if (count > 0) {
        header->elements = static_cast<PsObject*>(ps_alloc(count * sizeof(PsObject)));
    }
    return header;
}
} // namespace

// mark -> mark (also "[")
void op_mark() {
    push_type(Mark);
}

// mark x1 ... xn ] -> array
void op_array_end() {
    int count = count_to_mark(Mark);
    ArrayHeader* header = new_array(count);
    PsObject* first = operand_stack.slots + operand_stack.count - count;
    for (int i = 0; i < count; ++i) header->elements[i] = first[i];
    operand_stack.count = static_cast<int16_t>(operand_stack.count - count - 1);
    push_array(header);
}

// n array -> array : elements start as the real 0. Counts below 0 or above
// 6553 end the run with "rangecheck".
void op_array() {
    int count = real_to_count(pop_real());
    if (count > MAX_ARRAY_COUNT) fatal_error("rangecheck");
    ArrayHeader* header = new_array(count);
    for (int i = 0; i < count; ++i) {
        header->elements[i] = PsObject{};
        header->elements[i].type = Real;
        header->elements[i].value.real = 0;
    }
    push_array(header);
}

// matrix -> [1 0 0 1 0 0]
void op_matrix() {
    push_type(Mark);
    for (double v : {1.0, 0.0, 0.0, 1.0, 0.0, 0.0}) push_real(v);
    op_array_end();
}

// n string -> string : n NUL characters (a zero length is "VMerror", a
// negative one "rangecheck"). One byte more than the length holds a NUL, so
// the text always ends inside the block.
void op_string() {
    int length = real_to_count(pop_real());
    if (length == 0) ps_alloc(0);
    StringHeader* header = static_cast<StringHeader*>(ps_alloc(sizeof(StringHeader)));
    header->length = static_cast<int16_t>(length);
    header->chars = static_cast<char*>(ps_alloc(static_cast<uint32_t>(length) + 1));
    std::memset(header->chars, 0, static_cast<size_t>(length) + 1);
    push_string(header);
}
