// The text operations of the field editor: removing and inserting
// characters in a NUL-terminated buffer.
#include <cstring>

#include "swedit/window/field_edit.h"

void text_delete_within(char* text, int limit, int position, int count) {
    if (!text || position < 0 || count < 1 || limit < 0) return;
    const int length = static_cast<int>(strnlen(text, static_cast<size_t>(limit)));
    if (position >= length) return;
    if (count >= length - position) {
        std::memset(text + position, 0, static_cast<size_t>(length - position));
        return;
    }
    std::memmove(text + position, text + position + count,
                 static_cast<size_t>(length - position - count));
    std::memset(text + length - count, 0, static_cast<size_t>(count));
}

void text_delete(char* text, int position, int count) {
    if (!text) return;
    const size_t length = std::strlen(text);
    text_delete_within(text, length > INT32_MAX ? INT32_MAX : static_cast<int>(length), position,
                       count);
}

void text_insert(int character, char* text, int position, int max_length) {
    if (!text || max_length < 1 || position < 0 || position >= max_length) return;
    const int length = static_cast<int>(strnlen(text, static_cast<size_t>(max_length)));
    if (position > length) return;
    if (length < max_length) {
        // The NUL moves up with the rest.
        std::memmove(text + position + 1, text + position,
                     static_cast<size_t>(length - position + 1));
    } else {
        // Full: the last character is lost, the byte behind it stays.
        std::memmove(text + position + 1, text + position,
                     static_cast<size_t>(max_length - 1 - position));
    }
    text[position] = static_cast<char>(character);
}
