// The PNG file of a screen: packing the visible page, and writing the file
// from the packed rows or from a byte-a-pixel copy, for a two-colour and a
// sixteen-colour screen with a fan of lines and some text on it. The file goes to a
// memory file system where there is one, so the encoding is what is timed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "pc/display/png_screen.h"
#include "pc/video/graphics.h"

namespace {

const struct {
    const char* name;
    int driver, mode;
} MODES[] = {
    {"mcga_2_colours", pc::DRIVER_MCGA, 5},
    {"vgahi_16_colours", pc::DRIVER_VGA, 2},
};

void open_picture(int index) {
    ::setenv("DOSPC_SCREEN", "none", 1); // closing the adapter shows nothing
    int driver = MODES[index].driver, mode = MODES[index].mode;
    pc::initgraph(&driver, &mode, "");
    int w = pc::getmaxx() + 1, h = pc::getmaxy() + 1;
    for (int i = 0; i < 40; ++i) {
        pc::setcolor(1 + i % pc::getmaxcolor());
        pc::line(0, i * h / 40, w - 1, h - 1 - i * h / 40);
        pc::line(i * w / 40, 0, w - 1 - i * w / 40, h - 1);
    }
    pc::outtextxy(w / 4, h / 4, "The quick brown fox jumps over the lazy dog");
}

std::string out_path() {
    std::filesystem::path dir = std::filesystem::is_directory("/dev/shm")
                                    ? std::filesystem::path("/dev/shm")
                                    : std::filesystem::temp_directory_path();
    return (dir / ("bench_png_" + std::to_string(getpid()) + ".png")).string();
}

void finish(benchmark::State& state, const std::string& path) {
    std::error_code ignored;
    auto size = std::filesystem::file_size(path, ignored);
    state.counters["file_bytes"] = static_cast<double>(ignored ? 0 : size);
    std::remove(path.c_str());
    state.SetLabel(MODES[state.range(0)].name);
    pc::closegraph();
}

void pack_page(benchmark::State& state) {
    open_picture(static_cast<int>(state.range(0)));
    pc::PackedScreen screen;
    for (auto _ : state) {
        pc::visible_page_packed(screen);
        benchmark::DoNotOptimize(screen.rows.data());
    }
    state.SetLabel(MODES[state.range(0)].name);
    pc::closegraph();
}

void write_packed(benchmark::State& state) {
    open_picture(static_cast<int>(state.range(0)));
    std::string path = out_path(), error;
    for (auto _ : state) {
        pc::PackedScreen screen;
        if (!pc::visible_page_packed(screen) || !pc::png_write_packed(path.c_str(), screen, error))
            state.SkipWithError(error.c_str());
    }
    finish(state, path);
}

void write_from_colour_numbers(benchmark::State& state) {
    open_picture(static_cast<int>(state.range(0)));
    std::string path = out_path(), error;
    for (auto _ : state) {
        pc::ScreenImage image;
        if (!pc::visible_page(image) || !pc::png_write_screen(path.c_str(), image, error))
            state.SkipWithError(error.c_str());
    }
    finish(state, path);
}

BENCHMARK(pack_page)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(write_packed)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(write_from_colour_numbers)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

} // namespace
