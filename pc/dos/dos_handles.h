// Public header of the virtual PC: programs include it (the list is in README).
// DOS file handles: 20 per program, 0 to 2 the standard files (CON when
// their host file is the terminal showing the screen, else the host files),
// 3 and 4 the null device, the lowest free one given first. Duplicated
// handles share one open file (its position, its date and time).
//
// The typed routines return a count, a handle or a position, or -code with
// a DOS error code (also kept as the last error).
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>

namespace pc {

constexpr int DOS_HANDLES = 20;


// access: 0 read, 1 write, 2 both (sharing bits above are ignored).
int dos_open(const char* name, int access);                   // 3Dh
int dos_create(const char* name, int attributes);             // 3Ch, replaces
int dos_create_new(const char* name, int attributes);         // 5Bh, 80 if it exists
int dos_close(int handle);                                    // 3Eh
long dos_read(int handle, void* buffer, size_t count);        // 3Fh
long dos_write(int handle, const void* buffer, size_t count); // 40h, full disk: short
// 42h: origin 0 start, 1 current, 2 end; the new position (below 4 GB).
long long dos_seek(int handle, long long offset, int origin);
long long dos_file_size(int handle);
int dos_dup(int handle);               // 45h
int dos_force_dup(int handle, int to); // 46h
bool dos_handle_is_device(int handle);

} // namespace pc
