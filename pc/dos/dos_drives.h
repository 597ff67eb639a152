// Public header of the virtual PC: programs include it (the list is in README).
// The drives of the virtual PC: host directories mounted as drive letters
// (for A: and B: a list of diskettes, one of them inserted), the current
// drive, a current directory per drive, and free space.
#pragma once

#include <cstdint>
#include <string>

namespace pc {

constexpr int DOS_DRIVES = 26;


// Whether a drive (0 is A:) is mounted.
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
