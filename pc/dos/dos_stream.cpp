// Streams over DOS handles: one buffer each, filled with one handle read and
// emptied with one handle write; blocks of a buffer or more in binary mode
// go straight to the handle.
#include "pc/dos/dos_stream.h"

#include <algorithm>
#include <cstring>

#include "pc/base/exit.h"
#include "pc/dos/dos_errors.h"
#include "pc/dos/dos_handles.h"
#include "pc/dos/dos_stream_state.h"

namespace pc {

constexpr int MAX_STREAMS = 32;

// A null slot is free. The slots point both to heap streams and to the two standard records held
// here, which must never be deleted.
struct StreamTable {
    DosStream* open[MAX_STREAMS];
    DosStream standard_output, standard_error;
    bool step_registered; // the flush at the end
};

static StreamTable streams;

static void flush_at_exit() {
    dos_flush_all_streams();
}

// The exit flush is registered with the first stream. The flag is part of the table, so the first
// stream after dos_streams_reset registers it again.
static bool add_stream(DosStream* s) {
    if (!streams.step_registered) {
        streams.step_registered = true;
        pc_at_exit_machine(flush_at_exit);
    }
    for (DosStream*& slot : streams.open)
        if (!slot) {
            slot = s;
            return true;
        }
    return false;
}

static void remove_stream(DosStream* s) {
    for (DosStream*& slot : streams.open)
        if (slot == s) slot = nullptr;
}

// Takes over the handle: when the table is full, the handle is closed along with the stream.
// dos_fail comes after dos_close so that the error left behind is the full table. pushed starts at
// -1 because 0 is a valid byte to give back.
DosStream* stream_on_handle(int handle, bool text, bool can_read, bool can_write) {
    DosStream* s = new DosStream{};
    s->handle = handle;
    s->text = text;
    s->can_read = can_read;
    s->can_write = can_write;
    s->pushed = -1;
    if (add_stream(s)) return s;
    delete s;
    dos_close(handle);
    dos_fail(DOS_TOO_MANY_OPEN);
    return nullptr;
}

static DosStream* standard_stream(DosStream& s, int handle, bool unbuffered) {
    // The flag also tells whether the record has been set up, so a standard stream takes its slot
    // at first use, and again after a reset has cleared it.
    if (!s.standard) {
        s.handle = handle;
        s.text = s.can_write = s.standard = true;
        s.unbuffered = unbuffered;
        s.pushed = -1;
        add_stream(&s);
    }
    return &s;
}

DosStream* dos_stdout() {
    return standard_stream(streams.standard_output, 1, false);
}

DosStream* dos_stderr() {
    return standard_stream(streams.standard_error, 2, true);
}

void dos_streams_reset() {
    dos_close_all_streams();
    dos_flush_all_streams();
    // This overwrites the standard records with their buffers, so their pending bytes must have
    // been flushed before.
    streams = StreamTable{};
}

int stream_flush(DosStream* s) {
    if (s->state == STREAM_READING) stream_drop_read(s);
    if (s->state != STREAM_WRITING) return 0;
    int result = 0;
    // Appended data must land at the end even if the handle was moved since the last write.
    if (s->append) dos_seek(s->handle, 0, 2);
    // A short write is continued: with 4096 pending and 1000 taken, the next call offers 3096 from
    // offset 1000. After a failure the rest is dropped below, so a later flush does not send it
    // again.
    for (size_t done = 0; done < s->len;) {
        long put = dos_write(s->handle, s->buffer + done, s->len - done);
        if (put <= 0) {
            s->error = true;
            result = -1;
            break;
        }
        done += static_cast<size_t>(put);
    }
    s->len = s->pos = 0;
    s->state = STREAM_IDLE;
    return result;
}

void stream_drop_read(DosStream* s) {
    if (s->state != STREAM_READING) return;
    // The handle stands after everything that was buffered, while the program has only got as far
    // as pos. With len 4096, pos 100 and a character given back, the handle moves back 3997 bytes.
    long long unread = static_cast<long long>(s->len - s->pos) + (s->pushed >= 0 ? 1 : 0);
    if (unread > 0) dos_seek(s->handle, -unread, 1);
    s->len = s->pos = 0;
    s->pushed = -1;
    s->state = STREAM_IDLE;
}

static bool fill(DosStream* s) {
    // Reading and writing share one buffer, so pending output must leave before the read
    // overwrites it.
    if (s->state == STREAM_WRITING && stream_flush(s) != 0) return false;
    long got = dos_read(s->handle, s->buffer, STREAM_BUFFER);
    s->state = STREAM_READING;
    s->pos = 0;
    s->len = got > 0 ? static_cast<size_t>(got) : 0;
    if (got < 0) s->error = true;
    if (got == 0) s->eof = true;
    return got > 0;
}

static bool may_read(DosStream* s) {
    if (s && s->can_read) return true;
    if (s) s->error = true;
    dos_fail(DOS_ACCESS_DENIED);
    return false;
}

int dos_getc(DosStream* s) {
    if (!may_read(s)) return -1;
    if (s->pushed >= 0) {
        int c = s->pushed;
        s->pushed = -1;
        return c;
    }
    for (;;) {
        // Once eof is set no new read is tried, even if the file has grown, until dos_clearerr,
        // dos_ungetc or a successful dos_fseek clears it.
        if (s->state != STREAM_READING || s->pos >= s->len)
            if (s->eof || !fill(s)) return -1;
        int c = s->buffer[s->pos++];
        if (!s->text) return c;
        // Every carriage return is dropped, not just one before a line feed: "a\rb" reads as "ab".
        if (c == '\r') continue;
        if (c == 0x1A) { // Ctrl-Z ends a text file; it stays unread
            // Stepping back makes the next call meet the same Ctrl-Z, so the end holds even after
            // dos_clearerr.
            s->pos--;
            s->eof = true;
            return -1;
        }
        return c;
    }
}

static bool total_bytes(size_t size, size_t count, size_t* total) {
    return !__builtin_mul_overflow(size, count, total);
}

// Binary reads take what the buffer holds, then whole blocks straight from
// the handle.
static size_t read_binary(DosStream* s, unsigned char* out, size_t total) {
    // A character given back comes first, then the buffer. With 1000 bytes buffered, a request for
    // 5000 leaves 4000, below the buffer size, so it goes through fill; a request for 10000 leaves
    // 9000, which are read straight into the caller's memory.
    size_t got = 0;
    if (s->pushed >= 0 && total > 0) {
        out[got++] = static_cast<unsigned char>(s->pushed);
        s->pushed = -1;
    }
    while (got < total) {
        if (s->state == STREAM_READING && s->pos < s->len) {
            size_t n = std::min(s->len - s->pos, total - got);
            std::memcpy(out + got, s->buffer + s->pos, n);
            s->pos += n;
            got += n;
            continue;
        }
        if (s->eof) break;
        if (total - got < STREAM_BUFFER) {
            if (!fill(s)) break;
            continue;
        }
        if (s->state == STREAM_WRITING && stream_flush(s) != 0) break;
        // Reading with an empty buffer records that nothing is unread, so a later flush, seek or
        // tell makes no correction for bytes that bypassed the buffer.
        s->state = STREAM_READING;
        s->pos = s->len = 0;
        long n = dos_read(s->handle, out + got, total - got);
        if (n <= 0) {
            (n < 0 ? s->error : s->eof) = true;
            break;
        }
        got += static_cast<size_t>(n);
    }
    return got;
}

size_t dos_fread(void* buffer, size_t size, size_t count, DosStream* s) {
    size_t total;
    if (!may_read(s) || !total_bytes(size, count, &total) || total == 0) return 0;
    unsigned char* out = static_cast<unsigned char*>(buffer);
    size_t got = 0;
    if (!s->text) {
        got = read_binary(s, out, total);
    } else {
        for (int c; got < total && (c = dos_getc(s)) >= 0;)
            out[got++] = static_cast<unsigned char>(c);
    }
    // Only whole items count: 10 bytes at size 4 give 2, though all 10 were consumed. A total
    // above 0 has already ruled out a zero size.
    return got / size;
}

// There is room for one character, so a second is refused until the first is read. Clearing eof
// lets reading go on after it.
int dos_ungetc(int c, DosStream* s) {
    if (!s || c < 0 || s->pushed >= 0) return -1;
    s->pushed = c & 0xFF;
    s->eof = false;
    return s->pushed;
}

char* dos_fgets(char* buffer, int size, DosStream* s) {
    if (!buffer || size <= 0 || !may_read(s)) return nullptr;
    int n = 0;
    while (n < size - 1) {
        int c = dos_getc(s);
        if (c < 0) break;
        buffer[n++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    buffer[n] = '\0';
    // A size of 1 returns an empty string without reading. Null means that the end or an error
    // came before any character; the buffer is then still terminated.
    return n == 0 && size > 1 ? nullptr : buffer;
}

int dos_feof(DosStream* s) {
    return s && s->eof;
}
int dos_ferror(DosStream* s) {
    return s && s->error;
}
void dos_clearerr(DosStream* s) {
    if (s) s->eof = s->error = false;
}
int dos_fileno(DosStream* s) {
    return s ? s->handle : -1;
}

int dos_fflush(DosStream* s) {
    if (s) return stream_flush(s);
    int result = 0;
    // A stream that fails does not keep the others from being flushed; it only turns the result
    // into -1.
    for (DosStream* each : streams.open)
        if (each && stream_flush(each) != 0) result = -1;
    return result;
}

void dos_flush_all_streams() {
    dos_fflush(nullptr);
}

void dos_flush_handle_streams(int handle) {
    for (DosStream* each : streams.open)
        if (each && each->handle == handle) stream_flush(each);
}

int dos_fseek(DosStream* s, long offset, int whence) {
    if (!s) return -1;
    if (s->state == STREAM_WRITING && stream_flush(s) != 0) return -1;
    // A relative move counts from what the program has read, not from the handle, which is further
    // on. With 50 bytes unread, a move of +10 becomes -40.
    if (whence == 1 && s->state == STREAM_READING)
        offset -= static_cast<long>(s->len - s->pos) + (s->pushed >= 0 ? 1 : 0);
    s->state = STREAM_IDLE;
    s->pos = s->len = 0;
    s->pushed = -1;
    if (dos_seek(s->handle, offset, whence) < 0) return -1;
    s->eof = false;
    return 0;
}

// Corrects the handle's position by what the buffer holds: 4096 bytes read with pos at 100 gives
// 100, or 99 with a character given back. Text streams count raw file bytes, carriage returns
// included.
long dos_ftell(DosStream* s) {
    if (!s) return -1;
    long long at = dos_seek(s->handle, 0, 1);
    if (at < 0) return -1;
    if (s->state == STREAM_READING) at -= static_cast<long long>(s->len - s->pos);
    if (s->state == STREAM_WRITING) at += static_cast<long long>(s->len);
    if (s->pushed >= 0 && at > 0) at--;
    return static_cast<long>(at);
}

void dos_close_all_streams() {
    // dos_fclose empties the slot during this loop, which is fine as the array itself never moves.
    for (DosStream* each : streams.open)
        if (each && !each->standard) dos_fclose(each);
}

int dos_fclose(DosStream* s) {
    if (!s) return -1;
    // A failed flush does not stop the close: the handle is closed and the record freed all the
    // same, so the pointer is dead after either result. Standard streams are only flushed.
    int result = stream_flush(s);
    if (s->standard) return result;
    if (dos_close(s->handle) < 0) result = -1;
    remove_stream(s);
    delete s;
    return result;
}

} // namespace pc
