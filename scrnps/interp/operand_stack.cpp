// The operand stack: one fixed block of 500 records. Pushing and popping copy
// one record and never allocate; every typed pop reports an empty stack
// before it looks at a type.
#include "scrnps/interp/ps_object.h"

OperandStack operand_stack;

void stack_reset() {
    operand_stack = OperandStack{};
}

void stack_init() {
    operand_stack.slots = static_cast<PsObject*>(ps_alloc(OPERAND_STACK_SIZE * sizeof(PsObject)));
    operand_stack.count = 0;
}

void push(const PsObject& record) {
    if (operand_stack.count >= OPERAND_STACK_SIZE) fatal_error("stackoverflow");
    operand_stack.slots[operand_stack.count++] = record;
}

PsObject pop() {
    if (operand_stack.count <= 0) fatal_error("stackunderflow");
    return operand_stack.slots[--operand_stack.count];
}

// Pops a record that must carry the given type.
static PsObject pop_typed(int16_t type) {
    PsObject record = pop();
    if (record.type != type) fatal_error("typecheck");
    return record;
}

double pop_real() {
    return pop_typed(Real).value.real;
}
int16_t pop_bool() {
    return pop_typed(Boolean).value.boolean;
}
ArrayHeader* pop_array() {
    return pop_typed(Array).value.array;
}
ArrayHeader* pop_proc() {
    return pop_typed(Procedure).value.array;
}
StringHeader* pop_string() {
    return pop_typed(String).value.string;
}

void push_real(double value) {
    PsObject record{};
    record.type = Real;
    record.value.real = value;
    push(record);
}

void push_bool(int16_t value) {
    PsObject record{};
    record.type = Boolean;
    record.value.boolean = value;
    push(record);
}

static void push_header(int16_t type, ArrayHeader* value) {
    PsObject record{};
    record.type = type;
    record.value.array = value;
    push(record);
}

void push_array(ArrayHeader* value) {
    push_header(Array, value);
}
void push_proc(ArrayHeader* value) {
    push_header(Procedure, value);
}

void push_string(StringHeader* value) {
    PsObject record{};
    record.type = String;
    record.value.string = value;
    push(record);
}

void push_type(int16_t code) {
    PsObject record{};
    record.type = code;
    push(record);
}

PsObject stack_index(int n) {
    if (n < 0 || n >= operand_stack.count) fatal_error("stackunderflow");
    return operand_stack.slots[operand_stack.count - 1 - n];
}

// Rotates the top n records by j places: the record d places below the top
// moves to (n + d - j) mod n below the top, as 3 1 roll turns X Y Z into Z X Y.
void stack_roll(int n, int j) {
    if (n < 0) fatal_error("rangecheck");
    if (operand_stack.count < n) fatal_error("stackunderflow");
    if (n == 0) return;
    j %= n;
    if (j < 0) j += n;
    if (j == 0) return;
    PsObject saved[OPERAND_STACK_SIZE];
    PsObject* bottom = operand_stack.slots + operand_stack.count - n;
    for (int i = 0; i < n; ++i) saved[i] = bottom[i];
    // Slot i from the bottom of the group is d = n-1-i below the top.
    for (int i = 0; i < n; ++i) bottom[(i + j) % n] = saved[i];
}

// Pushes copies of the top n records in their order; a negative n is a
// "rangecheck".
void stack_copy(int n) {
    if (n < 0) fatal_error("rangecheck");
    if (operand_stack.count < n) fatal_error("stackunderflow");
    int first = operand_stack.count - n;
    for (int i = 0; i < n; ++i) push(operand_stack.slots[first + i]);
}

int count_to_mark(int16_t code) {
    for (int slot = operand_stack.count - 1; slot >= 0; --slot) {
        if (operand_stack.slots[slot].type == code) return operand_stack.count - 1 - slot;
    }
    fatal_error("unmatchedmark");
}

PsObject* copy_to_heap(const PsObject& record) {
    PsObject* copy = static_cast<PsObject*>(ps_alloc(sizeof(PsObject)));
    *copy = record;
    return copy;
}
