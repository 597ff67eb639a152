/*
 * Decodes header and configuration fields from the target's buffers and turns them into a file
 * position for the switch block. The header supplies the load module's base, the configuration
 * block an offset from it, and seek_swblk moves the stream to their sum. Both buffers must
 * therefore be filled before a position is asked for.
 */
#include "swedit/exe_blocks.h"

#include <cstring>

#include "pc/dos/dos_stream.h"

static uint16_t u16(const uint8_t* at) {
    return static_cast<uint16_t>(at[0] | (at[1] << 8));
}

static uint32_t u32(const uint8_t* at) {
    return u16(at) | (static_cast<uint32_t>(u16(at + 2)) << 16);
}

int read_exe_header(pc::DosStream* stream, uint8_t* header) {
    long at = pc::dos_ftell(stream);
    pc::dos_fseek(stream, 0, 0);
    pc::dos_clearerr(stream);
    uint8_t block[EXE_HDR_SIZE];
    // Read as one item, so a short file yields 0 and the caller's header stays untouched.
    size_t got = pc::dos_fread(block, EXE_HDR_SIZE, 1, stream);
    if (at >= 0) pc::dos_fseek(stream, at, 0);
    if (got != 1) return 1;
    std::memcpy(header, block, EXE_HDR_SIZE);
    return 0;
}

uint16_t header_size(const target_file* t) {
    return u16(t->exe_hdr + 8);
}

uint32_t module_base(const target_file* t) {
    return uint32_t{header_size(t)} * 16;
}

uint16_t cfg_type(const target_file* t) {
    return u16(t->cfgblk + 50);
}

uint16_t cfg_esig(const target_file* t) {
    return u16(t->cfgblk + 56);
}

bool cfg_esig_accepted(uint16_t esig) {
    int high = esig >> 8;
    return (esig & 0xFF) == 0x50 && high >= 0x31 && high <= 0x40;
}

uint32_t swblk_offset(const target_file* t) {
    return u32(t->cfgblk + 62);
}

long long swblk_position(const target_file* t) {
    uint32_t offset = swblk_offset(t);
    // Added in 64 bits: in 32 bits, base 0x200 plus offset 0xFFFFFF00 would wrap to 0x100 and pass
    // the upper limit.
    long long at = static_cast<long long>(module_base(t)) + offset;
    if (offset < CFGBLK_SIZE || at >= 0x80000000LL) return -1;
    return at;
}

bool seek_swblk(target_file* t) {
    const long long at = swblk_position(t);
    return at >= 0 && pc::dos_fseek(t->fp, static_cast<long>(at), 0) == 0;
}

void switch_text(const target_file* t, char* out) {
    const char* text = reinterpret_cast<const char*>(t->swblk + 2);
    // The text starts after the block's first two bytes.
    size_t length = strnlen(text, SWITCH_TEXT);
    std::memcpy(out, text, length);
    out[length] = '\0';
}
