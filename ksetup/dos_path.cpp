#include "ksetup/dos_path.h"

std::string join_dos_path(const std::string& dir, const std::string& name) {
    if (!dir.empty() && dir.back() == '\\') return dir + name;
    return dir + "\\" + name;
}

std::string dos_upper(const std::string& text) {
    std::string out = text;
    for (char& ch : out)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return out;
}

int dos_path_drive(const std::string& path) {
    if (path.size() < 2 || path[1] != ':') return 0;
    const char letter = dos_upper(path.substr(0, 1))[0];
    // A character that is no letter names no drive there is: drive 27 and
    // above never exists, so the services report it as missing.
    if (letter < 'A' || letter > 'Z') return 27;
    return letter - 'A' + 1;
}
