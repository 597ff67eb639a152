// Turning the text page into terminal output: the cells that differ from what
// the terminal shows, in UTF-8 with 16 SGR colours, then the cursor's cell,
// visibility and shape. Data in, data out: the view sends what this makes.
#pragma once

#include <cstdint>
#include <string>

#include "pc/text/text_page.h"

namespace pc {

// What the terminal shows, as far as the view knows it.
struct TerminalShadow {
    bool valid; // false: nothing is known, the next render redraws everything
    TextCell cells[TEXT_ROWS][TEXT_MAX_COLUMNS];
    int attr;        // the SGR colours in force, -1 unknown
    int row, col;    // the terminal's cursor, -1 unknown
    CursorLook look; // the cursor's look in force
};

// The SGR sequence for a PC attribute: PC colour numbers are blue, green,
// red from bit 0 while SGR's are red, green, blue, so bits 0 and 2 swap;
// bit 3 brightens the text and bit 7 the background (no blinking).
std::string sgr_for_attribute(uint8_t attr);

// Appends what brings the terminal from shown to page (everything when shown
// is not valid) and updates shown.
void render_text_page(const TextPage& page, TerminalShadow& shown, std::string& out);

} // namespace pc
