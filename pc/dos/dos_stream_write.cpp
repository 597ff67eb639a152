// Writing to DOS streams: text mode stores a line feed as carriage return
// plus line feed (a carriage return already there is kept), binary blocks of
// a buffer or more go straight to the handle, and streams on devices (CON,
// NUL, a host terminal) and standard error are written out at every call.
// Standard output and error written to the host's own files or pipes keep
// the host's line ends: a line feed stays a line feed there.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "pc/dos/dos_errors.h"
#include "pc/dos/dos_handle_table.h"
#include "pc/dos/dos_handles.h"
#include "pc/dos/dos_stream.h"
#include "pc/dos/dos_stream_state.h"

namespace pc {

static bool start_writing(DosStream* s) {
    if (!s || !s->can_write) {
        if (s) s->error = true;
        dos_fail(DOS_ACCESS_DENIED);
        return false;
    }
    if (s->state == STREAM_READING) stream_drop_read(s);
    s->state = STREAM_WRITING;
    return true;
}

static bool put_byte(DosStream* s, unsigned char c) {
    if (s->len == STREAM_BUFFER && stream_flush(s) != 0) return false;
    s->state = STREAM_WRITING;
    s->buffer[s->len++] = c;
    return true;
}

// Binary blocks of a buffer or more: the buffer first, then one handle write.
static size_t write_block(DosStream* s, const unsigned char* in, size_t total) {
    if (stream_flush(s) != 0) return 0;
    if (s->append) dos_seek(s->handle, 0, 2);
    long put = dos_write(s->handle, in, total);
    if (put < 0 || static_cast<size_t>(put) < total) s->error = true;
    return put > 0 ? static_cast<size_t>(put) : 0;
}

// Ends a write call: unbuffered streams are written out at once.
static bool end_writing(DosStream* s) {
    if (s->unbuffered || dos_handle_is_device(s->handle)) return stream_flush(s) == 0;
    return true;
}

// A line feed is written as CR LF on text streams, but not by a standard
// stream whose handle is a host file or pipe: there the host's convention
// holds. Asked at each write, as the program may redirect the handle.
static bool line_feed_as_cr_lf(const DosStream* s) {
    return s->text && !(s->standard && handle_on_host_standard_file(s->handle));
}

static size_t write_bytes(DosStream* s, const unsigned char* in, size_t total) {
    if (!start_writing(s)) return 0;
    size_t put = 0;
    if (!s->text && total >= STREAM_BUFFER) {
        put = write_block(s, in, total);
    } else {
        bool cr_lf = line_feed_as_cr_lf(s);
        for (; put < total; ++put) {
            if (cr_lf && in[put] == '\n' && !put_byte(s, '\r')) break;
            if (!put_byte(s, in[put])) break;
        }
    }
    if (!end_writing(s) && put == total) put = 0;
    return put;
}

size_t dos_fwrite(const void* buffer, size_t size, size_t count, DosStream* s) {
    size_t total;
    if (__builtin_mul_overflow(size, count, &total) || total == 0) return 0;
    return write_bytes(s, static_cast<const unsigned char*>(buffer), total) / size;
}

int dos_fputs(const char* text, DosStream* s) {
    if (!text) return -1;
    size_t n = std::strlen(text);
    return write_bytes(s, reinterpret_cast<const unsigned char*>(text), n) == n ? 0 : -1;
}

int dos_fprintf(DosStream* s, const char* format, ...) {
    va_list args;
    va_start(args, format);
    char small[512];
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0) {
        va_end(args);
        return n;
    }
    std::string big;
    const char* text = small;
    if (static_cast<size_t>(n) >= sizeof small) {
        big.assign(static_cast<size_t>(n) + 1, '\0');
        std::vsnprintf(big.data(), big.size(), format, args);
        text = big.data();
    }
    va_end(args);
    size_t len = static_cast<size_t>(n);
    return write_bytes(s, reinterpret_cast<const unsigned char*>(text), len) == len ? n : -1;
}

void dos_perror(const char* text) {
    const char* description = dos_error_text(dos_last_error());
    if (text && *text)
        dos_fprintf(dos_stderr(), "%s: %s\n", text, description);
    else
        dos_fprintf(dos_stderr(), "%s\n", description);
}

} // namespace pc
