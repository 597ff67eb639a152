/*
 * Holds the one PATH string a program sees and hands it out. dos_environment_setup fills it,
 * taking the setting before the host's PATH and translating the latter with path_through_mounts,
 * so the drive table must hold the mounts by then. The pointer dos_getenv returns belongs to this
 * state and must not be used after the next set-up or reset.
 */
#include "pc/dos/dos_environment.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "pc/base/settings.h"
#include "pc/dos/dos_drive_table.h"

namespace pc {

struct Environment {
    bool has_path;
    std::string path;
};

static Environment environment;

static std::string path_through_mounts(const char* host) {
    std::string out, element;
    for (const char* p = host;; ++p) {
        // The terminating null closes an element as a colon does, so the last one is not lost.
        // With /usr mounted as C: and nothing else, /usr/bin:/opt/x gives C:\bin.
        if (*p == ':' || *p == '\0') {
            int drive;
            std::vector<std::string> dirs;
            if (!element.empty() && element[0] == '/' &&
                drive_of_host_path(element, &drive, &dirs)) {
                if (!out.empty()) out += ';';
                out += static_cast<char>('A' + drive);
                out += ":\\";
                for (size_t i = 0; i < dirs.size(); ++i) out += (i ? "\\" : "") + dirs[i];
            }
            element.clear();
            if (*p == '\0') return out;
        } else {
            element += *p;
        }
    }
}

void dos_environment_reset() {
    environment = Environment{};
}

void dos_environment_setup() {
    const char* given = setting("DOSPC_PATH");
    const char* host = std::getenv("PATH");
    environment.path = given ? given : host ? path_through_mounts(host) : "";
    environment.has_path = !environment.path.empty();
}

const char* dos_getenv(const char* name) {
    dos_ready();
    if (!name || std::strcmp(name, "PATH") != 0 || !environment.has_path) return nullptr;
    return environment.path.c_str();
}

} // namespace pc

std::vector<std::string> pc::search_path_entries(const char* path) {
    std::vector<std::string> entries;
    if (!path) return entries;
    const std::string text = path;
    // C:\A;;D:\B gives two entries: at the second semicolon semi equals from and nothing is
    // stored. After the last entry from passes text.size(), which ends the loop.
    for (size_t from = 0; from <= text.size();) {
        size_t semi = text.find(';', from);
        if (semi == std::string::npos) semi = text.size();
        if (semi > from) entries.push_back(text.substr(from, semi - from));
        from = semi + 1;
    }
    return entries;
}
