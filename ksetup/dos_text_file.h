// The text files the installer writes (batch files, the host start-up file):
// DOS text, each line feed stored as CR LF, and never left half-written.
#pragma once

#include <string>

// The reason shown when such a file cannot be created or written.
constexpr const char* CANNOT_WRITE_FILE = "Cannot open file.  Device full?";

// The text as stored: each LF becomes CR LF; a CR already there is kept.
std::string dos_text(const std::string& text);

// Creates (or empties) the file and returns its handle; the fatal screen
// when it cannot be created.
int create_text_file(const std::string& path);

// Writes the text as DOS text and closes the file. A failed or short write,
// or a failed close, deletes the file and ends on the fatal screen.
void finish_text_file(int handle, const std::string& path, const std::string& text);
