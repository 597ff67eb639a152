// Public header of the virtual PC: programs include it (the list is in README).
// The register block a program fills for a software interrupt of the virtual
// PC and gets back from it (word registers, with their byte halves reached
// through hi/lo and set_hi/set_lo).
#pragma once

#include <cstdint>

namespace pc {

struct Registers {
    uint16_t ax, bx, cx, dx, si, di, ds, es;
    bool carry;
};

constexpr uint8_t hi(uint16_t word) {
    return static_cast<uint8_t>(word >> 8);
}
constexpr uint8_t lo(uint16_t word) {
    return static_cast<uint8_t>(word & 0xFF);
}
constexpr void set_hi(uint16_t& word, uint8_t value) {
    word = static_cast<uint16_t>((word & 0x00FF) | (value << 8));
}
constexpr void set_lo(uint16_t& word, uint8_t value) {
    word = static_cast<uint16_t>((word & 0xFF00) | value);
}

} // namespace pc
