// The parts of a target executable the editor reads: the MZ header, the
// extender's configuration block at the start of the load module, and the
// switch block it points to. All numbers are little-endian.
#pragma once

#include <cstdint>

#include "swedit/target_file.h"

namespace pc {
struct DosStream;
}

constexpr uint16_t CFG_TYPE_EXPECTED = 0x3543;

// 0 when the 30 header bytes were read, 1 otherwise; the stream position is
// the same before and after.
int read_exe_header(pc::DosStream* stream, uint8_t* header);

// The header's size in paragraphs, and the load module's file offset: 16
// times that, never cut to 16 bits.
uint16_t header_size(const target_file* target);
uint32_t module_base(const target_file* target);

uint16_t cfg_type(const target_file* target);
uint16_t cfg_esig(const target_file* target);
// Low byte "P", high byte from 0x31 to 0x40.
bool cfg_esig_accepted(uint16_t esig);
// The switch block's offset from the load module.
uint32_t swblk_offset(const target_file* target);

// Where the switch block lies in the file, or -1 when it cannot be there: it
// would overlap the configuration block, which is never written, or lie at
// 2^31 or beyond.
long long swblk_position(const target_file* target);
// Puts the target's stream at the switch block; false when the block cannot
// be there or the seek fails.
bool seek_swblk(target_file* target);

// The switch text as stored: up to its NUL, or all 512 bytes when there is
// none. out holds 513 bytes.
void switch_text(const target_file* target, char* out);
