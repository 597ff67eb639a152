// Buffered streams over DOS files, as the C library offers them to a DOS
// program: text mode drops carriage returns and ends at Ctrl-Z on reading,
// and writes a line feed as carriage return plus line feed.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pc {

struct DosStream;

DosStream* dos_fopen(const char* name, const char* mode);  // "r", "w", "rb", "wb", "rb+"; null on failure
int dos_fclose(DosStream* stream);
int dos_getc(DosStream* stream);  // -1 at the end
size_t dos_fread(void* buffer, size_t size, size_t count, DosStream* stream);
size_t dos_fwrite(const void* buffer, size_t size, size_t count, DosStream* stream);
int dos_fputs(const char* text, DosStream* stream);
int dos_fprintf(DosStream* stream, const char* format, ...) __attribute__((format(printf, 2, 3)));
int dos_fflush(DosStream* stream);
int dos_fseek(DosStream* stream, long offset, int whence);
long dos_ftell(DosStream* stream);
int dos_remove(const char* name);
int dos_rename(const char* from, const char* to);
// Makes a unique name from a template ending in XXXXXX and creates the file
// exclusively in one step; the template is filled in. Null on failure.
DosStream* dos_create_temp(char* name_template, const char* mode);
int dos_last_error();  // DOS error code of the last failure

DosStream* dos_stdout();
DosStream* dos_stderr();

}  // namespace pc
