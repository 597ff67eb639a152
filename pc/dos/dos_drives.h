// The drives of the virtual PC: host directories mounted as drive letters
// (for A: and B: a list of diskettes, one of them inserted), the current
// drive, a current directory per drive, and free space.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pc {

constexpr int DOS_DRIVES = 26;

struct Drive {
    bool mounted;
    std::vector<std::string> diskettes; // host directories; one unless A: or B:
    int inserted;                       // index into diskettes
    std::vector<std::string> cwd;       // host names of the directories below the root
    long long free_bytes;               // from DOSPC_FREE_<L>, or -1 for the host's
};

struct DriveTable {
    bool ready;
    Drive drive[DOS_DRIVES];
    int current; // 0 is A:
};

extern DriveTable drives;

// Reads the DOS settings anew (drives, start directory, free space, faults),
// closes every handle and starts the handle table again. A bad setting ends
// the program with status 2.
void dos_setup();
// Not set up: the drives (and the rest of DOS) are set up from the settings
// again at the next DOS call.
void dos_drives_reset();
// Sets up on the first DOS call.
inline void dos_ready() {
    if (!drives.ready) dos_setup();
}
// At the start of every DOS service: ready, and the console brings the
// screen up to date (and takes a pending end of the program).
void dos_enter();

// The host directory at the root of a mounted drive (0 is A:).
const std::string& drive_root(int drive);
bool drive_mounted(int drive);

// DOS 19h: the current drive, 0 for A:.
int dos_current_drive();
// DOS 0Eh: makes a mounted drive current (others are ignored) and returns
// the highest mounted letter's number, at least 5.
int dos_select_drive(int drive);

// DOS 47h: the current directory of a drive (0 the current drive, 1 A:) as
// DOS reports it: upper case, no drive and no leading "\" (empty at the
// root). 0, or -15 for a drive that does not exist.
int dos_current_directory(int drive, std::string* out);

// DOS 36h in 16-bit counts: 512-byte sectors, the smallest cluster of 1 to
// 64 sectors that holds the free bytes in 65535 clusters, the free clusters
// rounded down and capped there.
struct DiskFree {
    uint16_t sectors_per_cluster;
    uint16_t free_clusters;
    uint16_t bytes_per_sector;
    uint16_t total_clusters;
};
// drive 0 is the current drive, 1 A:; 0, or -15 for a drive that does not exist.
int dos_free_space(int drive, DiskFree* out);
// The counts for a number of free and total bytes.
DiskFree disk_free_counts(long long free_bytes, long long total_bytes);

// Inserts the next diskette (wrapping round) in each drive that has
// several; that drive's directory returns to its root. Open files stay
// with the diskette they were opened on.
void dos_swap_diskettes();

} // namespace pc

namespace pc {

// The drive whose root holds a host path (the longest root wins) and the
// host names below that root; false when no mounted drive holds it.
bool drive_of_host_path(const std::string& path, int* drive, std::vector<std::string>* dirs);

} // namespace pc
