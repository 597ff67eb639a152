// Public header of the virtual PC: programs include it (the list is in README).
// Buffered streams over DOS files, as the C library offers them to a DOS
// program: text mode drops carriage returns and ends at Ctrl-Z on reading,
// and writes a line feed as carriage return plus line feed. Streams sit on
// DOS handles, so names are DOS names on the mounted drives (host paths work
// unchanged on the default C: drive) and a stream follows whatever its handle
// refers to. Standard output and error are text streams on handles 1 and 2;
// on the host's own files and pipes (not CON, not a DOS file the handle was
// redirected to) they write a line feed as a line feed, as the host expects.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pc {

struct DosStream;

DosStream* dos_fopen(const char* name,
                     const char* mode); // "r", "w", "rb", "wb", "rb+"; null on failure
int dos_fclose(DosStream* stream);
int dos_getc(DosStream* stream); // -1 at the end
size_t dos_fread(void* buffer, size_t size, size_t count, DosStream* stream);
size_t dos_fwrite(const void* buffer, size_t size, size_t count, DosStream* stream);
int dos_fputs(const char* text, DosStream* stream);
int dos_fprintf(DosStream* stream, const char* format, ...) __attribute__((format(printf, 2, 3)));
int dos_fflush(DosStream* stream); // null: every stream
int dos_fseek(DosStream* stream, long offset, int whence);
long dos_ftell(DosStream* stream);
int dos_remove(const char* name);
int dos_rename(const char* from, const char* to);
// Makes a unique name from a template ending in XXXXXX and creates the file
// exclusively in one step; the template is filled in. Null on failure.
DosStream* dos_create_temp(char* name_template, const char* mode);
int dos_last_error(); // DOS error code of the last failure

DosStream* dos_stdout();
DosStream* dos_stderr();

// More of the C library's stream routines.
int dos_ungetc(int c, DosStream* stream);
char* dos_fgets(char* buffer, int size, DosStream* stream);
int dos_feof(DosStream* stream);
int dos_ferror(DosStream* stream);
void dos_clearerr(DosStream* stream);
int dos_fileno(DosStream* stream); // the DOS handle, -1 for none
// The text, ": ", the description of the last DOS error and a line end, on
// standard error (only the description when text is null or empty).
void dos_perror(const char* text);

// Writes out (or, when reading, gives back to the handle) what the streams
// on a handle, or all streams, hold in their buffers.
void dos_flush_handle_streams(int handle);
void dos_flush_all_streams();

// Closes every stream but standard output and error, as DOS closes the files
// of a program that ends; for a host that runs programs one after another in
// one process.
void dos_close_all_streams();

} // namespace pc
