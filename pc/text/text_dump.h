// Snapshots of the text page appended to a file (DOSPC_TEXT=dump:FILE), at
// each key request and at the end, for tests that read what a user would see.
#pragma once

#include <string>

#include "pc/text/text_page.h"

namespace pc {

// Creates (or empties) the dump file; false when it cannot be written.
bool text_dump_open(const char* path);
// Closes the dump file without a last snapshot and counts from 1 again.
void text_dump_reset();
// Appends a snapshot and flushes it, when a dump file is in use.
void text_dump_snapshot(const char* reason);
// One snapshot as text (the number counts the snapshots of the run).
std::string text_snapshot(const TextPage& page, int number, const char* reason);

} // namespace pc
