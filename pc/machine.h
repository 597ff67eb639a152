// Public header of the virtual PC: programs include it (the list is in README).
// Start and end of a program on the virtual PC: settings, exit steps, the one
// way out.
#pragma once

#include "pc/base/exit.h"

namespace pc {

// Reads the machine settings (DOSPC_* variables) and prepares the host side.
// A setting that cannot be understood ends the program with status 2.
void pc_start();

// Puts every part of the virtual PC back as a fresh process has it before
// pc_start: files and streams closed (standard output and error flushed), the
// window closed and the terminal put back, queues, screens and adapter
// emptied, every setting forgotten so that each part reads its own again at
// its next use. For a host that runs a program many times in one process (the
// fuzz target, tests); exit steps registered stay (each still once), and so
// does the host's exit hook.
void pc_reset();

} // namespace pc
