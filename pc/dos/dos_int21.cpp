/*
 * Translates register calls into the typed DOS routines and their results back into registers.
 * dos_int21 clears carry, then picks by AH: simple functions call their routine in place and pass
 * its result to answer, while those with several result registers or parameter blocks go through a
 * helper. A negative result becomes carry with the code in AX. Nothing is kept here between calls.
 */
#include "pc/dos/dos_int21.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "pc/base/exit.h"
#include "pc/dos/con_device.h"
#include "pc/dos/dos_drives.h"
#include "pc/dos/dos_errors.h"
#include "pc/dos/dos_exec.h"
#include "pc/dos/dos_files.h"
#include "pc/dos/dos_handles.h"
#include "pc/dos/dos_time.h"

namespace pc {

// Counts the closing zero, so the longest directory text that fits has 63 characters.
constexpr size_t CWD_BUFFER = 64;

static const char* name_at(void* p) {
    return static_cast<const char*>(p);
}

// Sets AX and the carry from a typed routine's result (a value or -code).
static void answer(Registers& r, long long result) {
    // For example -2 gives carry with AX 2, and 512 gives no carry with AX 512. Only the low 16
    // bits of a value survive, so seeks build their own answer.
    r.carry = result < 0;
    r.ax = static_cast<uint16_t>(result < 0 ? -result : result);
}

static void directory_service(Registers& r, void* buffer) {
    std::string dir;
    int result = dos_current_directory(lo(r.dx), &dir);
    // Checked before the copy, since the caller's buffer has a fixed size and no length is passed.
    if (result == 0 && dir.size() >= CWD_BUFFER) result = dos_fail(DOS_NO_MEMORY);
    if (result < 0) return answer(r, result);
    if (buffer) std::memcpy(buffer, dir.c_str(), dir.size() + 1);
    answer(r, 0x0100); // AX as DOS leaves it
}

static void free_space_service(Registers& r) {
    DiskFree f;
    // Failure shows as AX FFFFh alone; carry stays clear as dos_int21 left it.
    if (dos_free_space(lo(r.dx), &f) != 0) {
        r.ax = 0xFFFF;
        return;
    }
    r.ax = f.sectors_per_cluster;
    r.bx = f.free_clusters;
    r.cx = f.bytes_per_sector;
    r.dx = f.total_clusters;
}

static void seek_service(Registers& r) {
    // CX holds the high half of a signed offset: CX FFFFh with DX FFF6h gives -10, a move
    // backwards.
    int32_t offset = static_cast<int32_t>((static_cast<uint32_t>(r.cx) << 16) | r.dx);
    long long at = dos_seek(r.bx, offset, lo(r.ax));
    if (at < 0) return answer(r, at);
    r.carry = false;
    // The position goes back in two halves, DX high and AX low: 12345h gives DX 1 and AX 2345h.
    r.ax = static_cast<uint16_t>(at & 0xFFFF);
    r.dx = static_cast<uint16_t>((at >> 16) & 0xFFFF);
}

static void time_service(Registers& r) {
    if (lo(r.ax) == 0) {
        uint16_t date, time;
        int code = dos_get_file_time(r.bx, &date, &time);
        if (code < 0) return answer(r, code);
        r.carry = false;
        r.cx = time;
        r.dx = date;
    } else if (lo(r.ax) == 1) {
        answer(r, dos_set_file_time(r.bx, r.dx, r.cx));
    } else {
        answer(r, dos_fail(DOS_BAD_FUNCTION));
    }
}

static void exec_service(Registers& r, const DosMemory& m) {
    // The block may be null: the child then gets an empty tail, and the program name serves as its
    // own name too.
    const DosExecBlock* block = static_cast<const DosExecBlock*>(m.es_bx);
    if (lo(r.ax) != 0) return answer(r, dos_fail(DOS_BAD_FUNCTION));
    std::string tail;
    if (block && block->command_tail) {
        const uint8_t* t = block->command_tail;
        // The first byte is the length and the text follows: 3 and then " /V" gives those three
        // characters, without the carriage return that may stand after them.
        tail.assign(reinterpret_cast<const char*>(t + 1), t[0]);
    }
    const char* own = block && block->own_name ? block->own_name : name_at(m.ds_dx);
    // On failure the code comes from the last error, not from the value dos_exec returned.
    answer(r, dos_exec(name_at(m.ds_dx), own, tail.c_str()) < 0 ? -dos_last_error() : 0);
}

static void console_service(Registers& r, const DosMemory& m) {
    switch (hi(r.ax)) {
    case 0x02: {
        char c = static_cast<char>(lo(r.dx));
        // Goes through handle 1, so the character follows the standard output when that is
        // redirected or replaced with function 46h.
        dos_write(1, &c, 1);
        set_lo(r.ax, static_cast<uint8_t>(c));
        break;
    }
    case 0x08:
        con_service_start();
        set_lo(r.ax, con_read_key());
        break;
    case 0x0A:
        con_service_start();
        if (m.ds_dx) con_line_input(static_cast<uint8_t*>(m.ds_dx));
        break;
    }
}

void dos_int21(Registers& r, const DosMemory& m) {
    uint8_t function = hi(r.ax);
    // Cleared first because several functions, such as 02h, 0Eh and 19h, never touch carry and
    // would hand back the caller's old flag.
    r.carry = false;
    switch (function) {
    case 0x02:
    case 0x08:
    case 0x0A: console_service(r, m); break;
    case 0x0E: set_lo(r.ax, static_cast<uint8_t>(dos_select_drive(lo(r.dx)))); break;
    case 0x19: set_lo(r.ax, static_cast<uint8_t>(dos_current_drive())); break;
    case 0x36: free_space_service(r); break;
    case 0x39: answer(r, dos_make_directory(name_at(m.ds_dx))); break;
    case 0x3B: answer(r, dos_change_directory(name_at(m.ds_dx))); break;
    case 0x3C: answer(r, dos_create(name_at(m.ds_dx), r.cx)); break;
    case 0x3D: answer(r, dos_open(name_at(m.ds_dx), lo(r.ax))); break;
    case 0x3E: answer(r, dos_close(r.bx)); break;
    // A null buffer is refused only when CX asks for bytes; a count of 0 still reaches dos_read,
    // which checks the handle.
    case 0x3F: answer(r, m.ds_dx || !r.cx ? dos_read(r.bx, m.ds_dx, r.cx) : dos_fail(5)); break;
    case 0x40: answer(r, m.ds_dx || !r.cx ? dos_write(r.bx, m.ds_dx, r.cx) : dos_fail(5)); break;
    case 0x41: answer(r, dos_delete(name_at(m.ds_dx))); break;
    case 0x42: seek_service(r); break;
    case 0x45: answer(r, dos_dup(r.bx)); break;
    case 0x46: answer(r, dos_force_dup(r.bx, r.cx)); break;
    case 0x47: directory_service(r, m.ds_si); break;
    case 0x4B: exec_service(r, m); break;
    case 0x4C: pc_exit(lo(r.ax));
    case 0x4D: r.ax = dos_child_status(); break;
    case 0x56: answer(r, dos_rename_file(name_at(m.ds_dx), name_at(m.es_di))); break;
    case 0x57: time_service(r); break;
    case 0x5B: answer(r, dos_create_new(name_at(m.ds_dx), r.cx)); break;
    default: answer(r, dos_fail(DOS_BAD_FUNCTION)); break;
    }
}

} // namespace pc
