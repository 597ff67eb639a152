// Drawing tests: a 640 by 480 16-colour screen, a tiny program runner and
// pictures of screen windows as rows of '.' (background) and '#' (set).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "pc/machine.h"
#include "pc/video/graphics.h"
#include "scrnps/device/colour.h"
#include "scrnps/device/device_profile.h"
#include "scrnps/graphics/gstate.h"
#include "scrnps/graphics/path_buffer.h"
#include "scrnps/interp/operator_table.h"
#include "scrnps/interp/options.h"
#include "scrnps/interp/program_start.h"
#include "scrnps/interp/ps_object.h"

namespace draw_test {

// Runs picture text made of numbers and built-in operator names.
inline void run(const char* text) {
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        char* end = nullptr;
        double v = std::strtod(word.c_str(), &end);
        if (end && *end == '\0') {
            push_real(v);
            continue;
        }
        bool found = false;
        for (const OperatorEntry& op : OPERATOR_TABLE) {
            if (word == op.name) {
                current_command = op.name;
                op.routine();
                found = true;
                break;
            }
        }
        if (!found) ADD_FAILURE() << "unknown name " << word;
    }
}

// Pixel (x, y) of the window as '#' when it is not the background colour 0.
inline std::string picture(int x0, int y0, int width, int height) {
    std::string rows;
    for (int y = y0; y < y0 + height; ++y) {
        for (int x = x0; x < x0 + width; ++x) rows += pc::getpixel(x, y) ? '#' : '.';
        rows += '\n';
    }
    return rows;
}

inline int count_set(int x0, int y0, int width, int height) {
    int n = 0;
    for (int y = y0; y < y0 + height; ++y)
        for (int x = x0; x < x0 + width; ++x) n += pc::getpixel(x, y) != 0;
    return n;
}

// The entries of the current path; a break reads as (-1, 0).
inline std::vector<std::pair<int, int>> path_entries() {
    std::vector<std::pair<int, int>> out;
    const GState& g = current_gstate();
    for (int i = g.path_start; i < g.path_end; ++i) {
        const DevicePoint& p = path_buffer.entries[i];
        out.emplace_back(p.x, is_path_break(p) ? 0 : p.y);
    }
    return out;
}

// User units are device pixels: x to the right, y downward.
inline void set_pixel_matrix(double scale = 1.0) {
    current_gstate().ctm = Matrix{scale, scale, 0.0, 0.0, 0.0, 0.0};
}

// A dash pattern that lives for the test.
struct Dash {
    double lengths[8];
    DashPattern pattern;
    Dash(std::initializer_list<double> values, double offset) {
        int i = 0;
        for (double v : values) lengths[i++] = v;
        pattern = DashPattern{offset, static_cast<int16_t>(values.size()), lengths};
    }
    void install() {
        current_gstate().dash_active = 1;
        current_gstate().dash = &pattern;
    }
};

// Opens the VGA 640x480 16-colour mode afresh: every pixel colour 0.
inline void clear_screen() {
    int driver = pc::DRIVER_VGA, mode = 2;
    pc::initgraph(&driver, &mode, "");
}

// A cleared VGA 640x480 screen (16 colours, 64 pixels per inch each way),
// one graphics level with the page matrix, an empty path and white ink
// (gray 1 is colour 3 everywhere; the background is colour 0).
class DrawTest : public ::testing::Test {
  protected:
    void SetUp() override {
        pc::pc_reset();
        scrnps_reset();
        path_init();
        stack_init();
        gstate_init();
        clear_screen();
        profile_from_driver(pc::DRIVER_VGA, 2);
        device_profile.picture_width = static_cast<int16_t>(pc::getmaxx() + 1);
        device_profile.picture_height = static_cast<int16_t>(pc::getmaxy() + 1);
        palette_init(16);
        reset_page_matrix();
        options.reverse_video = false;
        GState& g = current_gstate();
        g.red = g.green = g.blue = 1.0;
    }
    void TearDown() override {
        // Test patterns are not allocated: no level may hand one on to be freed.
        for (int i = 0; i < gstate_stack.count; ++i) gstate_stack.levels[i].dash = nullptr;
        current_gstate().dash_active = 0;
        pc::closegraph();
    }
};

} // namespace draw_test
