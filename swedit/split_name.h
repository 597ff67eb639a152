// File names taken apart into drive, directory, base name and extension, and
// put together again into the path that is opened.
#pragma once

#include <string>

// Sizes of the parts, NUL included.
constexpr int DRIVE_PART = 4; // "D:" (at most 3 characters)
constexpr int DIR_PART = 64;
constexpr int BASE_PART = 13;
constexpr int EXT_PART = 4;
constexpr int SPLIT_TEXT_MAX = 63; // longer names are refused

// Splits text into its parts; any output may be null. False, with every
// given output empty, when the text is longer than 63 characters or a part
// does not fit its size: such a name is refused rather than cut, since a
// shortened name could lead to another file.
bool split_name(const char* text, char* drive, char* directory, char* base, char* extension);

// Drive, then ":" unless the drive already ends in one, directory, then "\"
// unless it ends in "\", "/" or ":", base name, "." and the extension (the
// "." even for an empty extension). False when the result would not fit in
// size bytes (out is then empty).
bool compose_path(const char* drive, const char* directory, const char* base, const char* extension,
                  char* out, int size);
// The same path, whatever its length.
std::string path_of(const char* drive, const char* directory, const char* base,
                    const char* extension);
