#include "ksetup/dos_path.h"

#include <vector>

#include "pc/dos/dos_drives.h"

std::string join_dos_path(const std::string& dir, const std::string& name) {
    if (!dir.empty() && dir.back() == '\\') return dir + name;
    return dir + "\\" + name;
}

// ASCII letters only: bytes above 127 stay whatever the signedness of char.
static char upper_char(char ch) {
    return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
}

std::string dos_upper(const std::string& text) {
    std::string out = text;
    for (char& ch : out) ch = upper_char(ch);
    return out;
}

int dos_path_drive(const std::string& path) {
    if (path.size() < 2 || path[1] != ':') return 0;
    const char letter = upper_char(path[0]);
    // A character that is no letter names no drive there is: drive 27 and
    // above never exists, so the services report it as missing.
    if (letter < 'A' || letter > 'Z') return 27;
    return letter - 'A' + 1;
}

int select_path_drive(const std::string& path) {
    const int drive = dos_path_drive(path);
    if (drive >= 1 && drive <= pc::DOS_DRIVES) pc::dos_select_drive(drive - 1);
    return drive;
}

// Appends the parts of a path ("\" or "/" between them) to a directory
// list: "." is the directory itself, ".." goes up but never above the root.
static void add_parts(const std::string& path, std::vector<std::string>* parts) {
    size_t from = 0;
    while (from <= path.size()) {
        size_t end = path.find_first_of("\\/", from);
        if (end == std::string::npos) end = path.size();
        const std::string part = dos_upper(path.substr(from, end - from));
        if (part == "..") {
            if (!parts->empty()) parts->pop_back();
        } else if (!part.empty() && part != ".") {
            parts->push_back(part);
        }
        from = end + 1;
    }
}

std::string dos_full_name(const std::string& path) {
    int drive = dos_path_drive(path);
    if (drive == 0) drive = pc::dos_current_drive() + 1;
    const std::string rest = path.size() >= 2 && path[1] == ':' ? path.substr(2) : path;
    std::vector<std::string> parts;
    if (rest.empty() || (rest[0] != '\\' && rest[0] != '/')) {
        std::string current;
        if (pc::dos_current_directory(drive, &current) == 0) add_parts(current, &parts);
    }
    add_parts(rest, &parts);
    std::string full = std::string(1, static_cast<char>('A' + drive - 1)) + ":";
    for (const std::string& part : parts) full += "\\" + part;
    return parts.empty() ? full + "\\" : full;
}
