// Public header of the virtual PC: programs include it (the list is in README).
// A host file written whole or not at all: the new contents go to a temporary
// file beside it, which takes the file's place only once all of it is
// written, so a failed write leaves the old file as it was.
#pragma once

#include <string>

namespace pc {

// Creates PATH.XXXXXX exclusively in path's folder, with the permissions a
// plain new file would get (the umask's), and names it in temp. Returns its
// descriptor, or -1 with errno set.
int host_file_create_beside(const char* path, std::string& temp);

// Ends the temporary made by host_file_create_beside, already closed: when
// keep, renames it over path; otherwise, or when the rename fails, removes
// it. True only when path now holds the new file; errno then tells why a
// rename failed.
bool host_file_finish_beside(const std::string& temp, const char* path, bool keep);

} // namespace pc
