// The layout of a block of text lines, shared by Kshowa (which draws it) and
// Ksboxa (which measures it for the scaling procedure).
#pragma once

#include <cstddef>
#include <string>

struct ArrayHeader;
struct StringHeader;

// The box of a text block in the user units current while it was measured.
struct BlockBox {
    double x0;
    double y0;
    double x1;
    double y1;
};

// The text of a string as a NUL-terminated copy (a string need not end in NUL).
std::string line_text(const StringHeader& line);

// The box of one line: from (0, 0) to the user vector of its pixel size.
BlockBox line_box(const char* text);

// Lays out the lines, each one line gap (0.3 of an "m") below the bottom of
// the one before. Pushes a Mark, 0 and the vertical offset of every further
// line; returns the box of the whole block. An empty array or an element
// that is not a String ends the run with "Kvboxaerror".
BlockBox layout_text_block(const ArrayHeader& lines);
