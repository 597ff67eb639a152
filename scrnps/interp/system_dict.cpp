// The one name table: 2 x capacity chains found by the sum of a name's
// character codes. Entries are appended at the end of a chain and never
// removed; a new definition writes its value over the record of its entry.
#include <cstring>
#include <new>

#include "scrnps/interp/inline_operators.h"
#include "scrnps/interp/interpreter.h"
#include "scrnps/interp/ps_object.h"

SystemDict system_dict;

namespace {

// The name that is running has not found its record yet.
void look_up_running_name() {
    execute_name_record(current_command);
}

} // namespace

constinit PsObject name_lookup_record = {Operator, NOT_INLINE, {.routine = look_up_running_name}};

void dict_reset() {
    system_dict = SystemDict{};
}

void dict_create(int capacity) {
    dict_reset();
    system_dict.capacity = static_cast<int16_t>(capacity);
    int heads = 2 * capacity;
    system_dict.buckets = static_cast<DictEntry**>(ps_alloc(heads * sizeof(DictEntry*)));
    for (int i = 0; i < heads; ++i) system_dict.buckets[i] = nullptr;
}

// The character codes are summed as unsigned bytes, so names with codes 128 to
// 255 land in a chain like any other; for 7-bit names this is the plain sum.
int dict_hash(const char* name) {
    uint32_t sum = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p; ++p) sum += *p;
    return static_cast<int>(sum % static_cast<uint32_t>(2 * system_dict.capacity));
}

namespace {

// The link that holds the name's entry, or the empty link at the end of the
// name's chain, where its entry would be appended.
DictEntry** entry_link(const char* name) {
    DictEntry** link = &system_dict.buckets[dict_hash(name)];
    while (*link && ((*link)->name[0] != name[0] || std::strcmp((*link)->name, name) != 0)) {
        link = &(*link)->next;
    }
    return link;
}

// A new entry at the empty link `link`, referring to `value`.
DictEntry* append_entry(DictEntry** link, const char* name, PsObject* value) {
    DictEntry* entry = static_cast<DictEntry*>(ps_alloc(sizeof(DictEntry)));
    entry->next = nullptr;
    entry->name = name;
    entry->value = value;
    *link = entry;
    return entry;
}

} // namespace

DictEntry* dict_find(const char* name) {
    DictEntry* entry = *entry_link(name);
    if (!entry) fatal_error("undefined");
    return entry;
}

PsObject* dict_lookup(const char* name) {
    return dict_find(name)->value;
}

DictEntry* dict_put(const char* name, PsObject* value) {
    DictEntry** link = entry_link(name);
    if (!*link) return append_entry(link, name, value);
    *(*link)->value = *value;
    return *link;
}

void name_define(const char* name, const PsObject& value) {
    NameHeader* header = name_header(name);
    if (header->value == &name_lookup_record) {
        // The name's own record, or, at its first definition, one of its own.
        DictEntry** link = entry_link(name);
        header->value = *link ? (*link)->value
                              : append_entry(link, name, copy_to_heap(PsObject{}))->value;
    }
    *header->value = value;
}

char* make_name(const char* text) {
    size_t length = std::strlen(text);
    if (length >= HEAP_CAP - sizeof(NameHeader)) fatal_error("VMerror");
    void* block = ps_alloc(static_cast<uint32_t>(sizeof(NameHeader) + length + 1));
    new (block) NameHeader{&name_lookup_record};
    char* name = static_cast<char*>(block) + sizeof(NameHeader);
    std::memcpy(name, text, length + 1);
    return name;
}

PsObject* make_operator(OperatorRoutine routine) {
    PsObject record{};
    record.type = Operator;
    record.inline_form = inline_form(routine);
    record.value.routine = routine;
    return copy_to_heap(record);
}

void register_operator(const char* name, OperatorRoutine routine) {
    dict_put(name, make_operator(routine));
}
