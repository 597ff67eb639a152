// The image operator: gray samples of one byte each, painted as one filled
// rectangle per sample into the unit square of user space, rows upward from
// its bottom edge. The samples come from a string inside the data procedure
// or as hexadecimal digit pairs from the input file right after the image
// token; the procedure itself is never run.
#pragma once

#include <cstdint>

struct StringHeader;

// "0"-"9", "A"-"F", "a"-"f" give 0 to 15; any other character or the end of
// the file (-1) ends the run with "imageval".
int hex_digit_value(int c);

// Draws width x height samples from the string's bytes. A string shorter than
// that draws the samples it has and stops: nothing is read past its end.
void image_from_string(int width, int height, const StringHeader& samples);

// Draws width x height samples read as digit pairs from the input file.
void image_from_input(int width, int height);
