// Public header of the virtual PC: programs include it (the list is in README).
// DOS error codes, their short descriptions, and the last error of the
// DOS services (what a program's error report names).
#pragma once

namespace pc {

enum DosError : int {
    DOS_OK = 0,
    DOS_BAD_FUNCTION = 1,
    DOS_FILE_NOT_FOUND = 2,
    DOS_PATH_NOT_FOUND = 3,
    DOS_TOO_MANY_OPEN = 4,
    DOS_ACCESS_DENIED = 5,
    DOS_BAD_HANDLE = 6,
    DOS_NO_MEMORY = 8,
    DOS_BAD_FORMAT = 11,
    DOS_BAD_ACCESS_CODE = 12,
    DOS_BAD_DATA = 13,
    DOS_BAD_DRIVE = 15,
    DOS_OTHER_DRIVE = 17,
    DOS_FILE_EXISTS = 80,
};

// The short description of a code ("file not found"); "unknown error" for a
// code without one.
const char* dos_error_text(int code);

// The DOS code for a host failure. Host errors without a DOS meaning of their
// own (I/O errors, a read-only file system, ...) are "access denied".
int dos_error_of_errno(int host_errno);

// Records code as the last error and returns -code, the failure value of
// the typed DOS routines.
int dos_fail(int code);
int dos_last_error();
void dos_errors_reset(); // no failure yet

} // namespace pc
