#include "ksetup/copy_files.h"

#include "ksetup/dialogue.h"
#include "ksetup/dos_path.h"
#include "pc/dos/dos_drives.h"
#include "pc/dos/dos_files.h"
#include "pc/dos/dos_handles.h"

// The one copy buffer: each block is one read and one write.
static unsigned char copy_buffer[COPY_BLOCK];

long long free_space_of(int drive) {
    pc::DiskFree counts;
    if (pc::dos_free_space(drive, &counts) != 0) return 0;
    return static_cast<long long>(counts.free_clusters) * counts.sectors_per_cluster *
           counts.bytes_per_sector;
}

static void insufficient_space(long long needed, bool for_part) {
    start_screen("Insufficient Space\r\n\r\n");
    put_text(" You do not have enough space on your hard disk to\r\n");
    put_text(" install Kelvara\r\n\r\n");
    if (for_part)
        put_format(" You need to clear off at least %lld more bytes of space \r\n to install "
                   "this part\r\n",
                   needed);
    else
        put_format(" You need to clear off at least %lld more bytes of space\r\n", needed);
    pause_or_quit();
    quit_incomplete();
}

// Closes the files of a failed copy, deletes the partial output and ends
// on the fatal screen with the reason.
[[noreturn]] static void copy_failed(int input, int output, const std::string& output_path,
                                     const char* reason) {
    if (input >= 0) pc::dos_close(input);
    pc::dos_close(output);
    pc::dos_delete(output_path.c_str());
    fatal_screen(reason);
}

// Copies size bytes from input to output in blocks; false with the reason
// of the first read or write that fails or comes back short.
static bool copy_blocks(int input, int output, long long size, const char* read_reason,
                        const char** reason) {
    for (long long left = size; left > 0;) {
        const size_t block = static_cast<size_t>(left < COPY_BLOCK ? left : COPY_BLOCK);
        const long got = pc::dos_read(input, copy_buffer, block);
        if (got < 0 || static_cast<size_t>(got) != block) {
            *reason = read_reason;
            return false;
        }
        const long put = pc::dos_write(output, copy_buffer, block);
        if (put < 0 || static_cast<size_t>(put) != block) {
            *reason = "problem writing output file";
            return false;
        }
        left -= static_cast<long long>(block);
    }
    return true;
}

void copy_part(const std::string& source, const std::string& destination) {
    const int input = pc::dos_open(source.c_str(), 0);
    if (input < 0) fatal_screen("problem opening source file");
    const long long size = pc::dos_file_size(input);
    if (size < 0) {
        pc::dos_close(input);
        fatal_screen("problem reading source file");
    }
    const long long needed = size + SPACE_MARGIN;
    if (needed > free_space_of(dos_path_drive(destination))) {
        pc::dos_close(input);
        insufficient_space(needed, true);
    }
    // A destination that is the source itself (a main directory at the
    // diskette's root) would be emptied by its creation: the diskette's
    // file must stay as it is.
    const bool onto_itself = dos_full_name(source) == dos_full_name(destination);
    const int output = onto_itself ? -1 : pc::dos_create(destination.c_str(), 0);
    if (output < 0) {
        pc::dos_close(input);
        fatal_screen("problem creating output file");
    }
    const char* reason = nullptr;
    if (!copy_blocks(input, output, size, "problem reading source file", &reason))
        copy_failed(input, output, destination, reason);
    pc::dos_close(input);
    if (pc::dos_close(output) != 0)
        copy_failed(-1, output, destination, "problem writing output file");
}

// Opens one half for the join and takes its size; the fatal screen with the
// half's own reason when either fails.
static int open_half(const std::string& path, const char* reason, long long* size, int other) {
    const int handle = pc::dos_open(path.c_str(), 0);
    if (handle >= 0) *size = pc::dos_file_size(handle);
    if (handle >= 0 && *size >= 0) return handle;
    if (handle >= 0) pc::dos_close(handle);
    if (other >= 0) pc::dos_close(other);
    fatal_screen(reason);
}

void join_parts(const std::string& prefix, const std::string& first, const std::string& second,
                const std::string& output) {
    long long size0 = 0, size1 = 0;
    const int in0 = open_half(prefix + first, "problem opening input file 0", &size0, -1);
    const int in1 = open_half(prefix + second, "problem opening input file 1", &size1, in0);
    const long long needed = size0 + size1 + SPACE_MARGIN;
    if (needed > free_space_of(dos_path_drive(prefix + second))) {
        pc::dos_close(in0);
        pc::dos_close(in1);
        insufficient_space(needed, false);
    }
    const std::string out_path = prefix + output;
    const int out = pc::dos_create(out_path.c_str(), 0);
    if (out < 0) {
        pc::dos_close(in0);
        pc::dos_close(in1);
        fatal_screen("problem creating output file");
    }
    const char* reason = nullptr;
    if (!copy_blocks(in0, out, size0, "problem reading input file 0", &reason)) {
        pc::dos_close(in1);
        copy_failed(in0, out, out_path, reason);
    }
    if (!copy_blocks(in1, out, size1, "problem reading input file 1", &reason)) {
        pc::dos_close(in0);
        copy_failed(in1, out, out_path, reason);
    }
    pc::dos_close(in0);
    pc::dos_close(in1);
    if (pc::dos_close(out) != 0) copy_failed(-1, out, out_path, "problem writing output file");
    // A half left behind is replaced by the next run: not worth ending for.
    pc::dos_delete((prefix + first).c_str());
    pc::dos_delete((prefix + second).c_str());
}
