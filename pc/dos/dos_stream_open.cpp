// Opening DOS streams by name, temporary files, and the C library's remove
// and rename over the DOS services.
#include <cstring>
#include <ctime>
#include <string>
#include <unistd.h>

#include "pc/dos/dos_errors.h"
#include "pc/dos/dos_files.h"
#include "pc/dos/dos_handles.h"
#include "pc/dos/dos_stream.h"
#include "pc/dos/dos_stream_state.h"

namespace pc {

struct StreamMode {
    const char* mode;
    bool create, can_read, can_write, append, text;
};

// Modes are matched as whole strings, so a spelling not listed here, such as "w+" or "rt", fails
// with DOS_BAD_ACCESS_CODE, as does a null mode.
static constexpr StreamMode MODES[] = {
    {"r", false, true, false, false, true},   {"rb", false, true, false, false, false},
    {"w", true, false, true, false, true},    {"wb", true, false, true, false, false},
    {"r+", false, true, true, false, true},   {"rb+", false, true, true, false, false},
    {"r+b", false, true, true, false, false}, {"a", false, false, true, true, true},
    {"ab", false, false, true, true, false},
};

DosStream* dos_fopen(const char* name, const char* mode) {
    const StreamMode* m = nullptr;
    for (const StreamMode& each : MODES)
        if (mode && std::strcmp(each.mode, mode) == 0) m = &each;
    if (!m) {
        dos_fail(DOS_BAD_ACCESS_CODE);
        return nullptr;
    }
    int h;
    // Append opens an existing file first and creates one only if it was not found. Another
    // failure, such as denied access, is returned as it is and does not lead to a create.
    if (m->create)
        h = dos_create(name, 0);
    else if (!m->append)
        h = dos_open(name, m->can_write ? 2 : 0);
    else if ((h = dos_open(name, 1)) < 0 && dos_last_error() == DOS_FILE_NOT_FOUND)
        h = dos_create(name, 0);
    if (h < 0) return nullptr;
    DosStream* s = stream_on_handle(h, m->text, m->can_read, m->can_write);
    // From here on every flush seeks to the end of the file before it writes.
    if (s) s->append = m->append;
    return s;
}

int dos_remove(const char* name) {
    return dos_delete(name) == 0 ? 0 : -1;
}

int dos_rename(const char* from, const char* to) {
    return dos_rename_file(from, to) == 0 ? 0 : -1;
}

// Six letters or digits; a name taken is tried again with the next ones.
static void fill_unique(char* x, unsigned long long seed) {
    static constexpr char DIGITS[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int i = 0; i < 6; ++i) {
        // The product wraps at 64 bits, which is well defined for unsigned values. The digit comes
        // from the upper bits because the low bits of such a generator repeat after short cycles.
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        x[i] = DIGITS[(seed >> 33) % 36];
    }
}

DosStream* dos_create_temp(char* name_template, const char* mode) {
    size_t n = name_template ? std::strlen(name_template) : 0;
    if (n < 6 || std::strcmp(name_template + n - 6, "XXXXXX") != 0) {
        dos_fail(DOS_BAD_DATA);
        return nullptr;
    }
    // Kept between calls, so two calls within the same second start from different seeds.
    static unsigned long long counter = 0;
    unsigned long long seed = static_cast<unsigned long long>(getpid()) * 1000003ULL ^
                              static_cast<unsigned long long>(std::time(nullptr));
    // Only a name already taken is worth another try. The template is overwritten each time, so
    // after a failure it holds the last name tried and no longer ends in XXXXXX.
    for (int attempt = 0; attempt < 100; ++attempt) {
        fill_unique(name_template + n - 6, seed + 7919ULL * ++counter);
        int h = dos_create_new(name_template, 0);
        if (h >= 0)
            return stream_on_handle(h, !mode || std::strchr(mode, 'b') == nullptr, true, true);
        if (dos_last_error() != DOS_FILE_EXISTS) return nullptr;
    }
    return nullptr;
}

} // namespace pc
