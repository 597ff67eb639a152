// Writing a target's switch block back in place, and closing the target with
// its date and time as they were read.
#pragma once

#include "swedit/target_file.h"
#include "swedit/target_read.h"

// Writes the switch block back where it was read, at once: BLOCKS_OK when
// it was stored, else BLOCKS_SW_SEEK or BLOCKS_SW_SHORT (not written whole).
block_outcome target_store_block(target_file* target);
// Writes the switch block back where it was read, at once.
void target_write(target_file* target);
// Sets the file's date and time back to what was read at open and closes it.
void target_close(target_file* target);
