/*
 * Carries out the DOS handle routines on host file descriptors with two arrays: file maps a handle
 * to a slot of open, and users in the slot counts the handles that share it. Opening and creating
 * parse the name, then go through attach_host or attach_device to attach, which picks the handle
 * and the slot. Reads, writes and seeks find the slot with handle_file and act by its kind. When
 * the last handle leaves a slot, dos_close and dos_force_dup release it. Services call dos_enter
 * or dos_ready before they touch the table.
 */
#include "pc/dos/dos_handle_table.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "pc/dos/con_device.h"
#include "pc/dos/dos_drive_table.h"
#include "pc/dos/dos_errors.h"
#include "pc/dos/dos_faults.h"
#include "pc/dos/dos_names.h"

namespace pc {

// Starts as zeros, so every entry of file would name slot 0; dos_handles_reset has to run before a
// lookup means anything.
HandleTable handles;

// The most one host call moves; larger counts are cut to it.
constexpr size_t MAX_TRANSFER = 0x7FFFF000;
// The highest position an unsigned 32-bit number holds, 4 GB less one byte.
constexpr long long MAX_POSITION = 0xFFFFFFFFLL;

// Frees a slot once no handle refers to it. A date set by the program goes on just before the
// close, because writes made after it was set have moved the host's time since. The blank OpenFile
// has users 0, which marks the slot free.
static void release(OpenFile& f) {
    if (f.fd >= 0 && f.stamp_set) {
        // The first entry is the access time, which stays as it is; only the modification time is
        // set.
        struct timespec times[2] = {{0, UTIME_OMIT}, f.set_time};
        futimens(f.fd, times);
    }
    if (f.own_fd && f.fd >= 0) ::close(f.fd);
    f = OpenFile{};
}

// Builds the slot for host descriptor 0, 1 or 2. own_fd stays false, so release leaves the
// descriptor open and a later reset can examine it again.
static OpenFile standard_file(int fd) {
    OpenFile f = {};
    f.users = 1;
    f.fd = fd;
    int flags = fcntl(fd, F_GETFL);
    struct stat info;
    if (con_on_terminal(fd)) {
        f.kind = FILE_CON;
        f.can_read = f.can_write = true;
    } else if (flags >= 0 && fstat(fd, &info) == 0) {
        f.kind = FILE_HOST;
        // The access mode is a value, not a set of bits: O_RDONLY is 0, so each right is found by
        // excluding the opposite mode.
        f.can_read = (flags & O_ACCMODE) != O_WRONLY;
        f.can_write = (flags & O_ACCMODE) != O_RDONLY;
        f.char_device = S_ISCHR(info.st_mode);
    } else {
        f.kind = FILE_NUL; // a host standard file that is closed reads as the null device
        f.fd = -1;
        f.can_read = f.can_write = true;
    }
    return f;
}

void dos_handles_reset() {
    // Files still open are released before the index is wiped; afterwards nothing would lead to
    // their descriptors. Slots 0 to 4 are then filled directly, with handle and slot numbers
    // equal.
    for (OpenFile& f : handles.open)
        if (f.users > 0) release(f);
    for (int& index : handles.file) index = -1;
    for (int h = 0; h < 5; ++h) {
        if (h < 3) {
            handles.open[h] = standard_file(h);
        } else {
            handles.open[h] = OpenFile{};
            handles.open[h].users = 1;
            handles.open[h].kind = FILE_NUL;
            handles.open[h].fd = -1;
            handles.open[h].can_read = handles.open[h].can_write = true;
        }
        handles.file[h] = h;
    }
}

OpenFile* handle_file(int handle) {
    // The range is tested first, since handle is used as an index right after.
    if (handle < 0 || handle >= DOS_HANDLES || handles.file[handle] < 0) return nullptr;
    return &handles.open[handles.file[handle]];
}

static int free_handle() {
    for (int h = 0; h < DOS_HANDLES; ++h)
        if (handles.file[h] < 0) return h;
    return -1;
}

// Gives the lowest free handle to a new open file.
static int attach(const OpenFile& file) {
    // Handle and slot are separate searches and may differ: after handle 5 is duplicated as 6,
    // both use slot 5, and the next file gets handle 7 with slot 6.
    int h = free_handle();
    if (h < 0) return dos_fail(DOS_TOO_MANY_OPEN);
    for (int i = 0; i < DOS_HANDLES; ++i) {
        if (handles.open[i].users > 0) continue;
        handles.open[i] = file;
        handles.open[i].users = 1;
        handles.file[h] = i;
        return h;
    }
    return dos_fail(DOS_TOO_MANY_OPEN);
}

static int attach_device(NameKind kind) {
    OpenFile f = {};
    f.kind = kind == NAME_NUL ? FILE_NUL : FILE_CON;
    f.fd = -1;
    f.can_read = f.can_write = true;
    return attach(f);
}

// Opens a host file; never waits on a pipe without a writer.
static int attach_host(const std::string& path, int flags, mode_t mode, bool writing) {
    // Asked before the host open, because O_CREAT or O_TRUNC would otherwise create or empty a
    // file that no handle can be given for.
    if (free_handle() < 0) return dos_fail(DOS_TOO_MANY_OPEN);
    int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, mode);
    if (fd < 0) return dos_fail(dos_error_of_errno(errno));
    // Non-blocking mode is wanted for the open alone; with it left on, a read from an empty pipe
    // would fail instead of waiting.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    struct stat info;
    if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        return dos_fail(DOS_ACCESS_DENIED);
    }
    OpenFile f = {};
    f.kind = FILE_HOST;
    f.fd = fd;
    f.own_fd = true;
    f.can_read = (flags & O_ACCMODE) != O_WRONLY;
    // Taken from the caller, while can_read comes from the flags: dos_create opens with O_RDWR and
    // so may do both.
    f.can_write = writing;
    f.char_device = S_ISCHR(info.st_mode);
    int h = attach(f);
    if (h < 0) ::close(fd);
    return h;
}

