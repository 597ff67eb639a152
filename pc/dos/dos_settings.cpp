/*
 * Fills the shared drive table and the extended memory size from the environment. dos_setup fixes
 * the sequence: handles and faults are reset, misspelt drive settings refused, then each drive,
 * its free space, the start directory and extended memory are read, and the DOS environment is set
 * up last. The order matters, because reading a drive clears its whole entry and a start directory
 * can only be found on a drive already mounted. A value that fails its check goes to
 * setting_error, which ends the program.
 */
#include "pc/dos/dos_settings.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "pc/base/exit.h"
#include "pc/base/settings.h"
#include "pc/dos/dos_drive_table.h"
#include "pc/dos/dos_environment.h"
#include "pc/dos/dos_exec.h"
#include "pc/dos/dos_faults.h"
#include "pc/dos/dos_handle_table.h"
#include "pc/dos/dos_memory.h"
#include "pc/dos/dos_names.h"

extern char** environ;

namespace pc {

static std::string drive_setting(const char* family, int drive) {
    return std::string(family) + static_cast<char>('A' + drive);
}

// A name of the drive families must end in exactly one drive letter.
static void check_setting_names() {
    // The readers below ask only for names ending in one capital letter, so DOSPC_DRIVE_c or
    // DOSPC_DRIVE_CD would pass unnoticed without this scan of the whole environment.
    for (char** e = environ; e && *e; ++e) {
        const char* entry = *e;
        for (const char* family : {"DOSPC_DRIVE_", "DOSPC_FREE_"}) {
            size_t n = std::strlen(family);
            if (std::strncmp(entry, family, n) != 0) continue;
            const char* eq = std::strchr(entry, '=');
            std::string name(entry, eq ? static_cast<size_t>(eq - entry) : std::strlen(entry));
            if (name.size() == n + 1 && name[n] >= 'A' && name[n] <= 'Z') continue;
            setting_error(name.c_str(), eq ? eq + 1 : "",
                          "a setting name ending in one drive letter A to Z");
        }
    }
}

// Sets *real to the resolved absolute path only for an existing directory and leaves it alone
// otherwise. An empty or unresolvable path leaves r null, which free accepts.
static bool host_directory(const std::string& path, std::string* real) {
    char* r = path.empty() ? nullptr : realpath(path.c_str(), nullptr);
    struct stat info;
    bool ok = r && stat(r, &info) == 0 && S_ISDIR(info.st_mode);
    if (ok) *real = r;
    std::free(r);
    return ok;
}

static void read_drive(int drive) {
    Drive& d = drives.drive[drive];
    // Clears the working directory and free space too, so read_free and read_start_directory must
    // run later. The -1 stays when no free space is set.
    d = Drive{};
    d.free_bytes = -1;
    std::string name = drive_setting("DOSPC_DRIVE_", drive);
    const char* value = setting(name.c_str());
    if (!value) {
        // With no setting, only C: is mounted, on the host root. A setting that is present but
        // empty skips the loop below and leaves even C: unmounted.
        d.mounted = drive == 2;
        if (d.mounted) d.diskettes.push_back("/");
        return;
    }
    std::string text = value;
    bool list = drive < 2;
    // Only A: and B: take a list: "/a;/b" is cut at 2, goes on at 3 and stops once start is 6. A
    // trailing ";" leaves start equal to the size, which gives an empty part that host_directory
    // refuses.
    for (size_t start = 0; !text.empty() && start <= text.size();) {
        size_t end = list ? text.find(';', start) : std::string::npos;
        if (end == std::string::npos) end = text.size();
        std::string real;
        if (!host_directory(text.substr(start, end - start), &real))
            setting_error(name.c_str(), value,
                          list ? "host directories separated by \";\", or empty for none"
                               : "a host directory, or empty for none");
        d.diskettes.push_back(real);
        start = end + 1;
    }
    d.mounted = !d.diskettes.empty();
}

static bool parse_number(const char* text, long long limit, long long* out) {
    size_t n = std::strlen(text);
    // Eighteen digits always fit a long long, so strtoll cannot overflow. Signs, blanks and empty
    // text are refused here.
    if (n == 0 || n > 18 || std::strspn(text, "0123456789") != n) return false;
    *out = std::strtoll(text, nullptr, 10);
    return *out <= limit;
}

static void read_free(int drive) {
    std::string name = drive_setting("DOSPC_FREE_", drive);
    const char* value = setting(name.c_str());
    long long bytes;
    if (!value) return;
    if (!parse_number(value, LLONG_MAX, &bytes))
        setting_error(name.c_str(), value, "a number of free bytes");
    drives.drive[drive].free_bytes = bytes;
}

static void read_start_directory() {
    const char* value = setting("DOSPC_CWD");
    drives.current = 2;
    if (value) {
        // Clearing this bit turns "a" into "A". The letter is tested first below, so value[1] is
        // not read past an empty value and drive_mounted gets 0 to 25.
        char letter = value[0] & ~0x20;
        int drive = letter - 'A';
        std::vector<std::string> dirs;
        if (letter < 'A' || letter > 'Z' || value[1] != ':' || !drive_mounted(drive) ||
            find_directories(drive, value + 2, &dirs) != 0)
            setting_error("DOSPC_CWD", value, "a mounted drive and a directory on it, as A:\\");
        drives.current = drive;
        drives.drive[drive].cwd = dirs;
        return;
    }
    char* here = getcwd(nullptr, 0);
    int drive;
    std::vector<std::string> dirs;
    // If the host's current directory belongs to no drive, C: stays current with an empty
    // directory list.
    if (here && drive_of_host_path(here, &drive, &dirs)) {
        drives.current = drive;
        drives.drive[drive].cwd = dirs;
    }
    std::free(here);
}

static void read_extended_memory() {
    const char* value = setting("DOSPC_EXTMEM_KB");
    long long kb = DEFAULT_EXTENDED_MEMORY_KB;
    if (value && !parse_number(value, 65535, &kb))
        setting_error("DOSPC_EXTMEM_KB", value, "kilobytes from 0 to 65535");
    set_extended_memory_kb(static_cast<int>(kb));
}

void dos_setup() {
    // Ready at once: a bad setting ends the program, and its exit steps may
    // still call DOS services.
    drives.ready = true;
    dos_handles_reset();
    dos_faults_setup();
    check_setting_names();
    for (int d = 0; d < DOS_DRIVES; ++d) read_drive(d);
    for (int d = 0; d < DOS_DRIVES; ++d) read_free(d);
    read_start_directory();
    read_extended_memory();
    dos_environment_setup();
}

void dos_settings_check() {
    dos_setup();
    pc_at_exit_machine(dos_exit_notes);
}

} // namespace pc
