// Public header of the virtual PC: programs include it (the list is in README).
// Memory of the virtual PC: the allocation routine programs use (which
// DOSPC_FAULT alloc:N can make fail) and the extended memory size that the
// BIOS reports (interrupt 15h function 88h, DOSPC_EXTMEM_KB).
#pragma once

#include <cstddef>
#include <cstdint>

#include "pc/base/registers.h"

namespace pc {

// Null when the request is refused: a planned failure, or more than a PC's
// 640 KB of conventional memory at once. 0 bytes give a block of their own.
void* dos_alloc(size_t bytes);
void dos_free(void* block);

// Kilobytes of extended memory, 0 to 65535 (DOSPC_EXTMEM_KB, by default
// DEFAULT_EXTENDED_MEMORY_KB).
constexpr int DEFAULT_EXTENDED_MEMORY_KB = 15360;
int extended_memory_kb();
void set_extended_memory_kb(int kb);
void dos_memory_reset(); // the extended memory of a fresh program

// Interrupt 15h: AH=88h returns the extended memory in AX; other functions
// are not supported (carry set, AH=86h).
void bios_int15(Registers& regs);

} // namespace pc
