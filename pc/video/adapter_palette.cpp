// Palettes: the 16 palette registers of the 16- and 4-colour modes (6-bit
// rgbRGB values) and the 256-entry colour table (DAC) behind them on VGA and
// the 256-colour adapter. Two-colour modes show 0 black and 1 white.
#include "pc/video/adapter_state.h"
#include "pc/video/graphics.h"

namespace pc {

namespace {

struct Rgb6 {
    uint8_t r, g, b; // 0..63 each
};

uint8_t palette_registers[16];
Rgb6 dac[256];

// The registers after a mode set: the sixteen usual colours.
constexpr uint8_t DEFAULT_REGISTERS[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

// Register value bits 0-2 are blue, green, red at two-thirds intensity, bits
// 3-5 the same at one-third.
Rgb6 rgbRGB(int value) {
    auto level = [value](int strong, int weak) {
        return static_cast<uint8_t>(((value >> strong & 1) ? 42 : 0) +
                                    ((value >> weak & 1) ? 21 : 0));
    };
    return {level(2, 5), level(1, 4), level(0, 3)};
}

uint8_t widen(uint8_t six) {
    return static_cast<uint8_t>(six << 2 | six >> 4);
}

bool has_dac(const ModeInfo& mode) {
    return mode.driver == DRIVER_VGA || mode.driver == DRIVER_IBM8514;
}

Rgb6 shown(const ModeInfo& mode, int colour) {
    switch (mode.colours) {
    case 2: return colour ? Rgb6{63, 63, 63} : Rgb6{0, 0, 0};
    case 256: return dac[colour];
    default: break;
    }
    int value = palette_registers[colour] & 63;
    return has_dac(mode) ? dac[value] : rgbRGB(value);
}

} // namespace

void palette_forget() {
    for (uint8_t& r : palette_registers) r = 0;
    for (Rgb6& entry : dac) entry = Rgb6{};
}

void palette_reset(const ModeInfo& mode) {
    for (int i = 0; i < 16; ++i) palette_registers[i] = DEFAULT_REGISTERS[i];
    // Behind the registers the table holds their 64 colours; the 256-colour
    // mode starts with the sixteen usual colours followed by a gray ramp.
    bool many = mode.colours == 256;
    for (int i = 0; i < 256; ++i) {
        uint8_t v = static_cast<uint8_t>(i < 16 ? 0 : (i - 16) * 63 / 239);
        dac[i] = many ? (i < 16 ? rgbRGB(DEFAULT_REGISTERS[i]) : Rgb6{v, v, v})
                      : (i < 64 ? rgbRGB(i) : Rgb6{0, 0, 0});
    }
}

void setpalette(int colour, int value) {
    const ModeInfo* m = adapter.mode;
    if (!m || m->colours == 2 || m->colours == 256) return;
    if (colour < 0 || colour >= m->colours) {
        adapter.result = GRAPH_ERROR;
        return;
    }
    palette_registers[colour] = static_cast<uint8_t>(value & 63);
    screen_changed();
}

void setrgbpalette(int colour, int red, int green, int blue) {
    const ModeInfo* m = adapter.mode;
    if (!m || !has_dac(*m)) return;
    if (colour < 0 || colour > 255) {
        adapter.result = GRAPH_ERROR;
        return;
    }
    auto six = [](int v) { return static_cast<uint8_t>((v < 0 ? 0 : v > 255 ? 255 : v) >> 2); };
    dac[colour] = {six(red), six(green), six(blue)};
    screen_changed();
}

void palette_to_rgb(const ModeInfo& mode, std::vector<uint8_t>& rgb) {
    rgb.resize(static_cast<size_t>(mode.colours) * 3);
    for (int c = 0; c < mode.colours; ++c) {
        Rgb6 v = shown(mode, c);
        rgb[3 * c] = widen(v.r);
        rgb[3 * c + 1] = widen(v.g);
        rgb[3 * c + 2] = widen(v.b);
    }
}

} // namespace pc
