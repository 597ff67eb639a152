/*
 * Carries out the DOS services that delete and rename files and that make or change directories.
 * Each enters DOS, asks for a planned failure, lets dos_parse_name turn the DOS name into a host
 * path, and rejects unsuitable names. Then it makes one changing host call, except that
 * dos_change_directory stores the names in the drive table. Results are 0 or the negative code
 * from dos_fail.
 */
#include "pc/dos/dos_files.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

#include "pc/dos/dos_drive_table.h"
#include "pc/dos/dos_errors.h"
#include "pc/dos/dos_faults.h"
#include "pc/dos/dos_names.h"

namespace pc {

// unlink needs write permission on the directory, not on the file, so a read-only file is kept
// from deletion by this look at the owner's mode bit.
static bool owner_may_write(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && (info.st_mode & S_IWUSR);
}

int dos_delete(const char* name) {
    dos_enter();
    if (dos_fault(0x41)) return dos_fail(DOS_ACCESS_DENIED);
    DosName n;
    if (int code = dos_parse_name(name, &n)) return dos_fail(code);
    if (n.kind != NAME_FILE) return dos_fail(DOS_ACCESS_DENIED);
    if (!n.exists) return dos_fail(DOS_FILE_NOT_FOUND);
    if (n.is_dir || n.last.empty()) return dos_fail(DOS_ACCESS_DENIED);
    if (!n.blocked && !owner_may_write(n.host)) return dos_fail(DOS_ACCESS_DENIED);
    if (unlink(n.host.c_str()) != 0) return dos_fail(dos_error_of_errno(errno));
    return 0;
}

int dos_rename_file(const char* from, const char* to) {
    dos_enter();
    if (dos_fault(0x56)) return dos_fail(DOS_ACCESS_DENIED);
    DosName a, b;
    if (int code = dos_parse_name(from, &a)) return dos_fail(code);
    if (a.kind != NAME_FILE || a.last.empty()) return dos_fail(DOS_ACCESS_DENIED);
    if (!a.exists) return dos_fail(DOS_FILE_NOT_FOUND);
    if (int code = dos_parse_name(to, &b)) return dos_fail(code == 2 ? 3 : code);
    if (a.drive != b.drive) return dos_fail(DOS_OTHER_DRIVE);
    // A new name that only differs in case from the old one renames it.
    bool same = b.exists && b.host == a.host;
    // The host's rename would replace an existing file, so a new name that belongs to another file
    // is refused here.
    if (b.kind != NAME_FILE || b.last.empty() || (b.exists && !same))
        return dos_fail(DOS_ACCESS_DENIED);
    std::string target = same ? host_path(b.drive, b.dirs, new_host_name(b.given)) : b.host;
    if (std::rename(a.host.c_str(), target.c_str()) != 0)
        return dos_fail(dos_error_of_errno(errno));
    return 0;
}

int dos_make_directory(const char* name) {
    dos_enter();
    if (dos_fault(0x39)) return dos_fail(DOS_ACCESS_DENIED);
    DosName n;
    if (int code = dos_parse_name(name, &n)) return dos_fail(code == 2 ? 3 : code);
    if (n.kind != NAME_FILE || n.exists || n.last.empty()) return dos_fail(DOS_ACCESS_DENIED);
    if (mkdir(n.host.c_str(), 0777) != 0) {
        // ENOENT from mkdir means that a parent is missing, which DOS calls path not found.
        int code = dos_error_of_errno(errno);
        return dos_fail(code == DOS_FILE_NOT_FOUND ? DOS_PATH_NOT_FOUND : code);
    }
    return 0;
}

int dos_change_directory(const char* name) {
    dos_enter();
    if (dos_fault(0x3B)) return dos_fail(DOS_PATH_NOT_FOUND);
    DosName n;
    if (dos_parse_name(name, &n) != 0 || n.kind != NAME_FILE || !n.exists || !n.is_dir)
        return dos_fail(DOS_PATH_NOT_FOUND);
    // For D:\A\B dirs holds A and last is B, and the drive's directory becomes both; with an empty
    // last, dirs is already complete. The current drive stays as it is.
    if (!n.last.empty()) n.dirs.push_back(n.last);
    drives.drive[n.drive].cwd = n.dirs;
    return 0;
}

} // namespace pc
