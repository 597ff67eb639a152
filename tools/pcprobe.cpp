// pcprobe: tries the virtual PC's keyboard and screen by hand or from tests.
//
//   pcprobe keys                 prints every key read ("word flags" in hex)
//                                until Ctrl-C is typed
//   pcprobe screen [DRIVER MODE] shows colour bars, waits for one key, prints
//                                it and leaves graphics mode
//   pcprobe fatal [DRIVER MODE]  shows colour bars and ends with status 1
//                                while still in graphics mode
//   pcprobe has-window           status 0 when this build has a window
// Every run registers an exit step that writes "exit step" on standard error.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "pc/display/window.h"
#include "pc/keys/keyboard.h"
#include "pc/machine.h"
#include "pc/video/graphics.h"

namespace {

void report_exit_step() {
    std::fputs("exit step\n", stderr);
}

void print_key(uint16_t word) {
    std::printf("%04x %02x\n", word, pc::bios_shift_flags());
    std::fflush(stdout);
}

int read_keys() {
    for (;;) {
        uint16_t word = pc::bios_read_key();
        print_key(word);
        if (word == 0x2E03) return 0;
    }
}

// One vertical bar for each of the first 16 colours (all of them when fewer).
void draw_bars() {
    int colours = pc::getmaxcolor() + 1;
    int bars = colours < 16 ? colours : 16;
    int width = pc::getmaxx() + 1, height = pc::getmaxy() + 1;
    for (int y = 0; y < height; ++y)
        for (int bar = 0; bar < bars; ++bar)
            pc::hline(y, bar * width / bars, (bar + 1) * width / bars - 1, bar);
}

bool open_screen(int argc, char** argv) {
    int driver = argc > 3 ? std::atoi(argv[2]) : pc::DRIVER_DETECT;
    int mode = argc > 3 ? std::atoi(argv[3]) : 0;
    pc::initgraph(&driver, &mode, "");
    if (pc::graphresult() != pc::GRAPH_OK) {
        std::fprintf(stderr, "pcprobe: initgraph failed with %d\n", pc::graphresult());
        return false;
    }
    draw_bars();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "has-window") == 0) return pc::window_built_in() ? 0 : 1;
    pc::pc_start();
    pc::pc_at_exit(report_exit_step);
    const char* what = argc > 1 ? argv[1] : "";
    if (std::strcmp(what, "keys") == 0) pc::pc_exit(read_keys());
    if (std::strcmp(what, "screen") == 0 || std::strcmp(what, "fatal") == 0) {
        if (!open_screen(argc, argv)) pc::pc_exit(1);
        if (what[0] == 'f') {
            std::fputs("pcprobe: ending in graphics mode\n", stderr);
            pc::pc_exit(1);
        }
        print_key(pc::bios_read_key());
        pc::closegraph();
        return 0;
    }
    std::fputs("usage: pcprobe keys | screen [DRIVER MODE] | fatal [DRIVER MODE] | has-window\n",
               stderr);
    pc::pc_exit(1);
}
