// Public header of the virtual PC: programs include it (the list is in README).
// The DOS service entry (interrupt 21h): the function number in AH and the
// registers as a program's call fills them. Where a PC passes memory as a
// segment:offset pair, the call passes the pointer in DosMemory. On return
// carry is set on failure, with the DOS error code in AX.
#pragma once

#include "pc/base/registers.h"

namespace pc {

struct DosMemory {
    void* ds_dx = nullptr; // names (39h-3Dh, 41h, 4Bh, 56h, 5Bh), buffers (0Ah, 3Fh, 40h)
    void* ds_si = nullptr; // 47h: 64 bytes for the directory
    void* es_bx = nullptr; // 4Bh: a DosExecBlock
    void* es_di = nullptr; // 56h: the new name
};

// Functions: 02h 08h 0Ah 0Eh 19h 36h 39h 3Bh 3Ch 3Dh 3Eh 3Fh 40h 41h 42h 45h
// 46h 47h 4Bh 4Ch 4Dh 56h 57h 5Bh; any other fails with code 1.
void dos_int21(Registers& regs, const DosMemory& memory = {});

} // namespace pc
