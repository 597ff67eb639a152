// The screen presenter: DOSPC_SCREEN chooses a window, a PNG file or nothing.
// The program is single-threaded, so the picture is presented whenever the
// program waits or tests for a key and when it leaves graphics mode.
#include "pc/display/present.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "pc/base/exit.h"
#include "pc/base/settings.h"
#include "pc/display/png_screen.h"
#include "pc/display/window.h"
#include "pc/video/graphics.h"

namespace pc {

namespace {

enum ScreenKind { SCREEN_NONE, SCREEN_PNG, SCREEN_WINDOW };

struct Presenter {
    bool settings_read;
    ScreenKind kind;
    std::string png_path;
    bool png_written;
    uint64_t png_generation;
    bool window_closed; // closed by its user: not opened again in this graphics mode
    bool window_asked;  // DOSPC_SCREEN says window (not only the default)
};

Presenter presenter;

void ensure_settings() {
    if (!presenter.settings_read) screen_settings_check();
}

// Writes the PNG when the picture changed since the last one. A file that
// cannot be written ends the program: a run must not seem to succeed
// without its picture. The file is given up first, so the last look at the
// picture on the way out does not try it (and report it) again.
void write_png() {
    PackedScreen image;
    uint64_t generation = screen_generation();
    if (presenter.png_written && generation == presenter.png_generation) return;
    if (!visible_page_packed(image)) return;
    std::string error;
    if (!png_write_packed(presenter.png_path.c_str(), image, error)) {
        presenter.kind = SCREEN_NONE;
        std::fprintf(stderr, "DOSPC_SCREEN: cannot write \"%s\": %s\n", presenter.png_path.c_str(),
                     error.c_str());
        pc_exit(2);
    }
    presenter.png_written = true;
    presenter.png_generation = generation;
}

void open_window() {
    if (window_is_open() || presenter.window_closed || !graphics_mode()) return;
    std::string error;
    if (!window_open(error)) {
        // A window that was only the default gives way to no screen at all.
        presenter.window_closed = true;
        if (!presenter.window_asked) {
            presenter.kind = SCREEN_NONE;
            return;
        }
        std::fprintf(stderr, "DOSPC_SCREEN: cannot open the window: %s\n", error.c_str());
        pc_exit(2);
    }
}

// The last look at the picture when the program ends: a run that ends in
// graphics mode (also by a fatal error) still leaves its PNG.
void present_at_end() {
    if (presenter.kind == SCREEN_PNG && graphics_mode()) write_png();
    window_close();
}

} // namespace

void presenter_reset() {
    window_reset();
    presenter = Presenter{};
}

void screen_settings_check() {
    presenter.settings_read = true;
    const char* value = setting("DOSPC_SCREEN");
    const char* expected = window_built_in() ? "window, png:FILE or none" : "png:FILE or none";
    if (!value || !*value) {
        presenter.kind = window_display_available() ? SCREEN_WINDOW : SCREEN_NONE;
    } else if (std::strcmp(value, "none") == 0) {
        presenter.kind = SCREEN_NONE;
    } else if (std::strncmp(value, "png:", 4) == 0 && value[4]) {
        presenter.kind = SCREEN_PNG;
        presenter.png_path = value + 4;
    } else if (std::strcmp(value, "window") == 0 && window_built_in()) {
        if (!window_display_available())
            setting_error("DOSPC_SCREEN", value, "png:FILE or none where there is no display");
        presenter.kind = SCREEN_WINDOW;
        presenter.window_asked = true;
    } else {
        setting_error("DOSPC_SCREEN", value, expected);
    }
    pc_at_exit_machine(present_at_end);
}

void screen_presenter_leaving_graphics() {
    ensure_settings();
    if (presenter.kind == SCREEN_PNG) write_png();
    window_close();
    presenter.window_closed = false;
}

namespace {

void serve_window(bool redraw_now) {
    open_window();
    window_serve(redraw_now);
    if (!window_is_open()) presenter.window_closed = true;
}

} // namespace

void screen_present_wait() {
    ensure_settings();
    if (!graphics_mode()) return;
    if (presenter.kind == SCREEN_PNG) write_png();
    if (presenter.kind == SCREEN_WINDOW) {
        serve_window(true);
    }
}

void screen_present_poll() {
    ensure_settings();
    if (presenter.kind != SCREEN_WINDOW || !graphics_mode()) return;
    serve_window(false);
}

} // namespace pc
