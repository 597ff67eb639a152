// Copying the archive halves to the hard disk and joining them, each with
// its own free-space test, through one 16384-byte buffer.
#pragma once

#include <string>

constexpr long COPY_BLOCK = 16384;
// Added to every free-space requirement.
constexpr long long SPACE_MARGIN = 1024;

// Copies source to destination (replaced). Not enough space: the
// Insufficient Space screen, the pause and the not-yet-complete end.
void copy_part(const std::string& source, const std::string& destination);

// Writes prefix + first followed by prefix + second into prefix + output,
// then deletes the two parts.
void join_parts(const std::string& prefix, const std::string& first, const std::string& second,
                const std::string& output);

// Free bytes of a drive (1 for A:, 0 the current one) as DOS counts them;
// none when DOS cannot tell.
long long free_space_of(int drive);
