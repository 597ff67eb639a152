/*
 * Builds one candidate path after another and probes each by opening it, so the first that opens
 * wins. That path is copied to the static buffer, and the caller gets a pointer to it.
 */
#include "swedit/find_on_path.h"

#include <cstring>
#include <string>

#include "pc/dos/dos_drives.h"
#include "pc/dos/dos_environment.h"
#include "pc/dos/dos_stream.h"
#include "swedit/target_file.h"

static char found[NAME_FIELD];

static std::string with_backslash(std::string dir) {
    if (dir.empty() || dir.back() != '\\') dir += '\\';
    return dir;
}

// A candidate exists when it opens for reading; it is closed at once.
static bool try_candidate(const std::string& candidate) {
    // The buffer size includes the NUL, so a candidate has to be shorter than sizeof found.
    if (candidate.size() >= sizeof found) return false;
    pc::DosStream* probe = pc::dos_fopen(candidate.c_str(), "r");
    if (!probe) return false;
    pc::dos_fclose(probe);
    std::memcpy(found, candidate.c_str(), candidate.size() + 1);
    return true;
}

const char* find_on_path(const char* name) {
    std::string here;
    pc::dos_current_directory(0, &here);
    // Drive number 2 gives "C:\". When the current directory is empty, the name follows that
    // prefix directly.
    std::string first = std::string(1, static_cast<char>('A' + pc::dos_current_drive())) + ":\\";
    first = here.empty() ? first + name : first + with_backslash(here) + name;
    if (try_candidate(first)) return found;
    for (const std::string& element : pc::search_path_entries(pc::dos_getenv("PATH")))
        if (try_candidate(with_backslash(element) + name)) return found;
    return nullptr;
}
