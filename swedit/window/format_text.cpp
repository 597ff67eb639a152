/*
 * Formats twice, first to measure, then into a string sized to fit.
 */
#include "swedit/window/format_text.h"

#include <cstdio>

bool format_text(std::string* out, const char* format, va_list args) {
    out->clear();
    va_list copy;
    // The measuring pass uses up its list; args stays fresh for the second.
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n < 0) return false;
    out->resize(static_cast<size_t>(n) + 1);
    std::vsnprintf(out->data(), out->size(), format, args);
    out->resize(static_cast<size_t>(n));
    return true;
}
