// The value record, the operand stack, the name table, the heap and the fatal
// error report: the core every other part of the previewer is built on.
#pragma once

#include <cstdint>
#include <new>

// Type codes of a PsObject.
enum PsType : int16_t {
    Real = 0,
    Boolean = 1,
    Array = 2,
    Procedure = 3,
    String = 4,
    ExecName = 5,
    LiteralName = 6,
    Operator = 7,
    Mark = 8,
    ProcMark = 9,
};

struct ArrayHeader;
struct StringHeader;
using OperatorRoutine = void (*)();

// One value: a 16-bit type code and an 8-byte value part, copied by value.
// Composite values (arrays, procedures, strings, names) share by reference.
struct PsObject {
    int16_t type;
    // Operator records: the routine's in-line form (InlineOperator), never 0,
    // which the procedure loop runs without a call; 0 in every other record
    // (they are all made from a zeroed record, and only make_operator sets it).
    int16_t inline_form;
    union {
        double real;
        int16_t boolean;
        ArrayHeader* array; // Array and Procedure
        StringHeader* string;
        char* name; // ExecName and LiteralName: NUL-terminated text
        OperatorRoutine routine;
    } value;
};
static_assert(sizeof(PsObject::value) == 8, "the value part is 8 bytes");

struct ArrayHeader {
    int16_t count;
    PsObject* elements; // null when count is 0
};

struct StringHeader {
    int16_t length;
    char* chars;
};

// The one operand stack of 500 records.
constexpr int OPERAND_STACK_SIZE = 500;
// Records below the bottom slot, never a real: an operator that takes up to
// this many reals tests their types without testing the count first.
constexpr int STACK_GUARDS = 2;
struct OperandStack {
    PsObject* slots; // slots[-STACK_GUARDS] to slots[-1] are the guards
    int16_t count;
};
extern OperandStack operand_stack;

void stack_init();  // allocates the block and empties the stack
void stack_reset(); // no block, as before stack_init (the heap holds the block)

// The ends of a run on a stack fault, kept out of line so that the inline
// operations below stay a test and a copy.
[[noreturn]] void stack_overflow();
[[noreturn]] void stack_underflow();
[[noreturn]] void type_check();

inline void push(const PsObject& record) {
    if (operand_stack.count >= OPERAND_STACK_SIZE) stack_overflow();
    operand_stack.slots[operand_stack.count++] = record;
}

inline PsObject pop() {
    if (operand_stack.count <= 0) stack_underflow();
    return operand_stack.slots[--operand_stack.count];
}

// Pops a record that must carry the given type: an empty stack is reported
// before the type is looked at.
inline const PsObject& pop_typed(int16_t type) {
    if (operand_stack.count <= 0) stack_underflow();
    const PsObject& record = operand_stack.slots[--operand_stack.count];
    if (record.type != type) type_check();
    return record;
}

inline double pop_real() {
    return pop_typed(Real).value.real;
}
inline int16_t pop_bool() {
    return pop_typed(Boolean).value.boolean;
}
inline ArrayHeader* pop_array() {
    return pop_typed(Array).value.array;
}
inline ArrayHeader* pop_proc() {
    return pop_typed(Procedure).value.array;
}
inline StringHeader* pop_string() {
    return pop_typed(String).value.string;
}

// Ends the run as n pop_real calls would, top first, for an operator that
// takes n reals and found something else.
[[noreturn]] void real_operands_fault(int n);

inline void push_real(double value) {
    if (operand_stack.count >= OPERAND_STACK_SIZE) stack_overflow();
    PsObject& record = operand_stack.slots[operand_stack.count++];
    record = PsObject{};
    record.type = Real;
    record.value.real = value;
}
void push_bool(int16_t value);
void push_array(ArrayHeader* value);
void push_proc(ArrayHeader* value);
void push_string(StringHeader* value);
void push_type(int16_t code);
PsObject stack_index(int n);
void stack_roll(int n, int j);
void stack_copy(int n);
int count_to_mark(int16_t code);
PsObject* copy_to_heap(const PsObject& record);

// The one name table: 2 x capacity chains, character-sum hash, no removal.
struct DictEntry {
    DictEntry* next;
    const char* name;
    PsObject* value;
};
struct SystemDict {
    int16_t capacity;
    DictEntry** buckets;
};
extern SystemDict system_dict;

void dict_create(int capacity);
// No table, as before dict_create (the heap holds the table).
void dict_reset();
int dict_hash(const char* name);
// The entry of the name; "undefined" when it has none.
DictEntry* dict_find(const char* name);
PsObject* dict_lookup(const char* name);
// Writes the value over the record of the name's entry, or appends a new
// entry that refers to `value`; returns the entry.
DictEntry* dict_put(const char* name, PsObject* value);

// The text of a name record (ExecName, LiteralName) is made by make_name and
// carries, just before its first character, the value record of the name's
// table entry once it has been looked up or defined. Entries are never
// removed, and a definition writes the new value over the entry's record, so
// once found, the record is the one every later walk of the chain would find,
// for the whole life of the table (a table is made once per heap, before any
// name). Only texts from make_name have the header.
//
// Until then the header holds name_lookup_record: an operator that looks up
// the name that is running (current_command), keeps its record in the header
// and executes it. Running a name thus takes its record from the header
// without a test; nothing ever writes name_lookup_record.
struct NameHeader {
    PsObject* value; // name_lookup_record until looked up or defined
};
extern PsObject name_lookup_record;
char* make_name(const char* text);
inline NameHeader* name_header(const char* name) {
    char* header = const_cast<char*>(name) - sizeof(NameHeader);
    return std::launder(reinterpret_cast<NameHeader*>(header));
}
// The value record of a name record's text, looked up once; "undefined" when
// the name has none.
inline PsObject* name_value(const char* name) {
    NameHeader* header = name_header(name);
    if (header->value == &name_lookup_record) header->value = dict_find(name)->value;
    return header->value;
}
// Defines a name record's text as a copy of `value`. A name defined before
// has a heap record of its own, which the new value is written over, so that
// defining a name again allocates nothing; only the first definition of a
// name allocates the record, and only a text that has not found its record
// yet walks the chain.
void name_define(const char* name, const PsObject& value);
PsObject* make_operator(OperatorRoutine routine);
void register_operator(const char* name, OperatorRoutine routine);

// The heap: one arena, nothing freed during a run. A request the heap cannot
// meet (0 bytes, or more than is left below the cap) ends the run with "VMerror".
constexpr uint32_t HEAP_CAP = 256u << 20;
void* ps_alloc(uint32_t size);
char* ps_strdup(const char* text);
uint32_t heap_used(); // bytes handed out so far, rounding included
// Gives every block back and starts an empty heap, for a host that runs the
// previewer again in the same process; every reference into the heap dies.
void heap_reset();

// Counts and indexes from reals: add 0.5, truncate toward zero, keep 16 bits.
// Defined for every double (NaN and out-of-range values included).
int16_t real_to_int(double x);
// A count or index from a real: real_to_int of an operand from 0 up to what
// 16 bits hold; any other operand (negative, NaN, too large) ends the run
// with "rangecheck".
int16_t real_to_count(double x);

// The fatal error report: one line on standard error, exit status 1.
[[noreturn]] void fatal_error(const char* error_name);
extern const char* current_command;
void current_command_reset(); // no command running