// The read-only attribute of DOS is the owner's write permission.
static bool read_only(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && !(info.st_mode & S_IWUSR);
}

int dos_open(const char* name, int access) {
    dos_enter();
    // The low three bits select the mode: access 42h gives 2, read and write, and the sharing bits
    // drop out.
    int mode = access & 7;
    if (dos_fault(0x3D, access & 0xFF)) return dos_fail(DOS_ACCESS_DENIED);
    if (mode > 2) return dos_fail(DOS_BAD_ACCESS_CODE);
    DosName n;
    if (int code = dos_parse_name(name, &n)) return dos_fail(code);
    if (n.kind != NAME_FILE) return attach_device(n.kind);
    if (!n.exists || n.blocked) return dos_fail(DOS_FILE_NOT_FOUND);
    // The attribute is checked here and not left to the host, which lets a privileged user write
    // to a file without write permission.
    if (n.is_dir || (mode != 0 && read_only(n.host))) return dos_fail(DOS_ACCESS_DENIED);
    static constexpr int FLAGS[] = {O_RDONLY, O_WRONLY, O_RDWR};
    return attach_host(n.host, FLAGS[mode], 0, mode != 0);
}

static int create(const char* name, int attributes, bool exclusive) {
    dos_enter();
    if (dos_fault(exclusive ? 0x5B : 0x3C)) return dos_fail(DOS_ACCESS_DENIED);
    DosName n;
    // A last part that cannot be a name gives 2 from the parser; for a file about to be created it
    // is reported as 3, path not found.
    if (int code = dos_parse_name(name, &n)) return dos_fail(code == 2 ? 3 : code);
    if (n.kind != NAME_FILE) return exclusive ? dos_fail(DOS_FILE_EXISTS) : attach_device(n.kind);
    if (exclusive && n.exists) return dos_fail(DOS_FILE_EXISTS);
    // A blocked link counts as existing but must not be written through, so it is refused like a
    // directory or a read-only file.
    if (n.blocked || n.is_dir || (n.exists && read_only(n.host)))
        return dos_fail(DOS_ACCESS_DENIED);
    // Attribute bit 0 is read-only. The mode governs later opens only: the descriptor that creates
    // the file can still write to it.
    mode_t mode = (attributes & 1) ? 0444 : 0666;
    int flags = O_RDWR | O_CREAT | (exclusive ? O_EXCL : O_TRUNC);
    return attach_host(n.host, flags, mode, true);
}

int dos_create(const char* name, int attributes) {
    return create(name, attributes, false);
}
int dos_create_new(const char* name, int attributes) {
    return create(name, attributes, true);
}

int dos_close(int handle) {
    dos_enter();
    if (dos_fault(0x3E)) return dos_fail(DOS_BAD_HANDLE);
    OpenFile* f = handle_file(handle);
    if (!f) return dos_fail(DOS_BAD_HANDLE);
    // The handle is closed even when others share the file: with handles 5 and 6 on one slot,
    // closing 5 takes users from 2 to 1 and 6 goes on working.
    handles.file[handle] = -1;
    if (--f->users == 0) release(*f);
    return 0;
}

long dos_read(int handle, void* buffer, size_t count) {
    dos_enter();
    if (dos_fault(0x3F)) return dos_fail(DOS_ACCESS_DENIED);
    OpenFile* f = handle_file(handle);
    if (!f) return dos_fail(DOS_BAD_HANDLE);
    if (!f->can_read) return dos_fail(DOS_ACCESS_DENIED);
    // Keeps the result within a positive signed 32-bit number, so a count never looks like a
    // -code.
    if (count > MAX_TRANSFER) count = MAX_TRANSFER;
    if (count == 0 || f->kind == FILE_NUL) return 0;
    if (f->kind == FILE_CON) return static_cast<long>(con_read(static_cast<char*>(buffer), count));
    ssize_t got;
    // A signal that interrupts the call before data moves is no error to DOS, so the call is
    // repeated. Fewer bytes than asked are returned as they are.
    do got = ::read(f->fd, buffer, count);
    while (got < 0 && errno == EINTR);
    return got < 0 ? dos_fail(dos_error_of_errno(errno)) : static_cast<long>(got);
}

