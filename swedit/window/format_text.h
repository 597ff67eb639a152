// Formatted text of any length, for the printf-style routines of the window
// library and the editor's messages: the caller's text is always an argument
// of the format, never the format itself.
#pragma once

#include <cstdarg>
#include <string>

// Formats into out; false (out empty) when the format cannot be formatted.
bool format_text(std::string* out, const char* format, va_list args);
