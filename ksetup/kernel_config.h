// The extended memory check and the kernel executable's extender switches.
#pragma once

#include <cstdint>
#include <string>

constexpr int32_t BASE_MEMORY = 1048576;      // counted below the extended memory
constexpr int32_t KERNEL_MINIMUM = 2097152;   // top of memory the kernel needs
constexpr int32_t PRINTING_RESERVE = 1247292; // kept free above 1 MB for printing
constexpr int32_t LOWEST_KERNEL_ADDRESS = BASE_MEMORY + PRINTING_RESERVE; // 23083Ch

// A typed amount as a signed decimal number: leading blanks, a sign, digits
// up to the first other character; no digits give 0. Held in 32 bits
// (beyond them, the nearest end).
int32_t signed_decimal(const std::string& text);

struct MemoryWarnings {
    bool too_little;        // the kernel itself will be short
    bool none_for_printing; // no room for printing and animation
};
MemoryWarnings memory_warnings(int32_t extended_memory);

// The switches for the extender's configuration program.
std::string kernel_switches(bool from_diskettes, const std::string& swap_drive);
