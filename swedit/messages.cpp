#include "swedit/messages.h"

#include <cstdarg>
#include <string>

#include "pc/dos/dos_stream.h"

void say(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n > 0) {
        std::string text(static_cast<size_t>(n) + 1, '\0');
        std::vsnprintf(text.data(), text.size(), format, args);
        text.resize(static_cast<size_t>(n));
        pc::dos_fputs(text.c_str(), pc::dos_stdout());
    }
    va_end(args);
}
