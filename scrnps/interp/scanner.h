// The scanner: reads a picture file character by character and acts on every
// token as soon as it is complete.
#pragma once

#include <cstdint>

#include "pc/dos/dos_stream.h"

constexpr int TOKEN_LIMIT = 129;   // characters of a name or number token
constexpr int STRING_LIMIT = 2048; // characters of a string

// Scanner state. The build depth and the exit flag carry over from one file
// to the next.
struct Scanner {
    pc::DosStream* input;
    int lookahead;       // next unread character 0..255, or -1 at the end
    int16_t build_depth; // "{" not yet closed
    int16_t exit_flag;   // set by exit, cleared when a for or repeat ends
};
extern Scanner scanner;
// Back to the state of a fresh program: no input, nothing open.
void scanner_reset();

// Rewinds the stream, resets the transformation to the page default and runs
// the main loop to the end of the file.
void run_file(pc::DosStream* input);

// Number syntax: an optional sign, digits, an optional "." and digits, an
// optional exponent. Every part is optional, so "-" and "" are numbers (0).
bool parse_number(const char* token, double* value);
