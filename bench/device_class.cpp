// Per device class: choosing the dither mix of a colour (done again for every
// stroke segment, disc and polygon) and single dithered pixels through the
// pixel plotter in the slot, as strokes and discs set them.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "pc/video/graphics.h"
#include "scrnps/device/colour.h"
#include "scrnps/device/device_profile.h"
#include "scrnps/graphics/gstate.h"

namespace {

const struct {
    const char* name;
    int driver, mode;
} CLASSES[] = {
    {"mcga_two_colour", pc::DRIVER_MCGA, 5},
    {"egalow_four_colour", pc::DRIVER_EGA64, 1},
    {"vgahi_sixteen_colour", pc::DRIVER_VGA, 2},
    {"ibm8514_256_colour", pc::DRIVER_IBM8514, 1},
};

// Colours of a picture: grays, pure and mixed hues.
const double COLOURS[][3] = {
    {0.0, 0.0, 0.0}, {0.5, 0.5, 0.5}, {1.0, 0.0, 0.0}, {1.0, 0.5, 0.2},
    {0.2, 0.6, 0.9}, {0.8, 0.8, 0.1}, {0.3, 0.3, 0.3}, {0.6, 0.1, 0.7},
};
constexpr int COLOUR_COUNT = sizeof COLOURS / sizeof COLOURS[0];

GState colour_state(int k) {
    GState s{};
    s.red = COLOURS[k][0];
    s.green = COLOURS[k][1];
    s.blue = COLOURS[k][2];
    return s;
}

void open_class(int index) {
    ::setenv("DOSPC_SCREEN", "none", 1);
    int driver = CLASSES[index].driver, mode = CLASSES[index].mode;
    pc::initgraph(&driver, &mode, "");
    device_profile_reset();
    profile_from_driver(static_cast<int16_t>(driver), static_cast<int16_t>(mode));
    palette_init(device_profile.colour_count);
}

// state.range(0): the device class.
void colour_selection(benchmark::State& state) {
    open_class(static_cast<int>(state.range(0)));
    GState states[COLOUR_COUNT];
    for (int k = 0; k < COLOUR_COUNT; ++k) states[k] = colour_state(k);
    int k = 0;
    for (auto _ : state) {
        select_draw_colour(states[k]);
        benchmark::DoNotOptimize(colour_mix);
        k = (k + 1) % COLOUR_COUNT;
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(CLASSES[state.range(0)].name);
    pc::closegraph();
}

// state.range(0): the device class; range(1): 1 for a gray (the gray plotter
// on colour classes), 0 for a mixed hue.
void dithered_pixels(benchmark::State& state) {
    open_class(static_cast<int>(state.range(0)));
    GState s = colour_state(state.range(1) ? 1 : 3);
    select_draw_colour(s);
    bool swapped = swap_in_gray_pixel(s);
    int w = pc::getmaxx() + 1, h = pc::getmaxy() + 1;
    int x = 0, y = 0;
    for (auto _ : state) {
        device_profile.plot_pixel(x, y);
        if (++x == w) {
            x = 0;
            if (++y == h) y = 0;
        }
    }
    if (swapped) restore_pixel_plotter();
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(CLASSES[state.range(0)].name);
    pc::closegraph();
}

void class_arguments(benchmark::internal::Benchmark* b) {
    for (int c = 0; c < static_cast<int>(std::size(CLASSES)); ++c) b->Args({c});
}

void pixel_arguments(benchmark::internal::Benchmark* b) {
    for (int c = 0; c < static_cast<int>(std::size(CLASSES)); ++c) {
        b->Args({c, 0});
        b->Args({c, 1});
    }
}

} // namespace

BENCHMARK(colour_selection)->Apply(class_arguments);
BENCHMARK(dithered_pixels)->Apply(pixel_arguments);
