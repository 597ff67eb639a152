// How the host's allocator treats memory a program gives back.
#pragma once

namespace pc {

// Freed memory stays with the program until it ends: a run is short, and
// giving the top of the heap back to the system, only to take it again at
// the next allocation, costs system calls and page faults that save nothing.
void host_memory_setup();

} // namespace pc
