// The settings that describe the graphics hardware: DOSPC_ADAPTER names the
// installed adapter, and the graphics items of DOSPC_FAULT make registration
// or initgraph fail on purpose.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "pc/base/settings.h"
#include "pc/video/adapter_state.h"
#include "pc/video/graphics.h"

namespace pc {

namespace {

// Picks the row of a fixed table that stands for the installed adapter, and parses the error code
// initgraph is to fail with. The row is looked up at first use and remembered until
// adapter_settings_forget, while the fault is parsed at each call. Driver sets are bit masks, so a
// single test tells whether an adapter can run a driver.
constexpr uint16_t bit(int driver) {
    return static_cast<uint16_t>(1u << driver);
}

// Bits 1 to 9, together 3FEh; bit 0 stays clear, as DRIVER_DETECT is a request and not a driver.
constexpr uint16_t ALL_DRIVERS = bit(DRIVER_CGA) | bit(DRIVER_MCGA) | bit(DRIVER_EGA) |
                                 bit(DRIVER_EGA64) | bit(DRIVER_EGAMONO) | bit(DRIVER_IBM8514) |
                                 bit(DRIVER_HERCMONO) | bit(DRIVER_ATT400) | bit(DRIVER_VGA);

// Each adapter, what detection reports for it and the drivers it can run. The
// first row is the default.
const InstalledAdapter ADAPTERS[] = {
    {"vga", DRIVER_VGA, 2, ALL_DRIVERS},
    {"ega", DRIVER_EGA, 1,
     bit(DRIVER_EGA) | bit(DRIVER_EGA64) | bit(DRIVER_EGAMONO) | bit(DRIVER_CGA)},
    {"ega64", DRIVER_EGA64, 1, bit(DRIVER_EGA64) | bit(DRIVER_EGAMONO) | bit(DRIVER_CGA)},
    {"egamono", DRIVER_EGAMONO, 0, bit(DRIVER_EGAMONO)},
    {"cga", DRIVER_CGA, 4, bit(DRIVER_CGA)},
    {"mcga", DRIVER_MCGA, 5, bit(DRIVER_MCGA) | bit(DRIVER_CGA)},
    {"hercules", DRIVER_HERCMONO, 0, bit(DRIVER_HERCMONO)},
    {"att", DRIVER_ATT400, 5, bit(DRIVER_ATT400) | bit(DRIVER_CGA)},
    {"8514", DRIVER_IBM8514, 1,
     bit(DRIVER_IBM8514) | bit(DRIVER_VGA) | bit(DRIVER_EGA) | bit(DRIVER_EGA64) |
         bit(DRIVER_MCGA) | bit(DRIVER_CGA)},
    {"none", GRAPH_NOT_DETECTED, 0, 0},
};

// Text for the error message only; it repeats the names in ADAPTERS, so a new row must be added
// here too.
const char ADAPTER_NAMES[] = "vga, ega, ega64, egamono, cga, mcga, hercules, att, 8514 or none";

const InstalledAdapter* installed = nullptr;

const InstalledAdapter& read_adapter_setting() {
    const char* value = setting("DOSPC_ADAPTER");
    if (!value || !*value) return ADAPTERS[0];
    for (const InstalledAdapter& a : ADAPTERS)
        if (std::strcmp(a.name, value) == 0) return a;
    // Reached only for an unknown name; setting_error ends the program, so no row is returned.
    setting_error("DOSPC_ADAPTER", value, ADAPTER_NAMES);
}

} // namespace

const InstalledAdapter& installed_adapter() {
    if (!installed) installed = &read_adapter_setting();
    return *installed;
}

void adapter_settings_forget() {
    installed = nullptr;
}

int initgraph_fault() {
    char rest[32];
    if (!fault_item("initgraph", rest, sizeof rest)) return 0;
    char* end = nullptr;
    long code = std::strtol(rest, &end, 10);
    // Refuses an empty number, trailing text as in -3x, and codes from 0 up, since returning 0
    // means no fault. A number too big for long is clamped by strtol and then fails the range
    // checks.
    if (!*rest || *end || code >= 0 || code < SHRT_MIN) {
        char item[48];
        std::snprintf(item, sizeof item, "initgraph:%s", rest);
        setting_error("DOSPC_FAULT", item, "initgraph:N with N a negative error code");
    }
    return static_cast<int>(code);
}

void graphics_settings_check() {
    // Forgetting first makes the next call read the setting afresh; both results are dropped, as
    // only the error exits matter here.
    adapter_settings_forget();
    installed_adapter();
    initgraph_fault();
}

} // namespace pc