long dos_write(int handle, const void* buffer, size_t count) {
    dos_enter();
    if (dos_fault(0x40)) return 0; // as a full disk
    OpenFile* f = handle_file(handle);
    if (!f) return dos_fail(DOS_BAD_HANDLE);
    if (!f->can_write) return dos_fail(DOS_ACCESS_DENIED);
    if (count > MAX_TRANSFER) count = MAX_TRANSFER;
    if (count == 0) return 0;
    if (f->kind == FILE_NUL) return static_cast<long>(count);
    if (f->kind == FILE_CON)
        return static_cast<long>(con_write(static_cast<const char*>(buffer), count));
    ssize_t put;
    do put = ::write(f->fd, buffer, count);
    while (put < 0 && errno == EINTR);
    // A full disk is no error code in DOS: the caller sees fewer bytes written than it asked for,
    // here 0.
    if (put < 0 && (errno == ENOSPC || errno == EFBIG)) return 0;
    return put < 0 ? dos_fail(dos_error_of_errno(errno)) : static_cast<long>(put);
}

long long dos_seek(int handle, long long offset, int origin) {
    dos_enter();
    if (dos_fault(0x42, origin & 0xFF)) return dos_fail(DOS_BAD_FUNCTION);
    OpenFile* f = handle_file(handle);
    if (!f) return dos_fail(DOS_BAD_HANDLE);
    if (origin < 0 || origin > 2) return dos_fail(DOS_BAD_FUNCTION);
    // Devices have no position, so every valid seek on them gives 0; pipes get the same answer
    // below through ESPIPE.
    if (f->kind != FILE_HOST) return 0;
    long long base = 0;
    struct stat info;
    // The base is read from the host and the target computed here, so the limits can be checked
    // before the position moves. In a 1000-byte file, origin 2 with offset -10 gives 1000 - 10 =
    // 990.
    if (origin == 1) base = lseek(f->fd, 0, SEEK_CUR);
    if (origin == 2) base = fstat(f->fd, &info) == 0 ? info.st_size : -1;
    if (base < 0) return errno == ESPIPE ? 0 : dos_fail(dos_error_of_errno(errno));
    // The offset is bounded before it is added, so the sum cannot overflow. Base 100 with offset
    // -101 gives -1 and fails, and the position stays where it was. A target past the end of the
    // file is allowed.
    if (offset < -MAX_POSITION || offset > MAX_POSITION || base + offset < 0 ||
        base + offset > MAX_POSITION)
        return dos_fail(DOS_BAD_DATA);
    long long at = lseek(f->fd, base + offset, SEEK_SET);
    if (at < 0) return errno == ESPIPE ? 0 : dos_fail(dos_error_of_errno(errno));
    return at;
}

long long dos_file_size(int handle) {
    dos_enter();
    if (dos_fault(0x42)) return dos_fail(DOS_BAD_FUNCTION);
    OpenFile* f = handle_file(handle);
    if (!f) return dos_fail(DOS_BAD_HANDLE);
    struct stat info;
    // Uses fstat instead of seeking to the end, so the position shared by duplicated handles does
    // not move.
    if (f->kind != FILE_HOST || fstat(f->fd, &info) != 0 || !S_ISREG(info.st_mode)) return 0;
    return info.st_size;
}

int dos_dup(int handle) {
    dos_enter();
    if (dos_fault(0x45)) return dos_fail(DOS_TOO_MANY_OPEN);
    if (!handle_file(handle)) return dos_fail(DOS_BAD_HANDLE);
    int h = free_handle();
    if (h < 0) return dos_fail(DOS_TOO_MANY_OPEN);
    // Copies the slot index and not the descriptor, which is why both handles share one position
    // and one set date.
    handles.file[h] = handles.file[handle];
    handles.open[handles.file[h]].users++;
    return h;
}

int dos_force_dup(int handle, int to) {
    dos_enter();
    if (dos_fault(0x46)) return dos_fail(DOS_BAD_HANDLE);
    OpenFile* f = handle_file(handle);
    if (!f || to < 0 || to >= DOS_HANDLES) return dos_fail(DOS_BAD_HANDLE);
    // Must come before the release below: with handle equal to to and one user, the count would
    // fall to 0 and the file would be closed under the handle being duplicated.
    if (handles.file[to] == handles.file[handle]) return 0;
    if (OpenFile* old = handle_file(to))
        if (--old->users == 0) release(*old);
    handles.file[to] = handles.file[handle];
    f->users++;
    return 0;
}

// These two are asked before a stream's first write reaches a DOS service,
// so they set up the handles first, as every service does.
bool handle_on_host_standard_file(int handle) {
    dos_ready();
    OpenFile* f = handle_file(handle);
    // The host's standard files are the host files whose descriptor is not ours.
    return f && f->kind == FILE_HOST && !f->own_fd;
}

bool dos_handle_is_device(int handle) {
    dos_ready();
    OpenFile* f = handle_file(handle);
    return f && (f->kind != FILE_HOST || f->char_device);
}

} // namespace pc
