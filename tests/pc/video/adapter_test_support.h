// Shared set-up of the adapter tests: machine settings and an open mode.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "pc/video/adapter_state.h"
#include "pc/video/graphics.h"

// Sets (or with null clears) the graphics settings and makes the adapter
// read them again.
inline void graphics_settings(const char* adapter, const char* fault = nullptr) {
    if (adapter)
        setenv("DOSPC_ADAPTER", adapter, 1);
    else
        unsetenv("DOSPC_ADAPTER");
    if (fault)
        setenv("DOSPC_FAULT", fault, 1);
    else
        unsetenv("DOSPC_FAULT");
    pc::adapter_settings_forget();
}

// Opens driver/mode on the default adapter; fails the test when it cannot.
inline void open_mode(int driver, int mode) {
    graphics_settings(nullptr);
    int d = driver, m = mode;
    pc::initgraph(&d, &m, "");
    ASSERT_EQ(pc::graphresult(), 0) << "driver " << driver << " mode " << mode;
}

// Selects the plane that reads at segment A000 return.
inline void read_plane(int plane) {
    pc::outportb(0x3CE, 5);
    pc::outportb(0x3CF, 0);
    pc::outportb(0x3CE, 4);
    pc::outportb(0x3CF, static_cast<uint8_t>(plane));
}
