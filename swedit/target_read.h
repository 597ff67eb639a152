// Locating, opening and reading a target executable, and writing its switch
// block back in place.
#pragma once

#include "swedit/target_file.h"

// Locates, opens and reads one target. The outcome is err_code and
// err_text, except for the failures that end the program (an unreadable
// header, a configuration block of another kind).
void target_read(target_file* target);
// Writes the switch block back where it was read, at once.
void target_write(target_file* target);
// Sets the file's date and time back to what was read at open and closes it.
void target_close(target_file* target);
