// The printer step: the printer interpreter's command line for the host
// start-up file and for hardcopy.bat.
#pragma once

#include <string>

// The printer words of the table's rows 1 to 9 (row 0 is no printer).
const char* printer_words(int row);

// hardcopy.bat as it is built (LF line end, before translation), with the
// limit of its whole text.
std::string hardcopy_batch_text(bool dos33, const std::string& hardcopy_command);
constexpr size_t HARDCOPY_TEXT_LIMIT = 128;
