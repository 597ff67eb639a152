// The one name table: 2 x capacity chains found by the sum of a name's
// character codes. Entries are appended at the end of a chain and never
// removed; a new definition replaces the value reference of its entry.
#include <cstring>

#include "scrnps/interp/ps_object.h"

SystemDict system_dict;

namespace {

// Where names whose text never moves or changes were last found, keyed by
// the address of the text. An entry, once made, stays in its chain for the
// whole run and a new definition only replaces its value, so a remembered
// entry is always the one a walk of the chain would find.
struct LookupSlot {
    const char* name;
    DictEntry* entry;
};
constexpr int LOOKUP_SLOTS = 1024;
LookupSlot lookup_cache[LOOKUP_SLOTS];

DictEntry* find_entry(const char* name) {
    for (DictEntry* e = system_dict.buckets[dict_hash(name)]; e; e = e->next) {
        if (e->name[0] == name[0] && std::strcmp(e->name, name) == 0) return e;
    }
    fatal_error("undefined");
}

} // namespace

void dict_reset() {
    for (LookupSlot& slot : lookup_cache) slot = {nullptr, nullptr};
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

PsObject* dict_lookup(const char* name) {
    return find_entry(name)->value;
}

PsObject* dict_lookup_stable(const char* name) {
    LookupSlot& slot = lookup_cache[(reinterpret_cast<uintptr_t>(name) >> 4) % LOOKUP_SLOTS];
    if (slot.name != name) slot = {name, find_entry(name)};
    return slot.entry->value;
}

void dict_put(const char* name, PsObject* value) {
    DictEntry** link = &system_dict.buckets[dict_hash(name)];
    for (; *link; link = &(*link)->next) {
        if (std::strcmp((*link)->name, name) == 0) {
            (*link)->value = value;
            return;
        }
    }
    DictEntry* entry = static_cast<DictEntry*>(ps_alloc(sizeof(DictEntry)));
    entry->next = nullptr;
    entry->name = name;
    entry->value = value;
    *link = entry;
}

PsObject* make_operator(OperatorRoutine routine) {
    PsObject record{};
    record.type = Operator;
    record.value.routine = routine;
    return copy_to_heap(record);
}

void register_operator(const char* name, OperatorRoutine routine) {
    dict_put(name, make_operator(routine));
}
