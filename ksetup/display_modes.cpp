// The adapters the installer can detect and the previewer modes it offers.
#include "ksetup/display_select.h"
#include "pc/video/graphics.h"

// Record 7 is the AT&T 400-line adapter: "ATT" is the device word the
// previewer takes for it. Record 9 stays without a usable word.
const DisplayMode display_modes[DISPLAY_MODE_COUNT] = {
    {"Color Graphics Adapter (CGA)", "cga", 0, {}},
    {"MultiColor Graphics Adapter (MCGA)", "mcga", 1, {0}},
    {"Enhanced Graphics Adapter (EGA)", "ega", 3, {0, 3, 4}},
    {"64K Enhanced Graphics Adapter (egalow)", "egalow", 2, {4, 0}},
    {"Monochrome Enhanced Graphics Adapter (EGA with monochrome monitor)", "egamono", 0, {}},
    {"IBM 8514 Graphics Adapter", "8514", 6, {8, 10, 2, 3, 1, 0}},
    {"Hercules Monochrome Graphics Adapter (HGC)", "hercules", 0, {}},
    {"Unknown Sys.", "ATT", 0, {}},
    {"Video Gate Array (VGA)", "vgahi", 6, {0, 10, 1, 2, 3, 5}},
    {"Unknown Sys.", "xxxxxxx", 0, {}},
    {"Video Gate Array 640 x 350 x 16 (VGALO)", "vga", 6, {0, 10, 1, 2, 3, 5}},
};

int proposed_mode(int driver) {
    // Record 10 is reachable only as an alternative.
    if (driver < 1 || driver > DISPLAY_MODE_COUNT - 1) return -1;
    return driver - 1;
}

DetectedAdapter detect_adapter() {
    int driver = pc::DRIVER_DETECT, mode = 0;
    pc::detectgraph(&driver, &mode);
    switch (driver) {
    case 1: return {driver, "CGA", "640 x 200", "2"};
    case 2: return {driver, "MCGA", "640 x 480", "2"};
    case 3: return {driver, "EGA", "640 x 350", "16"};
    case 4: return {driver, "64K EGA", "640 x 350", "4"};
    case 5: return {driver, "Monochrome EGA", "640 x 350", "2"};
    case 7: return {driver, "Hercules Graphics Card", "720 x 348", "2"};
    case 9: return {driver, "VGA", "640 x 480", "16"};
    case DRIVER_NONE: return {driver, "No graphics display", "--- x ---", "--"};
    default: return {driver, "Unsupported graphics device", "--- x ---", "--"};
    }
}
