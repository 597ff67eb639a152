/*
 * Decides which DOS calls and allocations are made to fail. dos_faults_setup parses the
 * comma-separated setting into `faults`; afterwards dos_fault and alloc_fault pass their calls to
 * count_call, which advances the counters of the matching items. An item fires once, when its
 * counter reaches nth, and later calls succeed again unless another item matches.
 */
#include "pc/dos/dos_faults.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "pc/base/settings.h"

namespace pc {

constexpr int MAX_FAULTS = 32;
// Lies above the two-digit function numbers, so no dos item can match an allocation.
constexpr int ALLOC_FUNCTION = 0x100; // a pseudo function number for alloc:N

struct FaultItem {
    int function;
    int sub; // -1: any subfunction
    long nth;
    long calls;
};

struct FaultTable {
    FaultItem items[MAX_FAULTS];
    int count;
    // Lets dos_fault return at once when the list has no dos items, even if it has alloc items.
    bool any_dos;
};

static FaultTable faults;

// The functions that can fail; those marked take a subfunction in AL that a
// four-digit item may name.
struct Faultable {
    int function;
    bool has_sub;
};

static constexpr Faultable FAULTABLE[] = {
    {0x36, false}, {0x39, false}, {0x3B, false}, {0x3C, false}, {0x3D, true},  {0x3E, false},
    {0x3F, false}, {0x40, false}, {0x41, false}, {0x42, true},  {0x45, false}, {0x46, false},
    {0x47, false}, {0x4B, true},  {0x56, false}, {0x57, true},  {0x5B, false},
};

static const char* const DOS_EXPECTED =
    "dos:FN or dos:FN:N, FN one of 36 39 3B 3C 3D 3E 3F 40 41 42 45 46 47 4B 56 57 5B "
    "(3D, 42, 4B, 57 also with a two-digit subfunction), N a count from 1";

// Nine digits at most keep the value within a long, so strtol cannot overflow.
static bool parse_count(const std::string& text, long* out) {
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    *out = std::strtol(text.c_str(), nullptr, 10);
    return *out >= 1;
}

static bool parse_hex(const std::string& text, int* out) {
    if (text.size() != 2 && text.size() != 4) return false;
    // strchr also finds the terminating null of its string, hence the separate test for that
    // character.
    for (char c : text)
        if (!std::strchr("0123456789abcdefABCDEF", c) || c == '\0') return false;
    *out = static_cast<int>(std::strtol(text.c_str(), nullptr, 16));
    return true;
}

static bool parse_dos_item(const std::string& rest, FaultItem* item) {
    size_t colon = rest.find(':');
    std::string fn = rest.substr(0, colon);
    item->nth = 1;
    if (colon != std::string::npos && !parse_count(rest.substr(colon + 1), &item->nth))
        return false;
    int code = 0;
    if (!parse_hex(fn, &code)) return false;
    // 3D01:2 gives function 3D, subfunction 1 and nth 2; plain 3D gives sub -1 and nth 1. A
    // subfunction is accepted only where FAULTABLE marks the function as having one.
    item->function = fn.size() == 4 ? code >> 8 : code;
    item->sub = fn.size() == 4 ? (code & 0xFF) : -1;
    for (const Faultable& f : FAULTABLE)
        if (f.function == item->function) return item->sub < 0 || f.has_sub;
    return false;
}

static void add_item(const FaultItem& item, const std::string& text) {
    // The store below relies on setting_error ending the program when the array is full.
    if (faults.count == MAX_FAULTS)
        setting_error("DOSPC_FAULT", text.c_str(), "at most 32 dos and alloc items");
    faults.items[faults.count++] = item;
}

void dos_faults_reset() {
    faults = {};
}

void dos_faults_setup() {
    faults = {};
    const char* list = setting("DOSPC_FAULT");
    if (!list) return;
    std::string all = list;
    size_t start = 0;
    while (start <= all.size()) {
        size_t end = all.find(',', start);
        if (end == std::string::npos) end = all.size();
        std::string text = all.substr(start, end - start);
        FaultItem item = {};
        if (text.rfind("dos:", 0) == 0 || text == "dos") {
            // The bare word is tested first, because substr(4) throws on a text of three
            // characters.
            if (text == "dos" || !parse_dos_item(text.substr(4), &item))
                setting_error("DOSPC_FAULT", text.c_str(), DOS_EXPECTED);
            add_item(item, text);
            faults.any_dos = true;
        } else if (text.rfind("alloc:", 0) == 0 || text == "alloc") {
            item.function = ALLOC_FUNCTION;
            item.sub = -1;
            if (text == "alloc" || !parse_count(text.substr(6), &item.nth))
                setting_error("DOSPC_FAULT", text.c_str(), "alloc:N, N a count from 1");
            add_item(item, text);
        }
        start = end + 1;
    }
}

static bool count_call(int function, int sub) {
    bool fail = false;
    // There is no early return, since each matching item must count the call. With dos:3D:2 and
    // dos:3D00:1, a first call with sub 1 advances the first item alone, and a second call with
    // sub 0 makes both fire.
    for (int i = 0; i < faults.count; ++i) {
        FaultItem& item = faults.items[i];
        if (item.function != function || (item.sub >= 0 && item.sub != sub)) continue;
        if (++item.calls == item.nth) fail = true;
    }
    return fail;
}

bool dos_fault(int function, int sub) {
    return faults.any_dos && count_call(function, sub);
}

bool alloc_fault() {
    return faults.count > 0 && count_call(ALLOC_FUNCTION, -1);
}

} // namespace pc
