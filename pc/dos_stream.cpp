// Streams over host files. Host paths are used as DOS names unchanged.
#include "pc/dos_stream.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace pc {

// Text translation happens here and nowhere below, because each host file is opened in binary. For
// text streams dos_fread pulls bytes through dos_getc, which filters them, while dos_fputs and
// dos_fprintf both end in dos_fwrite, which adds the carriage returns. Failed opens, removals,
// renames and temporary file creations leave a code in one shared variable, read by
// dos_last_error.
struct DosStream {
    FILE* file;
    bool text;
    bool ended;  // Ctrl-Z seen in text mode
};

// Success does not clear this, so it means something only right after a call has reported failure.
// Reads, writes, seeks and closes leave it alone.
static int last_error = 0;

static int dos_code_of(int host_errno) {
    switch (host_errno) {
    case ENOENT: return 2;
    case ENOTDIR: return 3;
    case EMFILE: case ENFILE: return 4;
    case EACCES: case EPERM: case EISDIR: case EEXIST: case EROFS: return 5;
    case ENOMEM: return 8;
    default: return 5;
    }
}

DosStream* dos_fopen(const char* name, const char* mode) {
    std::string m = mode;
    bool text = m.find('b') == std::string::npos;
    std::string host_mode;
    // The mode must match one of these spellings exactly. The host mode carries "b" even for text
    // streams, so the host library passes bytes through and the text flag alone decides on
    // translation.
    if (m == "r" || m == "rb") host_mode = "rb";
    else if (m == "w" || m == "wb") host_mode = "wb";
    else if (m == "rb+" || m == "r+b" || m == "r+") host_mode = "rb+";
    else if (m == "a" || m == "ab") host_mode = "ab";
    else { last_error = 12; return nullptr; }
    FILE* f = std::fopen(name, host_mode.c_str());
    if (!f) { last_error = dos_code_of(errno); return nullptr; }
    return new DosStream{f, text, false};
}

int dos_fclose(DosStream* stream) {
    if (!stream) return -1;
    int r = 0;
    // Standard output and error are only flushed. Their wrappers are static objects in dos_stdout
    // and dos_stderr, so they must not be deleted and stay usable after a close.
    if (stream->file != stdout && stream->file != stderr) r = std::fclose(stream->file);
    else std::fflush(stream->file);
    if (stream->file != stdout && stream->file != stderr) delete stream;
    return r == 0 ? 0 : -1;
}

int dos_getc(DosStream* s) {
    // Ctrl-Z is sticky: the bytes "A", CR, LF, 1Ah, "B" read as "A", LF, then -1 on every later
    // call until a seek.
    if (s->ended) return -1;
    for (;;) {
        int c = std::getc(s->file);
        if (c == EOF) return -1;
        if (s->text) {
            if (c == '\r') continue;
            if (c == 0x1a) { s->ended = true; return -1; }
        }
        return c;
    }
}

size_t dos_fread(void* buffer, size_t size, size_t count, DosStream* s) {
    if (!s->text) return std::fread(buffer, size, count, s->file);
    unsigned char* out = static_cast<unsigned char*>(buffer);
    size_t total = size * count, got = 0;
    while (got < total) {
        int c = dos_getc(s);
        if (c < 0) break;
        out[got++] = static_cast<unsigned char>(c);
    }
    // Counts are taken after translation and only whole items are reported: 10 bytes read with
    // size 4 return 2, though the last 2 bytes are in the buffer too.
    return size ? got / size : 0;
}

size_t dos_fwrite(const void* buffer, size_t size, size_t count, DosStream* s) {
    if (!s->text) return std::fwrite(buffer, size, count, s->file);
    const unsigned char* in = static_cast<const unsigned char*>(buffer);
    size_t total = size * count, put = 0;
    for (; put < total; ++put) {
        if (in[put] == '\n' && std::putc('\r', s->file) == EOF) break;
        if (std::putc(in[put], s->file) == EOF) break;
    }
    // Added carriage returns are not counted, so "a\nb" puts 4 bytes in the file and returns 3 for
    // size 1.
    return size ? put / size : 0;
}

int dos_fputs(const char* text, DosStream* s) {
    size_t n = std::strlen(text);
    return dos_fwrite(text, 1, n, s) == n ? 0 : -1;
}

int dos_fprintf(DosStream* s, const char* format, ...) {
    va_list args;
    va_start(args, format);
    char small[512];
    va_list copy;
    // Formatting uses up an argument list, so the first attempt works on a copy and args stays
    // fresh for the second one.
    va_copy(copy, args);
    int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0) { va_end(args); return n; }
    // The terminating null needs a byte too: 511 characters fit in the small buffer, 512 take the
    // allocated one.
    if (static_cast<size_t>(n) < sizeof small) {
        va_end(args);
        return dos_fwrite(small, 1, n, s) == static_cast<size_t>(n) ? n : -1;
    }
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(big.data(), big.size(), format, args);
    va_end(args);
    return dos_fwrite(big.data(), 1, n, s) == static_cast<size_t>(n) ? n : -1;
}

int dos_fflush(DosStream* s) { return std::fflush(s->file); }
int dos_fseek(DosStream* s, long offset, int whence) {
    // Without this, a text stream that had met Ctrl-Z would still report its end after moving
    // back.
    s->ended = false;
    return std::fseek(s->file, offset, whence);
}
long dos_ftell(DosStream* s) { return std::ftell(s->file); }

int dos_remove(const char* name) {
    if (std::remove(name) == 0) return 0;
    last_error = dos_code_of(errno);
    return -1;
}

int dos_rename(const char* from, const char* to) {
    if (std::rename(from, to) == 0) return 0;
    last_error = dos_code_of(errno);
    return -1;
}

DosStream* dos_create_temp(char* name_template, const char* mode) {
    int fd = mkstemp(name_template);
    if (fd < 0) { last_error = dos_code_of(errno); return nullptr; }
    FILE* f = fdopen(fd, "wb+");
    if (!f) { close(fd); last_error = dos_code_of(errno); return nullptr; }
    // Only the presence of "b" in mode matters here; the host file is open for reading and writing
    // whatever mode says.
    return new DosStream{f, std::strchr(mode, 'b') == nullptr, false};
}

int dos_last_error() { return last_error; }

DosStream* dos_stdout() {
    // Not a text stream, so line feeds go out without a carriage return.
    static DosStream s{stdout, false, false};
    return &s;
}
DosStream* dos_stderr() {
    static DosStream s{stderr, false, false};
    return &s;
}

}  // namespace pc
