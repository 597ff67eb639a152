// Public header of the virtual PC: programs include it (the list is in README).
// Start and end of a program on the virtual PC: settings, exit steps, the one
// way out.
#pragma once

#include "pc/base/exit.h"

namespace pc {

// Reads the machine settings (DOSPC_* variables) and prepares the host side.
// A setting that cannot be understood ends the program with status 2.
void pc_start();

} // namespace pc
