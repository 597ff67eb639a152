/*
 * Turns DOS names into host paths. dos_parse_name takes off the drive, splits the rest into parts,
 * starts from the root or the drive's current directory, and lets walk go down one directory at a
 * time. find_entry matches each part against the host, so the collected dirs carry the host's own
 * spelling, and host_path joins them under the drive's root. The last part may be missing, which
 * lets a caller create it.
 */
#include "pc/dos/dos_names.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

#include "pc/dos/dos_drive_table.h"
#include "pc/dos/dos_errors.h"

namespace pc {

constexpr size_t MAX_NAME_BYTES = 4096;
constexpr size_t MAX_PART_BYTES = 255;

static bool same_ignoring_case(const char* a, const std::string& b) {
    size_t i = 0;
    for (; a[i] && i < b.size(); ++i)
        if (ascii_upper(a[i]) != ascii_upper(b[i])) return false;
    // Both must end together, or "CON" would match "CONFIG".
    return a[i] == '\0' && i == b.size();
}

// Bytes no DOS name may hold; the rest, ";", "+", "," and "=" among them,
// are kept so that host names work as they are.
static bool bad_part(const std::string& part) {
    if (part.empty() || part.size() > MAX_PART_BYTES) return true;
    // The control test has to come first: strchr given a zero byte finds the string's end and
    // would also report a match.
    for (unsigned char c : part)
        if (c < 0x20 || std::strchr("*?\"<>|:", c)) return true;
    return false;
}

static bool is_device(const std::string& part, const char* device) {
    // Only the text before the first dot counts, so "nul.txt" is the device NUL as well.
    std::string base = part.substr(0, part.find('.'));
    return same_ignoring_case(device, base);
}

std::string new_host_name(const std::string& name) {
    bool lower = false, letter = false;
    for (char c : name) {
        if (c >= 'a' && c <= 'z') lower = true;
        if (c >= 'A' && c <= 'Z') letter = true;
    }
    // A name typed all in capitals is taken as plain DOS style and stored in lower case:
    // "REPORT.TXT" becomes "report.txt", while "Report.TXT" and "123" stay as given.
    if (lower || !letter) return name;
    std::string out = name;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return out;
}

std::string host_path(int drive, const std::vector<std::string>& dirs, const std::string& last) {
    std::string path = drive_root(drive);
    for (const std::string& d : dirs) {
        // A drive rooted at "/" already ends in a slash; this keeps "/" plus "games" as "/games"
        // and not "//games".
        if (path.back() != '/') path += '/';
        path += d;
    }
    if (!last.empty()) {
        if (path.back() != '/') path += '/';
        path += last;
    }
    return path;
}

// A link is followed only when it ends inside the drive's root directory.
static bool inside_mount(int drive, const std::string& path) {
    const std::string& root = drive_root(drive);
    // The prefix test below would fail for this root, as the byte after "/" is the start of a
    // name.
    if (root == "/") return true;
    char* real = realpath(path.c_str(), nullptr);
    if (!real) return false;
    size_t n = root.size();
    // The byte after the prefix must end the path or a directory: with root /home/dos,
    // /home/dos2/x matches nine bytes but goes on with "2" and is outside.
    bool inside = std::strncmp(real, root.c_str(), n) == 0 && (real[n] == '\0' || real[n] == '/');
    std::free(real);
    return inside;
}

enum Found { FOUND_NONE, FOUND_ENTRY, FOUND_BLOCKED };

// Finds one part in a host directory: exactly, else case-insensitively, the
// first of several in byte order.
static Found find_entry(int drive, const std::string& dir, const std::string& part,
                        std::string* found, struct stat* info) {
    std::string name = part;
    std::string path = dir + (dir.back() == '/' ? "" : "/") + part;
    // lstat looks at the entry itself, so a link is noticed before it is followed.
    if (lstat(path.c_str(), info) != 0) {
        DIR* d = opendir(dir.c_str());
        if (!d) return FOUND_NONE;
        name.clear();
        while (dirent* e = readdir(d)) {
            if (!std::strcmp(e->d_name, ".") || !std::strcmp(e->d_name, "..")) continue;
            // Host directories may hold several spellings of one name. Keeping the smallest makes
            // the choice independent of the order readdir gives: of "Readme" and "README" the
            // latter wins.
            if (same_ignoring_case(e->d_name, part) && (name.empty() || name > e->d_name))
                name = e->d_name;
        }
        closedir(d);
        if (name.empty()) return FOUND_NONE;
        path = dir + (dir.back() == '/' ? "" : "/") + name;
        if (lstat(path.c_str(), info) != 0) return FOUND_NONE;
    }
    *found = name;
    // stat replaces the link's own data with its target's, so callers see whether it leads to a
    // directory. A link that leads outside or to nothing is blocked, though found is already set.
    if (S_ISLNK(info->st_mode) && (!inside_mount(drive, path) || stat(path.c_str(), info) != 0))
        return FOUND_BLOCKED;
    return FOUND_ENTRY;
}

// Splits the text after the drive into parts: separators collapse, a
// trailing "." goes (but "." and ".." stay).
static bool split_parts(const char* text, std::vector<std::string>* parts) {
    std::string part;
    for (const char* p = text;; ++p) {
        if (*p == '\\' || *p == '/' || *p == '\0') {
            if (!part.empty()) {
                if (part != "." && part != "..")
                    while (!part.empty() && part.back() == '.') part.pop_back();
                // Reached by a part made only of dots, such as "...": nothing is left of it and
                // the whole name is refused.
                if (part.empty()) return false;
                parts->push_back(part);
            }
            part.clear();
            if (*p == '\0') return true;
        } else {
            part += *p;
        }
    }
}

// Applies one part to dirs and changes it only on success. ".." at the root is an error, and so is
// a blocked link or a plain file in the middle of a path.
static int walk(int drive, std::vector<std::string>& dirs, const std::string& part) {
    if (part == ".") return 0;
    if (part == "..") {
        if (dirs.empty()) return DOS_PATH_NOT_FOUND;
        dirs.pop_back();
        return 0;
    }
    if (bad_part(part)) return DOS_PATH_NOT_FOUND;
    std::string found;
    struct stat info;
    if (find_entry(drive, host_path(drive, dirs, ""), part, &found, &info) != FOUND_ENTRY ||
        !S_ISDIR(info.st_mode))
        return DOS_PATH_NOT_FOUND;
    dirs.push_back(found);
    return 0;
}

static int parse_drive(const char** text, int* drive) {
    const char* t = *text;
    char letter = ascii_upper(t[0]);
    // "a:x" gives drive 0 and the text "x"; without a letter and colon the text stays whole and
    // the current drive is used.
    if (letter >= 'A' && letter <= 'Z' && t[1] == ':') {
        *drive = letter - 'A';
        *text = t + 2;
    } else {
        *drive = drives.current;
    }
    return drive_mounted(*drive) ? 0 : DOS_PATH_NOT_FOUND;
}

static void look_up_last(DosName* out, const std::string& part) {
    std::string found;
    struct stat info;
    Found f = find_entry(out->drive, host_path(out->drive, out->dirs, ""), part, &found, &info);
    // A blocked link counts as existing, so it is not mistaken for a free name when a file is
    // created.
    out->exists = f != FOUND_NONE;
    out->blocked = f == FOUND_BLOCKED;
    out->is_dir = f == FOUND_ENTRY && S_ISDIR(info.st_mode);
    out->last = out->exists ? found : new_host_name(part);
    out->given = part;
}

int dos_parse_name(const char* name, DosName* out) {
    *out = DosName{};
    dos_ready();
    if (!name || !*name || std::strlen(name) > MAX_NAME_BYTES) return DOS_PATH_NOT_FOUND;
    const char* rest = name;
    if (int code = parse_drive(&rest, &out->drive)) return code;
    std::vector<std::string> parts;
    if (!split_parts(rest, &parts)) return DOS_PATH_NOT_FOUND;
    std::string last;
    bool last_is_file = !parts.empty() && parts.back() != "." && parts.back() != "..";
    if (last_is_file) {
        last = parts.back();
        parts.pop_back();
        // Devices are recognised before the directories are walked, so "\missing\NUL" works even
        // without that directory; the drive must still be mounted.
        if (is_device(last, "NUL") || is_device(last, "CON")) {
            out->kind = is_device(last, "NUL") ? NAME_NUL : NAME_CON;
            out->exists = true;
            out->last = last;
            return 0;
        }
    }
    // The test is on the text after the drive, so "C:sub" starts in C's own current directory even
    // when another drive is current. dirs is a copy, and ".." here does not change the drive.
    if (rest[0] != '\\' && rest[0] != '/') out->dirs = drives.drive[out->drive].cwd;
    for (const std::string& part : parts)
        if (int code = walk(out->drive, out->dirs, part)) return code;
    if (!last_is_file) {
        // Nothing is left to look up for "\", ".." or "C:": dirs itself is the answer and last
        // stays empty.
        out->exists = out->is_dir = true;
    } else {
        // Comes after the walk, so a missing directory is reported as a bad path before a bad last
        // part is reported as no file.
        if (bad_part(last)) return DOS_FILE_NOT_FOUND;
        look_up_last(out, last);
    }
    out->host = host_path(out->drive, out->dirs, out->last);
    return 0;
}

// Resolves path from the drive's root whether or not it begins with a separator, and expects no
// drive letter. On failure out keeps the directories found so far.
int find_directories(int drive, const std::string& path, std::vector<std::string>* out) {
    std::vector<std::string> parts;
    out->clear();
    if (!split_parts(path.c_str(), &parts)) return DOS_PATH_NOT_FOUND;
    for (const std::string& part : parts)
        if (int code = walk(drive, *out, part)) return code;
    return 0;
}

} // namespace pc
