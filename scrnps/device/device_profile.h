// What the rest of the previewer knows about the adapter opened at start.
#pragma once

#include <cstdint>

using PixelPlotter = void (*)(int x, int y);
using SpanPlotter = void (*)(int y, int x_from, int x_to); // pixels x_from .. x_to - 1

struct DeviceProfile {
    int16_t driver; // 0 detect, 1 CGA, 2 MCGA, 3 EGA, 4 EGA64, 5 EGAMONO,
                    // 6 IBM8514, 7 HERCMONO, 8 ATT400, 9 VGA
    int16_t mode;
    bool two_colour;      // driven with colours 0 (dark) and 1 (light)
    bool colour;          // driven with a palette of 4, 16 or 256 colours
    int16_t colour_count; // 2, 4, 16 or 256
    bool four_colour;     // the 4-entry palette is programmed
    bool many_colour;     // the 256-entry palette is programmed
    int16_t light_colour;
    int16_t dark_colour;
    int16_t page; // shown and drawn page, 0 or 1
    int16_t picture_width;
    int16_t picture_height;
    double ppi_x;
    double ppi_y;
    int16_t text_font;
    PixelPlotter plot_pixel; // current one-pixel plotter
    SpanPlotter plot_span;   // current span plotter
};
extern DeviceProfile device_profile;
// No adapter known and no plotters, as before screen_open.
void device_profile_reset();

// Fills class, colour count, plotters and densities for an opened driver and
// mode (what screen_open does once the adapter is open); tests use it to set
// up a profile without the rest of screen_open.
void profile_from_driver(int16_t driver, int16_t mode);
