// Public header of the virtual PC: programs include it (the list is in README).
// DOS services on names: delete, rename, make and change directory. Each
// returns 0 or -code with a DOS error code (also kept as the last error).
#pragma once

namespace pc {

int dos_delete(const char* name);                      // 41h
int dos_rename_file(const char* from, const char* to); // 56h, 17 to another drive
int dos_make_directory(const char* name);              // 39h, 3 missing parent, 5 exists
int dos_change_directory(const char* name);            // 3Bh, the directory of the name's drive

} // namespace pc
