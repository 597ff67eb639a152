// The drive table behind the DOS drive routines: the mounted host
// directories, the inserted diskettes, the current directories, and the
// set-up from the settings. Only the DOS services and the machine reach it.
#pragma once

#include <string>
#include <vector>

#include "pc/dos/dos_drives.h"

namespace pc {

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

// The drive whose root holds a host path (the longest root wins) and the
// host names below that root; false when no mounted drive holds it.
bool drive_of_host_path(const std::string& path, int* drive, std::vector<std::string>* dirs);

} // namespace pc
