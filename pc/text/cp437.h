// Code page 437, the PC's character set, as Unicode: the glyphs the text
// screen shows for each byte, control codes included (0 shows as a blank).
#pragma once

#include <cstdint>

namespace pc {

uint16_t cp437_to_unicode(uint8_t ch);

// The UTF-8 form of the glyph of ch: 1 to 3 bytes, not terminated.
struct Utf8Glyph {
    char bytes[3];
    uint8_t length;
};
const Utf8Glyph& cp437_utf8(uint8_t ch);

} // namespace pc
