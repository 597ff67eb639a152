// What the adapter needs from the presenter above it, as a routine the
// machine registers when it starts (null: nothing presents the screen).
#pragma once

namespace pc {

struct AdapterHooks {
    void (*leaving_graphics)(); // closegraph begins, the picture still there
};

extern AdapterHooks adapter_hooks;

} // namespace pc
