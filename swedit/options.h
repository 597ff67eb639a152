// The editor's command line: options scanned one by one, and the usage text.
#pragma once

// The value of the option at *index, or null when the scan has ended: at an
// argument that does not start with "-" or "/", at one whose second
// character is NUL or "-", and after the last. The letter is the second
// character; more characters are the value; otherwise, for a letter in
// with_value, the next argument when it does not start with "-" or "/"
// (consumed); else the value is empty. *index moves past what was taken.
const char* get_option(int argc, char** argv, const char* with_value, int* index, char* letter);

// Reads the options into the targets and globals; -h and unknown letters
// print the usage text and end the program with status 1.
void read_options(int argc, char** argv);

// The usage text, under the heading when there is one.
void usage(const char* heading);
