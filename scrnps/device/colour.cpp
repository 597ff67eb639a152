// Palettes and the mix of the colour being drawn: which palette colours, in
// which proportions out of 64, the plotters choose between.
#include "scrnps/device/colour.h"

#include <algorithm>
#include <cmath>

#include "pc/video/graphics.h"
#include "scrnps/device/device_profile.h"
#include "scrnps/graphics/gstate.h"
#include "scrnps/interp/interpreter.h"

const uint8_t DITHER_MATRIX[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
    {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
    {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21},
};

// EGA palette values: black, dark gray, light gray, white, red, yellow, green,
// cyan, blue, magenta, then unused black entries.
const uint8_t PALETTE_16[16] = {0, 56, 7, 63, 60, 62, 58, 59, 57, 61, 0, 0, 0, 0, 0, 0};
// Black, red, green, blue.
const uint8_t PALETTE_4[4] = {0, 60, 58, 57};

ColourMix colour_mix;

void colour_reset() {
    colour_mix = ColourMix{};
}

// The colour numbers a class mixes with.
struct ClassColours {
    int16_t first_hue;
    int16_t hue_count;
    int16_t gray_colour;
    int16_t light_shade;
};
static constexpr ClassColours COLOURS_16 = {4, 6, 2, 3};
// The light shade of the 4-colour adapter is its page background, colour 3:
// its palette has no white.
static constexpr ClassColours COLOURS_4 = {1, 3, 0, 3};
static constexpr ClassColours COLOURS_256 = {32, 224, 16, 31};

static const ClassColours& class_colours() {
    if (device_profile.many_colour) return COLOURS_256;
    if (device_profile.four_colour) return COLOURS_4;
    return COLOURS_16;
}

void palette_init(int colour_count) {
    if (colour_count == 16) {
        for (int i = 0; i < 16; ++i) pc::setpalette(i, PALETTE_16[i]);
    } else if (colour_count == 4) {
        for (int i = 0; i < 4; ++i) pc::setpalette(i, PALETTE_4[i]);
        device_profile.four_colour = true;
    } else if (colour_count == 256) {
        for (int i = 0; i < 32; ++i) {
            int v = static_cast<int>(i / 31.0 * 63.0);
            pc::setrgbpalette(i, 4 * v, 4 * v, 4 * v);
        }
        for (int i = 32; i < 256; ++i) {
            double h = (i - 32) / 223.0 + 0.333333;
            double r = hue_component(0.0, 1.0, h);
            h -= 0.333333;
            double g = hue_component(0.0, 1.0, h);
            h -= 0.333333;
            double b = hue_component(0.0, 1.0, h);
            pc::setrgbpalette(i, 4 * static_cast<int>(63 * r), 4 * static_cast<int>(63 * g),
                              4 * static_cast<int>(63 * b));
        }
        device_profile.many_colour = true;
    }
}

double hue_component(double low, double high, double h) {
    if (h > 1.0) h -= 1.0;
    if (h < 0.0) h += 1.0;
    if (h < 0.16666) return low + (high - low) * h / 0.16666;
    if (h < 0.5) return high;
    if (h < 0.666666) return low + (high - low) * (0.666666 - h) / 0.16666;
    return low;
}

void rgb_to_hls(double r, double g, double b, double& h, double& l, double& s) {
    double max = std::max({r, g, b});
    double min = std::min({r, g, b});
    l = (max + min) / 2.0;
    if (max == min) {
        s = 0.0;
        h = 100.0; // no hue
        return;
    }
    s = l < 0.5 ? (max - min) / (max + min) : (max - min) / (2.0 - max - min);
    double rc = (max - r) / ((max - min) * 6.0);
    double gc = (max - g) / ((max - min) * 6.0);
    double bc = (max - b) / ((max - min) * 6.0);
    if (r == max)
        h = bc - gc;
    else if (g == max)
        h = 0.333333 + rc - bc;
    else
        h = 0.666666 + gc - rc;
    if (h < 0.0) h += 1.0;
}

// Truncates a level toward zero and keeps it within 0 to 64.
static int16_t level_of(double v) {
    if (!(v > 0.0)) return 0;
    return v >= 64.0 ? 64 : static_cast<int16_t>(v);
}

void hue_to_colours(double h) {
    const ClassColours& cc = class_colours();
    colour_mix.gray_colour = cc.gray_colour;
    if (h == 100.0) {
        colour_mix.hue_colour = colour_mix.next_hue_colour = 8;
        colour_mix.hue_level = 64;
        return;
    }
    // A hue is a fraction of a turn: whole turns are dropped (NaN is hue 0).
    if (!(h >= 0.0 && h < 1.0)) h = std::isfinite(h) ? h - std::floor(h) : 0.0;
    double t = h * cc.hue_count;
    int k = static_cast<int>(t);
    // A hue that rounds up to a full turn is hue 0: the fraction is taken
    // before k wraps, so the level stays within one step.
    double fraction = t - k;
    if (k >= cc.hue_count) k = 0;
    colour_mix.hue_colour = static_cast<int16_t>(cc.first_hue + k);
    colour_mix.next_hue_colour =
        static_cast<int16_t>(k + 1 == cc.hue_count ? cc.first_hue : cc.first_hue + k + 1);
    colour_mix.hue_level = level_of(fraction * 65);
}

// Components outside 0 to 1 (NaN included) are drawn as the nearest colour
// of the nominal range.
static double component(double v) {
    return v > 1.0 ? 1.0 : (v > 0.0 ? v : 0.0);
}

bool colour_is_gray(const GState& state) {
    double r = component(state.red);
    return r == component(state.green) && r == component(state.blue);
}

static void select_gray(double gray) {
    ColourMix& m = colour_mix;
    if (device_profile.many_colour) {
        double t = gray * 31.0;
        m.low_colour = static_cast<int16_t>(t);
        m.high_colour = static_cast<int16_t>(std::min(m.low_colour + 1, 31));
        m.level = level_of((t - m.low_colour) * 65);
    } else if (device_profile.four_colour) {
        m.high_colour = 3;
        m.low_colour = 0;
        m.level = level_of(gray * 65);
    } else if (gray < 0.33) {
        m.level = level_of(195.0 * gray);
        m.high_colour = 1;
        m.low_colour = 0;
    } else if (gray < 0.66) {
        m.level = level_of((gray - 0.33) * 192.0);
        m.high_colour = 2;
        m.low_colour = 1;
    } else {
        m.level = level_of((gray - 0.66) * 192.0);
        m.high_colour = 3;
        m.low_colour = 2;
    }
}

void select_draw_colour(const GState& state) {
    interpreter_check_stop(); // a run stopped from outside ends before it draws more
    double r = component(state.red), g = component(state.green), b = component(state.blue);
    if (device_profile.two_colour) {
        colour_mix.level = level_of((r + g + b) / 3.0 * 65);
        return;
    }
    if (r == g && g == b) {
        select_gray((r + g + b) / 3.0);
        return;
    }
    double h, l, s;
    rgb_to_hls(r, g, b, h, l, s);
    hue_to_colours(h);
    int sat = level_of(65 * s);
    if (sat < 64) sat += (64 - sat) * 3 / 4;
    colour_mix.saturation_level = static_cast<int16_t>(sat);
    colour_mix.shade_colour = l < 0.5 ? 0 : class_colours().light_shade;
    colour_mix.shade_level = level_of(std::fabs(l - 0.5) * 130.0);
}
