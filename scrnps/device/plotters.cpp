// The plotters: every pixel of a stroke, disc or fill is chosen here by
// comparing its dither threshold with the levels of the colour mix.
#include <cstdint>

#include "pc/video/graphics.h"
#include "scrnps/device/colour.h"
#include "scrnps/device/device_profile.h"

// The colour rules of the three plotters for one threshold t.
static inline int two_colour_at(int t) {
    return t < colour_mix.level ? device_profile.light_colour : device_profile.dark_colour;
}

static inline int colour_at(int t) {
    const ColourMix& m = colour_mix;
    if (t < m.shade_level) return m.shade_colour;
    if (!(t < m.saturation_level)) return m.gray_colour;
    return t < m.hue_level ? m.next_hue_colour : m.hue_colour;
}

static inline int gray_at(int t) {
    return t < colour_mix.level ? colour_mix.high_colour : colour_mix.low_colour;
}

static inline const uint8_t* threshold_row(int y) {
    return DITHER_MATRIX[y & 7];
}

// Sets pixels x_from .. x_to-1 of row y from the colours of the eight
// columns: the adapter writes the repeating pattern in one pass.
static void plot_row(int y, int x_from, int x_to, const int colours[8]) {
    if (x_to <= x_from) return;
    uint8_t pattern[8];
    for (int i = 0; i < 8; ++i) pattern[i] = static_cast<uint8_t>(colours[i]);
    pc::hline_pattern(y, x_from, x_to - 1, pattern);
}

void plot_two_colour_pixel(int x, int y) {
    pc::putpixel(x, y, two_colour_at(dither_threshold(x, y)));
}

void plot_two_colour_span(int y, int x_from, int x_to) {
    const uint8_t* row = threshold_row(y);
    int colours[8];
    for (int i = 0; i < 8; ++i) colours[i] = two_colour_at(row[i]);
    plot_row(y, x_from, x_to, colours);
}

void plot_colour_pixel(int x, int y) {
    pc::putpixel(x, y, colour_at(dither_threshold(x, y)));
}

void plot_colour_span(int y, int x_from, int x_to) {
    const uint8_t* row = threshold_row(y);
    int colours[8];
    for (int i = 0; i < 8; ++i) colours[i] = colour_at(row[i]);
    plot_row(y, x_from, x_to, colours);
}

void plot_gray_pixel(int x, int y) {
    pc::putpixel(x, y, gray_at(dither_threshold(x, y)));
}

void plot_gray_span(int y, int x_from, int x_to) {
    const uint8_t* row = threshold_row(y);
    int colours[8];
    for (int i = 0; i < 8; ++i) colours[i] = gray_at(row[i]);
    plot_row(y, x_from, x_to, colours);
}

static PixelPlotter class_pixel_plotter() {
    return device_profile.two_colour ? plot_two_colour_pixel : plot_colour_pixel;
}

static SpanPlotter class_span_plotter() {
    return device_profile.two_colour ? plot_two_colour_span : plot_colour_span;
}

void install_class_plotters() {
    device_profile.plot_pixel = class_pixel_plotter();
    device_profile.plot_span = class_span_plotter();
}

// A gray on a colour-class adapter is drawn with the gray plotters.
static bool takes_gray_plotters(const GState& state) {
    return device_profile.colour && colour_is_gray(state);
}

bool swap_in_gray_pixel(const GState& state) {
    if (!takes_gray_plotters(state)) return false;
    device_profile.plot_pixel = plot_gray_pixel;
    return true;
}

PixelPlotter pixel_plotter_for(const GState& state) {
    return takes_gray_plotters(state) ? plot_gray_pixel : device_profile.plot_pixel;
}

bool swap_in_gray_span(const GState& state) {
    if (!takes_gray_plotters(state)) return false;
    device_profile.plot_span = plot_gray_span;
    return true;
}

void restore_pixel_plotter() {
    device_profile.plot_pixel = class_pixel_plotter();
}

void restore_span_plotter() {
    device_profile.plot_span = class_span_plotter();
}
