// The handle table behind the DOS handle routines: which open file each
// handle refers to, and what the virtual PC keeps of each open file. Only the
// DOS services themselves reach it.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "pc/dos/dos_handles.h"

namespace pc {

enum FileKind : int { FILE_HOST, FILE_NUL, FILE_CON };

struct OpenFile {
    int users; // handles that refer to it; 0 when the slot is free
    FileKind kind;
    int fd;             // host descriptor, -1 when there is none
    bool own_fd;        // closed with the last handle (not so the host's standard files)
    bool can_read, can_write;
    bool char_device; // a host terminal or other character device
    bool stamp_set;   // a date and time were set: they hold until close
    struct timespec set_time;
    bool stamp_read; // what the last read of date and time gave
    uint16_t read_date, read_time;
    struct timespec read_host;
};

struct HandleTable {
    int file[DOS_HANDLES]; // index into open, -1 for a closed handle
    OpenFile open[DOS_HANDLES];
};

extern HandleTable handles;

// Closes every handle and sets up 0 to 4 again.
void dos_handles_reset();

// The open file behind a handle, or null for a closed or out-of-range one.
OpenFile* handle_file(int handle);

// True when the handle refers to a standard file the host gave the program
// (a file, a pipe or a terminal that does not show the screen), not to CON
// or to a file opened on a DOS drive.
bool handle_on_host_standard_file(int handle);

} // namespace pc
