/*
 * Hands out blocks from the host heap under a PC's size limit and keeps the extended memory size
 * that function 88h reports.
 */
#include "pc/dos/dos_memory.h"

#include <cstdlib>

#include "pc/dos/dos_drive_table.h"
#include "pc/dos/dos_faults.h"

namespace pc {

constexpr size_t CONVENTIONAL_BYTES = 640 * 1024;

static int extmem_kb = DEFAULT_EXTENDED_MEMORY_KB;

void* dos_alloc(size_t bytes) {
    dos_ready();
    if (alloc_fault() || bytes > CONVENTIONAL_BYTES) return nullptr;
    // malloc may answer null for 0 bytes, which callers would take for a refusal, so one byte is
    // requested.
    return std::malloc(bytes ? bytes : 1);
}

void dos_free(void* block) {
    std::free(block);
}

int extended_memory_kb() {
    dos_ready();
    return extmem_kb;
}

void dos_memory_reset() {
    extmem_kb = DEFAULT_EXTENDED_MEMORY_KB;
}

void set_extended_memory_kb(int kb) {
    extmem_kb = kb;
}

void bios_int15(Registers& regs) {
    if (hi(regs.ax) == 0x88) {
        regs.ax = static_cast<uint16_t>(extended_memory_kb());
        regs.carry = false;
        return;
    }
    set_hi(regs.ax, 0x86);
    regs.carry = true;
}

} // namespace pc
