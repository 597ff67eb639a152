// The C library's allocator, set up for short runs.
#include "pc/base/host_memory.h"

#include <malloc.h>

namespace pc {

void host_memory_setup() {
    // Above any heap a program here grows to (the previewer's own heap stops
    // at 256 MB), so free never trims the heap's top.
    constexpr int KEEP_ALL = 1 << 30;
    mallopt(M_TRIM_THRESHOLD, KEEP_ALL);
}

} // namespace pc
