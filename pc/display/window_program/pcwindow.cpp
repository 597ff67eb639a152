// The window program: shows in a window the screens that a program of the
// virtual PC sends it, stretched to the 4:3 shape of a PC monitor with sharp
// pixels and letterboxed when the window is resized to another shape, and
// sends back the keys typed there and the window's closing. The program
// starts it at its first window, so that the program itself links none of
// the window system's libraries and starts as fast as a program can.
// Talks on WINDOW_PROGRAM_FD; ends when its user closes the window or the
// program goes away.
#include <SDL.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <vector>

#include "pc/display/window.h"
#include "pc/display/window_protocol.h"
#include "pc/keys/breaks.h"
#include "pc/keys/key_codes.h"

namespace {

using pc::WindowReport;
using pc::WindowScreenRecord;

constexpr int fd = pc::WINDOW_PROGRAM_FD;
constexpr int EVENT_SLICE_MS = 10;

struct Screen {
    WindowScreenRecord record;
    std::vector<uint8_t> pixels;
};

struct Window {
    SDL_Window* window;
    SDL_Renderer* renderer;
    SDL_Texture* texture;
    int texture_width, texture_height;
    bool text_after_key_taken; // the key's text already went in as a key of its own
    std::vector<uint32_t> argb;
};
Window win;

bool report(uint16_t kind, uint16_t value) {
    WindowReport r{kind, value};
    return pc::window_send(fd, &r, sizeof r, -1);
}

// The next screen; false at the program's end or on a record no program of
// this build sends.
bool read_screen(Screen& s) {
    if (!pc::window_receive(fd, &s.record, sizeof s.record, -1)) return false;
    const WindowScreenRecord& r = s.record;
    if (r.width < 1 || r.width > pc::WINDOW_SCREEN_MAX_SIDE || r.height < 1 ||
        r.height > pc::WINDOW_SCREEN_MAX_SIDE || r.colours < 1 || r.colours > 256)
        return false;
    s.pixels.resize(static_cast<size_t>(r.width) * static_cast<size_t>(r.height));
    return pc::window_receive(fd, s.pixels.data(), s.pixels.size(), -1);
}

// The largest 4:3 rectangle in the middle of the window.
SDL_Rect monitor_rect(int out_w, int out_h) {
    SDL_Rect r;
    if (out_w * 3 >= out_h * 4) {
        r.h = out_h;
        r.w = out_h * 4 / 3;
    } else {
        r.w = out_w;
        r.h = out_w * 3 / 4;
    }
    r.x = (out_w - r.w) / 2;
    r.y = (out_h - r.h) / 2;
    return r;
}

bool update_texture(const Screen& s) {
    const WindowScreenRecord& r = s.record;
    if (!win.texture || win.texture_width != r.width || win.texture_height != r.height) {
        if (win.texture) SDL_DestroyTexture(win.texture);
        win.texture = SDL_CreateTexture(win.renderer, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_STREAMING, r.width, r.height);
        if (!win.texture) return false;
        win.texture_width = r.width;
        win.texture_height = r.height;
    }
    uint32_t colours[256] = {};
    for (int i = 0; i < r.colours; ++i) {
        const uint8_t* c = &r.palette_rgb[static_cast<size_t>(i) * 3];
        colours[i] = 0xFF000000u | uint32_t{c[0]} << 16 | uint32_t{c[1]} << 8 | c[2];
    }
    win.argb.resize(s.pixels.size());
    for (size_t i = 0; i < s.pixels.size(); ++i) win.argb[i] = colours[s.pixels[i]];
    SDL_UpdateTexture(win.texture, nullptr, win.argb.data(), r.width * 4);
    return true;
}

void redraw() {
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(win.renderer, &out_w, &out_h);
    SDL_Rect dest = monitor_rect(out_w, out_h);
    SDL_SetRenderDrawColor(win.renderer, 0, 0, 0, 255);
    SDL_RenderClear(win.renderer);
    if (win.texture) SDL_RenderCopy(win.renderer, win.texture, nullptr, &dest);
    SDL_RenderPresent(win.renderer);
}

bool open_window(const Screen& first, std::string& error) {
    // The program handles the end signals; this one simply ends with it.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    // Only the display systems that are there are tried.
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* x = std::getenv("DISPLAY");
    if (!(wayland && *wayland))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    else if (!(x && *x))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    // A window nobody can see would wait for keys nobody can type.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) {
        error = "no display to show it on";
        return false;
    }
    int w = first.record.width < 640 ? 640 : first.record.width;
    win.window = SDL_CreateWindow("virtual PC screen", SDL_WINDOWPOS_UNDEFINED,
                                  SDL_WINDOWPOS_UNDEFINED, w, w * 3 / 4, SDL_WINDOW_RESIZABLE);
    if (win.window) win.renderer = SDL_CreateRenderer(win.window, -1, 0);
    if (win.window && !win.renderer)
        win.renderer = SDL_CreateRenderer(win.window, -1, SDL_RENDERER_SOFTWARE);
    if (!win.renderer) {
        error = SDL_GetError();
        return false;
    }
    SDL_StartTextInput();
    if (!update_texture(first)) {
        error = SDL_GetError();
        return false;
    }
    redraw();
    return true;
}

