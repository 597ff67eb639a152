// The device profile: class, colours and densities of the adapter in use.
#include "scrnps/device/device_profile.h"

#include "pc/video/graphics.h"
#include "scrnps/device/colour.h"

DeviceProfile device_profile;

void device_profile_reset() {
    device_profile = DeviceProfile{};
}

// Class and colour count of a driver; the densities also depend on the mode.
void profile_from_driver(int16_t driver, int16_t mode) {
    DeviceProfile& p = device_profile;
    p.driver = driver;
    p.mode = mode;
    switch (driver) {
    case pc::DRIVER_EGA:
    case pc::DRIVER_VGA: p.colour_count = 16; break;
    case pc::DRIVER_EGA64: p.colour_count = 4; break;
    case pc::DRIVER_IBM8514: p.colour_count = 256; break;
    default: // CGA, MCGA, EGAMONO, HERCMONO, ATT400
        p.colour_count = 2;
        break;
    }
    p.two_colour = p.colour_count == 2;
    p.four_colour = p.many_colour = false; // palette_init sets the one that fits
    p.colour = !p.two_colour;
    if (p.two_colour) {
        p.light_colour = 1;
        p.dark_colour = 0;
    }
    install_class_plotters();

    p.ppi_x = 64.0;
    p.ppi_y = 50.0;
    if (driver == pc::DRIVER_MCGA || (driver == pc::DRIVER_VGA && mode == 2)) {
        p.ppi_y = 64.0;
    } else if (driver == pc::DRIVER_HERCMONO) {
        p.ppi_x = 83.5;
        p.ppi_y = 60.5;
    } else if (driver == pc::DRIVER_CGA) {
        p.ppi_y = 28.55;
    } else if (driver == pc::DRIVER_IBM8514) {
        p.ppi_x = p.ppi_y = 93.0;
    }
}
