// The drawing engine on a 640x480 16-colour screen: stroking a plot-like
// path of thin segments, thick and dashed strokes, and filling a large
// many-sided polygon.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

#include "pc/video/graphics.h"
#include "scrnps/device/colour.h"
#include "scrnps/device/device_profile.h"
#include "scrnps/graphics/fill.h"
#include "scrnps/graphics/gstate.h"
#include "scrnps/graphics/path_buffer.h"
#include "scrnps/graphics/stroke.h"
#include "scrnps/interp/ps_object.h"

namespace {

// Prepares the screen, profile, palette, page matrix and graphics state that the stroke and fill
// benchmarks draw with. Each benchmark then sets its own line width or dash, and rebuilds its path
// inside the timed loop, so path building is part of the measured time.
void open_screen() {
    static bool ready = false;
    ::setenv("DOSPC_SCREEN", "none", 1);
    int driver = pc::DRIVER_VGA, mode = 2;
    pc::initgraph(&driver, &mode, "");
    // The benchmark library may call a benchmark function several times; the path and graphics
    // state are initialised only on the first call in the process.
    if (!ready) {
        path_init();
        gstate_init();
        ready = true;
    }
    profile_from_driver(pc::DRIVER_VGA, 2);
    // Set after profile_from_driver, so that these sizes are the ones in force when the page
    // matrix is reset.
    device_profile.picture_width = 640;
    device_profile.picture_height = 480;
    palette_init(16);
    reset_page_matrix();
    GState& g = current_gstate();
    g.red = 0.2, g.green = 0.5, g.blue = 0.8;
    g.dash_active = 0;
    g.dash = nullptr;
}

// A sine curve across the screen in `count` segments.
void build_wave(int count) {
    path_clear();
    // The bound is inclusive because count segments need count + 1 points. For 1000 segments x
    // advances by 0.72, from 0 to 720, and y stays between 70 and 470.
    for (int i = 0; i <= count; ++i) {
        double x = 720.0 * i / count;
        path_append(x, 270.0 + 200.0 * std::sin(x / 20.0));
    }
}

void stroke_wave(benchmark::State& state, double width, bool dashed) {
    open_screen();
    current_gstate().line_width = width;
    double lengths[2] = {6.0, 3.0};
    DashPattern pattern{0.0, 2, lengths};
    if (dashed) {
        current_gstate().dash_active = 1;
        current_gstate().dash = &pattern;
    }
    for (auto _ : state) {
        build_wave(1000);
        stroke_path();
    }
    // The graphics state outlives this call, but pattern and lengths are locals, so the pointer
    // must be dropped before returning.
    current_gstate().dash_active = 0;
    current_gstate().dash = nullptr;
    state.SetItemsProcessed(state.iterations() * 1000);
}

void BM_stroke_thin_segments(benchmark::State& s) {
    stroke_wave(s, 0.0, false);
}
void BM_stroke_thick_segments(benchmark::State& s) {
    stroke_wave(s, 6.0, false);
}
void BM_stroke_dashed_segments(benchmark::State& s) {
    stroke_wave(s, 0.0, true);
}

// A circle of 1000 entries nearly filling the screen height.
void BM_fill_large_polygon(benchmark::State& state) {
    open_screen();
    for (auto _ : state) {
        path_clear();
        for (int i = 0; i < 1000; ++i) {
            // Entry 250 is a quarter turn, at (360, 530). The loop stops at 999, so the starting
            // point is not appended again.
            double a = 6.283185307179586 * i / 1000;
            path_append(360 + 260 * std::cos(a), 270 + 260 * std::sin(a));
        }
        fill_path();
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_stroke_thin_segments);
BENCHMARK(BM_stroke_thick_segments);
BENCHMARK(BM_stroke_dashed_segments);
BENCHMARK(BM_fill_large_polygon);

} // namespace
