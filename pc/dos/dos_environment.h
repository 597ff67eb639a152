// Public header of the virtual PC: programs include it (the list is in README).
// The DOS environment of a program: PATH is its only variable
// (DOSPC_PATH; by default the host PATH through the mounts).
#pragma once

#include <string>
#include <vector>

namespace pc {

// The value of an environment variable: PATH, or null for any other name
// and when there is no PATH.
const char* dos_getenv(const char* name);

// The directories of a search path such as PATH's value, split at ";", the
// empty ones left out; none for null.
std::vector<std::string> search_path_entries(const char* path);

// Sets PATH from DOSPC_PATH (empty for none), else from the host PATH:
// each directory a mounted drive holds, as C:\usr\bin; the others dropped.
void dos_environment_setup();
void dos_environment_reset(); // no PATH until the next set-up

} // namespace pc
