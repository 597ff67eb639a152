/*
 * Formats the whole message first, and writes it only when formatting succeeded and left some
 * text.
 */
#include "swedit/messages.h"

#include <cstdarg>
#include <string>

#include "pc/dos/dos_stream.h"
#include "swedit/window/format_text.h"

void say(const char* format, ...) {
    std::string text;
    va_list args;
    va_start(args, format);
    const bool formatted = format_text(&text, format, args);
    va_end(args);
    if (formatted && !text.empty()) pc::dos_fputs(text.c_str(), pc::dos_stdout());
}
