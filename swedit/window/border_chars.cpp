// The frame characters of the window styles, in code page 437.
#include "swedit/window/kvw_scrn.h"

// Styles 3 to 5 are accepted but have no characters: their frames are NUL
// cells, which show as blanks in the frame's attribute.
const uint8_t border_chars[BORDER_STYLES][BORDER_PARTS] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0xC4, 0xC4, 0xB3, 0xB3, 0xDA, 0xBF, 0xC0, 0xD9, 0xB4, 0xC3},
    {0xCD, 0xCD, 0xBA, 0xBA, 0xC9, 0xBB, 0xC8, 0xBC, 0xB9, 0xCC},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};
