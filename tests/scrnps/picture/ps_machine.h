// A previewer set up as the program start does it, on one adapter of the
// virtual PC, for tests that run picture text and look at the screen.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "pc/dos/dos_stream.h"
#include "pc/machine.h"
#include "pc/video/graphics.h"
#include "scrnps/device/device_profile.h"
#include "scrnps/device/screen.h"
#include "scrnps/graphics/gstate.h"
#include "scrnps/graphics/path_buffer.h"
#include "scrnps/graphics/text.h"
#include "scrnps/interp/operator_table.h"
#include "scrnps/interp/options.h"
#include "scrnps/interp/program_start.h"
#include "scrnps/interp/ps_object.h"
#include "scrnps/interp/scanner.h"
#include "scrnps/picture/picture_scale.h"

namespace ps_machine {

// Opens the named device ("vgahi", "mcga", ...) with the given switches and
// builds the interpreter on it, after the virtual PC and the previewer have
// been put back as a fresh process has them.
inline void start(const char* device = "vgahi", bool reverse = false, bool equal_scale = true) {
    pc::pc_reset();
    scrnps_reset();
    ::setenv("DOSPC_SCREEN", "none", 1);
    static char program[] = "scrnps", input[] = "picture.ps";
    char* argv[] = {program, input, nullptr};
    const char* bad = nullptr;
    parse_options(2, argv, &bad);
    options.device_name = device;
    options.reverse_video = reverse;
    options.equal_scale = equal_scale;
    path_init();
    gstate_init();
    stack_init();
    screen_open();
    text_style_init();
    register_operators();
    reset_page_matrix();
}

inline void stop() {
    screen_close();
}

// Runs picture text through the scanner as the program runs a file.
inline void run(const std::string& text) {
    char name[] = "/tmp/ps-machine-XXXXXX";
    int fd = ::mkstemp(name);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ::close(fd);
    pc::DosStream* stream = pc::dos_fopen(name, "r");
    ASSERT_NE(stream, nullptr);
    run_file(stream);
    pc::dos_fclose(stream);
    std::remove(name);
}

// The colour numbers of the picture area, row 0 (top) first.
inline std::vector<uint8_t> screen() {
    std::vector<uint8_t> pixels;
    for (int y = 0; y < device_profile.picture_height; ++y) {
        for (int x = 0; x < device_profile.picture_width; ++x) {
            pixels.push_back(static_cast<uint8_t>(pc::getpixel(x, y)));
        }
    }
    return pixels;
}

// The smallest box holding every pixel of the colour, edges inclusive.
struct InkBox {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    bool empty() const { return x1 < 0; }
};
inline InkBox ink_box(int colour, int left = 0, int top = 0, int right = -1, int bottom = -1) {
    if (right < 0) right = device_profile.picture_width - 1;
    if (bottom < 0) bottom = device_profile.picture_height - 1;
    InkBox box;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            if (pc::getpixel(x, y) != colour) continue;
            if (x < box.x0) box.x0 = x;
            if (x > box.x1) box.x1 = x;
            if (y < box.y0) box.y0 = y;
            if (y > box.y1) box.y1 = y;
        }
    }
    return box;
}

// The operand stack from the bottom, Reals as numbers, others as -1e300.
inline std::vector<double> stack_reals() {
    std::vector<double> values;
    for (int i = 0; i < operand_stack.count; ++i) {
        const PsObject& o = operand_stack.slots[i];
        values.push_back(o.type == Real ? o.value.real : -1e300);
    }
    return values;
}

// The elements of an Array record as numbers.
inline std::vector<double> array_reals(const PsObject& o) {
    std::vector<double> values;
    if (o.type != Array) return values;
    for (int i = 0; i < o.value.array->count; ++i)
        values.push_back(o.value.array->elements[i].value.real);
    return values;
}

} // namespace ps_machine
