/*
 * Answers the drive questions of the DOS services from the one table `drives`, which dos_setup
 * fills on first use. The numbered services enter through dos_enter, so the table is ready and the
 * console is served before a drive is looked up; dos_swap_diskettes makes do with dos_ready, and
 * drive_of_host_path reads the table as it stands. Table indexes count A: as 0, while services
 * that take 0 for the current drive count it as 1 and convert with drive_of_number.
 */
#include "pc/dos/dos_drive_table.h"

#include <sys/statvfs.h>

#include "pc/dos/con_device.h"
#include "pc/dos/dos_errors.h"
#include "pc/dos/dos_faults.h"
#include "pc/dos/dos_names.h"

namespace pc {

DriveTable drives;

void dos_drives_reset() {
    // Clearing ready along with the rest is what makes the next dos_ready run the set-up.
    drives = DriveTable{};
}

static const std::string NO_ROOT = "/";

// The reference points into the table (or to NO_ROOT for a drive not mounted), so it must not be
// kept across a reset or a new set-up.
const std::string& drive_root(int drive) {
    if (!drive_mounted(drive)) return NO_ROOT;
    const Drive& d = drives.drive[drive];
    return d.diskettes[d.inserted];
}

void dos_enter() {
    dos_ready();
    con_service_start();
}

bool drive_mounted(int drive) {
    return drive >= 0 && drive < DOS_DRIVES && drives.drive[drive].mounted;
}

int dos_current_drive() {
    dos_enter();
    return drives.current;
}

int dos_select_drive(int drive) {
    dos_enter();
    if (drive_mounted(drive)) drives.current = drive;
    int highest = 0;
    // highest counts from 1: with A: and C: mounted it is 3 and 5 is returned, with F: as the last
    // one it is 6.
    for (int i = 0; i < DOS_DRIVES; ++i)
        if (drives.drive[i].mounted) highest = i + 1;
    return highest < 5 ? 5 : highest;
}

// Drive numbers of the services that take "0 for the current drive".
static int drive_of_number(int number) {
    return number == 0 ? drives.current : number - 1;
}

int dos_current_directory(int number, std::string* out) {
    dos_enter();
    out->clear();
    if (dos_fault(0x47)) return dos_fail(DOS_BAD_DRIVE);
    int drive = drive_of_number(number);
    if (!drive_mounted(drive)) return dos_fail(DOS_BAD_DRIVE);
    for (const std::string& part : drives.drive[drive].cwd) {
        if (!out->empty()) *out += '\\';
        for (char c : part) *out += ascii_upper(c);
    }
    return 0;
}

DiskFree disk_free_counts(long long free_bytes, long long total_bytes) {
    constexpr long long SECTOR = 512, MAX_CLUSTERS = 65535;
    if (free_bytes < 0) free_bytes = 0;
    if (total_bytes < free_bytes) total_bytes = free_bytes;
    // For 100,000,000 free bytes, 1 and 2 sectors reach only 33,553,920 and 67,107,840, so a
    // cluster gets 4 sectors or 2048 bytes, and 48828 clusters are free. A total of 500,000,000
    // would be 244140 clusters and is reported as 65535.
    long long sectors = 1;
    while (sectors < 64 && sectors * SECTOR * MAX_CLUSTERS < free_bytes) sectors *= 2;
    long long cluster = sectors * SECTOR;
    long long free_clusters = free_bytes / cluster, total_clusters = total_bytes / cluster;
    if (free_clusters > MAX_CLUSTERS) free_clusters = MAX_CLUSTERS;
    if (total_clusters > MAX_CLUSTERS) total_clusters = MAX_CLUSTERS;
    return {static_cast<uint16_t>(sectors), static_cast<uint16_t>(free_clusters),
            static_cast<uint16_t>(SECTOR), static_cast<uint16_t>(total_clusters)};
}

int dos_free_space(int number, DiskFree* out) {
    dos_enter();
    *out = {};
    int drive = drive_of_number(number);
    if (!drive_mounted(drive) || dos_fault(0x36)) return dos_fail(DOS_BAD_DRIVE);
    long long free_bytes = 0, total_bytes = 0;
    struct statvfs fs;
    if (statvfs(drive_root(drive).c_str(), &fs) == 0) {
        free_bytes = static_cast<long long>(fs.f_bavail) * static_cast<long long>(fs.f_frsize);
        total_bytes = static_cast<long long>(fs.f_blocks) * static_cast<long long>(fs.f_frsize);
    }
    // The configured figure replaces the host's free bytes alone; disk_free_counts raises the
    // total if that is smaller.
    if (drives.drive[drive].free_bytes >= 0) free_bytes = drives.drive[drive].free_bytes;
    *out = disk_free_counts(free_bytes, total_bytes);
    return 0;
}

void dos_swap_diskettes() {
    dos_ready();
    for (Drive& d : drives.drive) {
        if (!d.mounted || d.diskettes.size() < 2) continue;
        d.inserted = (d.inserted + 1) % static_cast<int>(d.diskettes.size());
        d.cwd.clear();
    }
}

} // namespace pc

namespace pc {

// The character after the root must be a slash or the end: /home/u holds /home/u/a but not
// /home/user.
static bool root_holds(const std::string& root, const std::string& path) {
    if (root == "/") return !path.empty() && path[0] == '/';
    return path.compare(0, root.size(), root) == 0 &&
           (path.size() == root.size() || path[root.size()] == '/');
}

bool drive_of_host_path(const std::string& path, int* drive, std::vector<std::string>* dirs) {
    int best = -1;
    for (int d = 0; d < DOS_DRIVES; ++d)
        if (drives.drive[d].mounted && root_holds(drive_root(d), path) &&
            (best < 0 || drive_root(d).size() > drive_root(best).size()))
            best = d;
    if (best < 0) return false;
    *drive = best;
    dirs->clear();
    std::string part;
    // The end of the path counts as a slash, so the last name is stored too. With the root
    // /home/u, the path /home/u//src/./a gives src and a.
    for (size_t i = drive_root(best) == "/" ? 0 : drive_root(best).size(); i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            if (!part.empty() && part != ".") dirs->push_back(part);
            part.clear();
        } else {
            part += path[i];
        }
    }
    return true;
}

} // namespace pc
