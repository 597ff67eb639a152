// Colour mapping and ordered dithering: palettes, the mix of the colour being
// drawn and the plotters that turn it into pixels.
#pragma once

#include <cstdint>

#include "scrnps/device/device_profile.h"

struct GState;

// 8 by 8 ordered-dither thresholds, indexed [y & 7][x & 7].
extern const uint8_t DITHER_MATRIX[8][8];
// The threshold of a device pixel: the low three bits of each coordinate
// (x = -1 reads column 7).
inline int dither_threshold(int x, int y) {
    return DITHER_MATRIX[y & 7][x & 7];
}
extern const uint8_t PALETTE_16[16];
extern const uint8_t PALETTE_4[4];

// The mix of the colour last selected; levels count cells out of 64.
struct ColourMix {
    int16_t level;      // two-colour and gray plotters
    int16_t low_colour; // gray plotters
    int16_t high_colour;
    int16_t hue_colour; // colour plotters
    int16_t next_hue_colour;
    int16_t hue_level;
    int16_t gray_colour;
    int16_t saturation_level;
    int16_t shade_colour;
    int16_t shade_level;
};
extern ColourMix colour_mix;
void colour_reset(); // no colour worked out yet

void palette_init(int colour_count);

// True when the colour of state is drawn as a gray (red = green = blue).
bool colour_is_gray(const GState& state);

// Computes colour_mix from the red, green and blue of state; leaves the slots.
void select_draw_colour(const GState& state);

void rgb_to_hls(double r, double g, double b, double& h, double& l, double& s);
double hue_component(double low, double high, double h);
// Sets hue_colour, next_hue_colour, hue_level and gray_colour of colour_mix.
void hue_to_colours(double h);

// The plotters that occupy the slots of the device profile.
void plot_two_colour_pixel(int x, int y);
void plot_two_colour_span(int y, int x_from, int x_to);
void plot_colour_pixel(int x, int y);
void plot_colour_span(int y, int x_from, int x_to);
void plot_gray_pixel(int x, int y);
void plot_gray_span(int y, int x_from, int x_to);

// Puts the class plotters of the device profile into both slots.
void install_class_plotters();

// The temporary gray swap of a stroke segment or a filled polygon: on a
// colour-class adapter with red = green = blue in state, puts the gray plotter
// into the slot and returns true; otherwise changes nothing and returns false.
// The restore routines put the class plotter back into their slot.
bool swap_in_gray_pixel(const GState& state);
// The pixel plotter that swap_in_gray_pixel would leave in the slot for state,
// without changing the slot.
PixelPlotter pixel_plotter_for(const GState& state);
bool swap_in_gray_span(const GState& state);
void restore_pixel_plotter();
void restore_span_plotter();
