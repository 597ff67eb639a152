// The DOS part of the machine settings: DOSPC_DRIVE_<L>, DOSPC_CWD,
// DOSPC_FREE_<L>, DOSPC_EXTMEM_KB, DOSPC_PATH and the dos and alloc items of
// DOSPC_FAULT.
#pragma once

namespace pc {

// Reads and checks them (pc_start calls it); a bad value ends the program
// with one line naming the variable and status 2.
void dos_settings_check();

} // namespace pc
