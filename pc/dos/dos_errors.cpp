/*
 * Turns host failures into DOS codes and codes into words, and keeps the last failure in one
 * variable. A routine that fails returns dos_fail(code), which stores the positive code and gives
 * back its negative: 2 is kept, -2 returned. Success does not clear the stored code, so
 * dos_last_error may tell of a failure older than the latest call.
 */
#include "pc/dos/dos_errors.h"

#include <cerrno>

namespace pc {

static int last_error = 0;

struct ErrorText {
    int code;
    const char* text;
};

static constexpr ErrorText ERROR_TEXTS[] = {
    {DOS_BAD_FUNCTION, "invalid function"},
    {DOS_FILE_NOT_FOUND, "file not found"},
    {DOS_PATH_NOT_FOUND, "path not found"},
    {DOS_TOO_MANY_OPEN, "too many open files"},
    {DOS_ACCESS_DENIED, "access denied"},
    {DOS_BAD_HANDLE, "invalid handle"},
    {DOS_NO_MEMORY, "not enough memory"},
    {DOS_BAD_FORMAT, "invalid format"},
    {DOS_BAD_ACCESS_CODE, "invalid access code"},
    {DOS_BAD_DATA, "invalid data"},
    {DOS_BAD_DRIVE, "invalid drive"},
    {DOS_OTHER_DRIVE, "not the same drive"},
    {DOS_FILE_EXISTS, "file exists"},
};

const char* dos_error_text(int code) {
    for (const ErrorText& e : ERROR_TEXTS)
        if (e.code == code) return e.text;
    return "unknown error";
}

int dos_error_of_errno(int host_errno) {
    switch (host_errno) {
    case ENOENT: return DOS_FILE_NOT_FOUND;
    // A path part that is no directory, a name too long and a loop of links all count as a path
    // that cannot be followed.
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return DOS_PATH_NOT_FOUND;
    case EMFILE:
    case ENFILE: return DOS_TOO_MANY_OPEN;
    case EBADF: return DOS_BAD_HANDLE;
    case ENOMEM: return DOS_NO_MEMORY;
    case EEXIST: return DOS_FILE_EXISTS;
    case EXDEV: return DOS_OTHER_DRIVE;
    default: return DOS_ACCESS_DENIED;
    }
}

int dos_fail(int code) {
    last_error = code;
    return -code;
}

void dos_errors_reset() {
    last_error = 0;
}

int dos_last_error() {
    return last_error;
}

} // namespace pc
