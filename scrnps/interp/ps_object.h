// The value record, the operand stack, the name table, the heap and the fatal
// error report: the core every other part of the previewer is built on.
#pragma once

#include <cstdint>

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
struct OperandStack {
    PsObject* slots;
    int16_t count;
};
extern OperandStack operand_stack;

void stack_init();  // allocates the block and empties the stack
void stack_reset(); // no block, as before stack_init (the heap holds the block)
void push(const PsObject& record);
PsObject pop();
double pop_real();
int16_t pop_bool();
ArrayHeader* pop_array();
ArrayHeader* pop_proc();
StringHeader* pop_string();
void push_real(double value);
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
// No table and nothing remembered, as before dict_create (the heap holds the
// table).
void dict_reset();
int dict_hash(const char* name);
PsObject* dict_lookup(const char* name);
// The same lookup for a name text that stays at its address unchanged for the
// whole run (the text of every name record): it remembers where it was found.
PsObject* dict_lookup_stable(const char* name);
void dict_put(const char* name, PsObject* value);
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
