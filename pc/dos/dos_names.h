// DOS names on the mounted drives: a drive ("A:x" is relative to A:'s
// directory), "\" or "/" (doubled counts once), ".", "..", a trailing "."
// for no extension, no cut to 8.3. Each part is found exactly, else ASCII
// case-insensitively (of several, the first in byte order); links are
// followed only within their mount. NUL and CON, with any extension and in
// any directory, are devices.
#pragma once

#include <string>
#include <vector>

namespace pc {

// A letter a..z in upper case; every other byte as it is.
inline char ascii_upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

enum NameKind : int { NAME_FILE, NAME_NUL, NAME_CON };

struct DosName {
    NameKind kind;
    int drive;                     // 0 is A:
    std::vector<std::string> dirs; // host names of the directories below the root
    std::string last;              // host name of the final part as found, or as it would be
                                   // created; empty when the name is a directory (root, ".", "..")
    std::string given;             // the final part as given (without a trailing ".")
    bool exists;                   // the final part (or the directory) is there
    bool is_dir;                   // ... and is a directory
    bool blocked;                  // the final part is a link leading out of its mount, or nowhere
    std::string host;              // host path of the whole name
};

// Looks a name up. 0 when its directories exist, whether or not the final
// part does; 3 for an unmounted drive, a missing directory or a bad
// directory part; 2 for a bad final part (control bytes, * ? " < > | :).
int dos_parse_name(const char* name, DosName* out);

// The name a new file or directory gets on the host: a name all in upper
// case is created in lower case, others as given.
std::string new_host_name(const std::string& dos_name);

// The host path of a directory list (and final part) on a drive.
std::string host_path(int drive, const std::vector<std::string>& dirs, const std::string& last);

// Finds the directories of a DOS path below a drive's root (each part a
// directory, looked up as above). 0, or 3.
int find_directories(int drive, const std::string& path, std::vector<std::string>* out);

} // namespace pc
