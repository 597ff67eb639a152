// The one-line field editor: edits a value in place inside a window.
#pragma once

#include <cstdint>

struct KVW_SCRN;

// Edits value (a buffer of size bytes, size - 1 characters typed) at (row,
// col) of the window until an exit key; stores that key in *last_key (when
// last_key is not null) and returns it. A size below 1 ends at once with
// Return.
int field_edit(KVW_SCRN* window, char* value, int size, int row, int col, int16_t* last_key,
               int start_at_end, int clear_first);

// Removes count characters at position; the freed end becomes zero. A text
// ending before position + count is cut at position.
void text_delete(char* text, int position, int count);
// text_delete for a text taken as at most limit characters long: no byte at
// limit or beyond is read or written.
void text_delete_within(char* text, int limit, int position, int count);
// Puts the character at position, the rest moving up by one; a text already
// max_length long loses its last character. The buffer holds at least
// max_length + 1 bytes.
void text_insert(int character, char* text, int position, int max_length);
