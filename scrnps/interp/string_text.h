// The text of strings and names. A string's text ends at its first NUL or at
// its length, whichever comes first, so strings made without a terminating
// NUL are never read past their end.
#pragma once

#include <cstddef>

#include "scrnps/interp/ps_object.h"

struct Text {
    const char* chars;
    size_t length;
};

Text string_text(const StringHeader* string);
// True for strings, executable names and literal names.
bool has_text(const PsObject& record);
Text record_text(const PsObject& record);
// Byte-wise comparison as of NUL-terminated strings: <0, 0 or >0.
int compare_text(Text a, Text b);
