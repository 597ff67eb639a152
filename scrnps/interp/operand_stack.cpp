// The operand stack: one fixed block of 500 records. Pushing and popping copy
// one record and never allocate; every typed pop reports an empty stack
// before it looks at a type.
#include "scrnps/interp/ps_object.h"

OperandStack operand_stack;

void stack_reset() {
    operand_stack = OperandStack{};
}

// The block holds STACK_GUARDS records below the bottom slot, marks that no
// operator ever pops, so that an in-line form that looks for reals finds a
// mark where the stack ends and leaves the fault to its routine.
void stack_init() {
    constexpr int records = STACK_GUARDS + OPERAND_STACK_SIZE;
    PsObject* block = static_cast<PsObject*>(ps_alloc(records * sizeof(PsObject)));
    for (int i = 0; i < STACK_GUARDS; ++i) {
        block[i] = PsObject{};
        block[i].type = Mark;
    }
    operand_stack.slots = block + STACK_GUARDS;
    operand_stack.count = 0;
}

void stack_overflow() {
    fatal_error("stackoverflow");
}
void stack_underflow() {
    fatal_error("stackunderflow");
}
void type_check() {
    fatal_error("typecheck");
}
void real_operands_fault(int n) {
    for (int i = 0; i < n; ++i) pop_real();
    type_check(); // not reached: one of the pops has ended the run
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
