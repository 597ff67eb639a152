// Pixels per second of the adapter's two hot paths, horizontal spans and
// single pixels, for each memory layout.
#include <benchmark/benchmark.h>

#include "pc/video/graphics.h"

namespace {

// Each row of this table becomes one adapter layout to measure: the argument builders hand its
// index to the benchmarks, which open that mode, draw in a timed loop, then label the result and
// close the adapter. Screen size is read back after opening, so loops wrap at the real edges.
const struct {
    const char* name;
    int driver, mode;
} MODES[] = {
    {"cga_banked_1bpp", pc::DRIVER_CGA, 4},       {"mcga_linear_1bpp", pc::DRIVER_MCGA, 5},
    {"ega_planar_16", pc::DRIVER_EGA, 1},         {"egalow_planar_4", pc::DRIVER_EGA64, 1},
    {"vgahi_planar_16", pc::DRIVER_VGA, 2},       {"hercules_banked_1bpp", pc::DRIVER_HERCMONO, 0},
    {"ibm8514_bytes_256", pc::DRIVER_IBM8514, 1},
};

void open(int index) {
    int driver = MODES[index].driver, mode = MODES[index].mode;
    pc::initgraph(&driver, &mode, "");
}

// state.range(0): mode; state.range(1): span length (0: the whole row).
void spans(benchmark::State& state) {
    open(static_cast<int>(state.range(0)));
    int w = pc::getmaxx() + 1, h = pc::getmaxy() + 1;
    int length = state.range(1) ? static_cast<int>(state.range(1)) : w;
    int y = 0, x0 = 0, colour = 1;
    for (auto _ : state) {
        pc::hline(y, x0, x0 + length - 1, colour);
        if (++y == h) y = 0;
        // The modulus keeps the span on the row: with w 640 and length 37 starts run from 0 to
        // 603, ending at 639 at most. A full-row span gives modulus 1, so x0 stays 0. Steps of 13
        // vary the alignment within a byte: 0, 5, 2, 7.
        x0 = (x0 + 13) % (w - length + 1);
        colour = (colour + 1) & 15;
    }
    state.SetItemsProcessed(state.iterations() * length);
    state.SetLabel(MODES[state.range(0)].name);
    pc::closegraph();
}

void pixels(benchmark::State& state) {
    open(static_cast<int>(state.range(0)));
    int w = pc::getmaxx() + 1, h = pc::getmaxy() + 1;
    int x = 0, y = 0, colour = 1;
    for (auto _ : state) {
        pc::putpixel(x, y, colour);
        if (++x == w) {
            x = 0;
            if (++y == h) y = 0;
            // The colour changes once per row here, not per pixel.
            colour = (colour + 1) & 15;
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(MODES[state.range(0)].name);
    pc::closegraph();
}

void span_arguments(benchmark::internal::Benchmark* b) {
    for (int m = 0; m < static_cast<int>(std::size(MODES)); ++m) {
        b->Args({m, 0});
        b->Args({m, 37});
    }
}

void pixel_arguments(benchmark::internal::Benchmark* b) {
    for (int m = 0; m < static_cast<int>(std::size(MODES)); ++m) b->Args({m});
}

} // namespace

BENCHMARK(spans)->Apply(span_arguments);
BENCHMARK(pixels)->Apply(pixel_arguments);
