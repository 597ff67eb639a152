// Dithered and one-colour spans on the 16-colour and 256-colour adapters: the
// inner loop of every fill.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "pc/video/graphics.h"
#include "scrnps/device/colour.h"
#include "scrnps/device/device_profile.h"
#include "scrnps/graphics/gstate.h"

namespace {

// Times whole-screen fills through the span plotter held in the device profile. Opening sets up
// the adapter, then the profile, then the palette, which needs the profile's colour count. Each
// benchmark only supplies a mode and a colour to the shared fill routine.
void open(int driver, int mode) {
    ::setenv("DOSPC_SCREEN", "none", 1);
    // initgraph gets the addresses of the by-value parameters, so the profile below is built from
    // whatever they hold afterwards.
    pc::initgraph(&driver, &mode, "");
    device_profile_reset();
    profile_from_driver(static_cast<int16_t>(driver), static_cast<int16_t>(mode));
    palette_init(device_profile.colour_count);
}

// Fills the whole screen with full-width spans of one colour mix.
void fill_screen(benchmark::State& state, int driver, int mode, double r, double g, double b) {
    open(driver, mode);
    GState s{};
    s.red = r;
    s.green = g;
    s.blue = b;
    select_draw_colour(s);
    // Follows the colour selection and precedes the loop, which calls through device_profile and
    // so uses whichever plotter is now installed.
    swap_in_gray_span(s);
    int width = pc::getmaxx() + 1, height = pc::getmaxy() + 1;
    for (auto _ : state)
        for (int y = 0; y < height; ++y) device_profile.plot_span(y, 0, width);
    restore_span_plotter();
    // Items are pixels: one iteration at 640x480 counts 307200.
    state.SetItemsProcessed(state.iterations() * width * height);
    pc::closegraph();
}

void BM_vga_dithered_colour(benchmark::State& s) {
    fill_screen(s, pc::DRIVER_VGA, 2, 1, 0.5, 0.2);
}
void BM_vga_dithered_gray(benchmark::State& s) {
    fill_screen(s, pc::DRIVER_VGA, 2, 0.5, 0.5, 0.5);
}
void BM_vga_solid(benchmark::State& s) {
    fill_screen(s, pc::DRIVER_VGA, 2, 1, 0, 0);
}
void BM_8514_dithered_colour(benchmark::State& s) {
    fill_screen(s, pc::DRIVER_IBM8514, 1, 1, 0.5, 0.2);
}
void BM_cga_dithered(benchmark::State& s) {
    fill_screen(s, pc::DRIVER_CGA, 4, 0.5, 0.5, 0.5);
}

BENCHMARK(BM_vga_dithered_colour);
BENCHMARK(BM_vga_dithered_gray);
BENCHMARK(BM_vga_solid);
BENCHMARK(BM_8514_dithered_colour);
BENCHMARK(BM_cga_dithered);

} // namespace
