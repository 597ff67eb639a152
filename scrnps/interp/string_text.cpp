// The text of strings and names.
#include "scrnps/interp/string_text.h"

#include <cstring>

Text string_text(const StringHeader* string) {
    size_t limit = string->length > 0 ? static_cast<size_t>(string->length) : 0;
    // The search covers only the counted characters, and a zero or negative length skips it. With
    // length 5, "ab", NUL, "cd" gives 2.
    const void* nul = limit ? std::memchr(string->chars, '\0', limit) : nullptr;
    size_t length =
        nul ? static_cast<size_t>(static_cast<const char*>(nul) - string->chars) : limit;
    return {string->chars, length};
}

bool has_text(const PsObject& record) {
    return record.type == String || record.type == ExecName || record.type == LiteralName;
}

Text record_text(const PsObject& record) {
    // Names carry no count, so their NUL is required. Other record types must be excluded with
    // has_text first.
    if (record.type == String) return string_text(record.value.string);
    return {record.value.name, std::strlen(record.value.name)};
}

int compare_text(Text a, Text b) {
    size_t common = a.length < b.length ? a.length : b.length;
    // Bytes compare as unsigned; "ab" and "abc" tie over 2 bytes, so length gives -1.
    int order = common ? std::memcmp(a.chars, b.chars, common) : 0;
    if (order != 0) return order;
    if (a.length == b.length) return 0;
    return a.length < b.length ? -1 : 1;
}
