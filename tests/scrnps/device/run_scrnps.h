// Runs the scrnps program on a picture with the screen written as a PNG and
// collects its exit status, its error stream and the last screen.
#pragma once

#include <unistd.h>

#include <string>
#include <vector>

#include "pc/display/png_screen.h"
#include "tests/support/run_program.h"

namespace run_scrnps {

struct Result {
    int status = -1;    // exit status, -1 when it did not exit normally
    std::string errors; // everything written to the error stream
    bool has_screen = false;
    pc::ScreenImage screen;

    int pixel(int x, int y) const {
        return screen.pixels[static_cast<size_t>(y) * screen.width + x];
    }
    // How many pixels of the rectangle have the colour number.
    int count(int x0, int y0, int width, int height, int colour) const {
        int n = 0;
        for (int y = y0; y < y0 + height; ++y)
            for (int x = x0; x < x0 + width; ++x) n += pixel(x, y) == colour;
        return n;
    }
};

// A private directory for one run, removed with its files afterwards.
struct RunDirectory {
    std::string path = test_support::make_temp_dir();
    ~RunDirectory() {
        for (const char* f : {"/picture.ps", "/screen.png"}) ::unlink((path + f).c_str());
        ::rmdir(path.c_str());
    }
};

// Runs scrnps with the arguments, then the picture file holding `picture`;
// `settings` are extra NAME=VALUE machine settings. A key is always waiting.
inline Result run(const std::vector<std::string>& arguments, const std::string& picture = "",
                  const std::vector<std::string>& settings = {}) {
    RunDirectory dir;
    std::string picture_path = dir.path + "/picture.ps", png = dir.path + "/screen.png";
    test_support::write_file(picture_path, picture);
    std::vector<std::string> args = arguments;
    args.push_back(picture_path);
    test_support::RunOptions options;
    options.env = {{"DOSPC_SCREEN", "png:" + png}, {"DOSPC_KEYS", "x"}};
    for (const auto& setting : test_support::settings_env(settings)) options.env.push_back(setting);
    test_support::RunResult run =
        test_support::run_program(test_support::scrnps_path(), args, options);

    Result result;
    result.status = run.signal ? -1 : run.status;
    result.errors = run.err;
    result.has_screen = pc::png_read_screen(png.c_str(), result.screen);
    return result;
}

} // namespace run_scrnps
