// Locating, opening and reading a target executable.
#pragma once

#include "swedit/target_file.h"

// Locates, opens and reads one target. The outcome is err_code and
// err_text, except for the failures that end the program (an unreadable
// header, a configuration block of another kind).
void target_read(target_file* target);

// The steps of a read without the editor's messages and endings, for a
// caller that reports on its own.
enum block_outcome {
    BLOCKS_OK,        // read (or written) whole, the configuration block of the right kind
    BLOCKS_NO_HEADER, // fewer than 30 bytes
    BLOCKS_CFG_SEEK,  // the configuration block cannot be reached
    BLOCKS_CFG_SHORT, // the file ends inside the configuration block
    BLOCKS_CFG_KIND,  // cfg_type or cfg_esig not accepted
    BLOCKS_SW_SEEK,   // the switch block cannot be reached
    BLOCKS_SW_SHORT,  // the file ends inside the switch block
};
// Opens path for reading and writing and keeps its date and time (a
// warning when they cannot be read); false when it cannot be opened.
bool target_open(target_file* target);
// Reads the header, the configuration block and the switch block of an
// open target; stops at the first failure.
block_outcome target_read_blocks(target_file* target);