bool send_key(const SDL_KeyboardEvent& key) {
    // Ctrl-Pause is Ctrl-Break, whose word is 0000h.
    if ((key.keysym.sym == SDLK_PAUSE && (key.keysym.mod & KMOD_CTRL)) ||
        key.keysym.sym == SDLK_CANCEL) {
        win.text_after_key_taken = true;
        return report(pc::WINDOW_KEY, pc::KEY_CTRL_BREAK);
    }
    uint16_t word = pc::window_key_word(key.keysym.sym, key.keysym.mod);
    win.text_after_key_taken = word != 0;
    return word == 0 || report(pc::WINDOW_KEY, word);
}

bool send_text(const char* text) {
    if (win.text_after_key_taken) return true;
    for (const char* p = text; *p; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        // Characters outside ASCII have no PC key here.
        if (c >= 0x20 && c <= 0x7E && !report(pc::WINDOW_KEY, pc::key_word_for_char(c)))
            return false;
    }
    return true;
}

// Serves the window until its user closes it or the program goes away.
void serve() {
    Screen screen;
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, EVENT_SLICE_MS) > 0) {
            if (!read_screen(screen)) return;
            // A picture that cannot be shown ends the window, rather than
            // leave it showing an old one.
            if (!update_texture(screen)) {
                report(pc::WINDOW_CLOSED, 0);
                return;
            }
            redraw();
        }
        bool expose = false;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT ||
                (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
                report(pc::WINDOW_CLOSED, 0);
                return;
            }
            bool sent = true;
            if (e.type == SDL_KEYDOWN) sent = send_key(e.key);
            if (e.type == SDL_TEXTINPUT) sent = send_text(e.text.text);
            if (!sent) return;
            if (e.type == SDL_WINDOWEVENT) expose = true;
        }
        if (expose) redraw();
    }
}

} // namespace

int main() {
    std::signal(SIGPIPE, SIG_IGN);
    Screen first;
    if (!read_screen(first)) return 1;
    std::string error;
    if (!open_window(first, error)) {
        if (error.size() > 200) error.resize(200);
        if (error.empty()) error = "the window did not open";
        if (report(pc::WINDOW_FAILED, static_cast<uint16_t>(error.size())))
            pc::window_send(fd, error.data(), error.size(), -1);
        SDL_Quit();
        return 1;
    }
    if (report(pc::WINDOW_OPENED, 0)) serve();
    if (win.texture) SDL_DestroyTexture(win.texture);
    if (win.renderer) SDL_DestroyRenderer(win.renderer);
    if (win.window) SDL_DestroyWindow(win.window);
    SDL_Quit();
    return 0;
}
