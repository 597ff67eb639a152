// The window: the visible page in its palette colours, stretched to the 4:3
// shape of a PC monitor with sharp pixels, letterboxed when the window is
// resized to another shape.
#include "pc/display/window.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "pc/keys/breaks.h"
#include "pc/keys/key_codes.h"
#include "pc/keys/keyboard.h"
#include "pc/video/graphics.h"

#ifdef PC_HAVE_SDL2
#include "pc/display/sdl_library.h"
#endif

namespace pc {

bool window_built_in() {
#ifdef PC_HAVE_SDL2
    return true;
#else
    return false;
#endif
}

bool window_display_available() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return window_built_in() && ((x && *x) || (wayland && *wayland));
}

#ifdef PC_HAVE_SDL2

namespace {

constexpr uint32_t REDRAW_INTERVAL_MS = 30;

struct Window {
    SDL_Window* window;
    SDL_Renderer* renderer;
    SDL_Texture* texture;
    int texture_width, texture_height;
    uint64_t drawn_generation;
    bool drawn;
    uint32_t last_draw_ms;
    bool text_after_key_taken; // the key's text already went in as a key of its own
    ScreenImage image;
    std::vector<uint32_t> argb;
};

Window win;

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

bool update_texture() {
    if (!visible_page(win.image)) return false;
    const ScreenImage& im = win.image;
    if (!win.texture || win.texture_width != im.width || win.texture_height != im.height) {
        if (win.texture) sdl.DestroyTexture(win.texture);
        win.texture = sdl.CreateTexture(win.renderer, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_STREAMING, im.width, im.height);
        if (!win.texture) return false;
        win.texture_width = im.width;
        win.texture_height = im.height;
    }
    uint32_t colours[256] = {};
    for (int i = 0; i < im.colours && i < 256; ++i) {
        const uint8_t* c = &im.palette_rgb[static_cast<size_t>(i) * 3];
        colours[i] = 0xFF000000u | uint32_t{c[0]} << 16 | uint32_t{c[1]} << 8 | c[2];
    }
    win.argb.resize(im.pixels.size());
    for (size_t i = 0; i < im.pixels.size(); ++i) win.argb[i] = colours[im.pixels[i]];
    sdl.UpdateTexture(win.texture, nullptr, win.argb.data(), im.width * 4);
    return true;
}

void redraw(bool picture_changed) {
    uint64_t generation = screen_generation();
    if (picture_changed && !update_texture()) return;
    int out_w = 0, out_h = 0;
    sdl.GetRendererOutputSize(win.renderer, &out_w, &out_h);
    SDL_Rect dest = monitor_rect(out_w, out_h);
    sdl.SetRenderDrawColor(win.renderer, 0, 0, 0, 255);
    sdl.RenderClear(win.renderer);
    if (win.texture) sdl.RenderCopy(win.renderer, win.texture, nullptr, &dest);
    sdl.RenderPresent(win.renderer);
    win.drawn_generation = generation;
    win.drawn = true;
    win.last_draw_ms = sdl.GetTicks();
}

void handle_key(const SDL_KeyboardEvent& key) {
    // Ctrl-Pause is Ctrl-Break, whose word is 0000h.
    if ((key.keysym.sym == SDLK_PAUSE && (key.keysym.mod & KMOD_CTRL)) ||
        key.keysym.sym == SDLK_CANCEL) {
        win.text_after_key_taken = true;
        key_push(KEY_CTRL_BREAK);
        return;
    }
    uint16_t word = window_key_word(key.keysym.sym, key.keysym.mod);
    win.text_after_key_taken = word != 0;
    if (word != 0) key_push(word);
}

void handle_text(const char* text) {
    if (win.text_after_key_taken) return;
    for (const char* p = text; *p; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        // Characters outside ASCII have no PC key here.
        if (c >= 0x20 && c <= 0x7E) key_push(key_word_for_char(c));
    }
}

} // namespace

bool window_open(std::string& error) {
    if (win.window) return true;
    if (!visible_page(win.image)) {
        error = "no picture to show";
        return false;
    }
    if (!sdl_library_load(error)) return false;
    // The virtual PC handles the end signals itself.
    sdl.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    sdl.SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    // Only the display systems that are there are tried.
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* x = std::getenv("DISPLAY");
    if (!(wayland && *wayland))
        sdl.SetHint(SDL_HINT_VIDEODRIVER, "x11");
    else if (!(x && *x))
        sdl.SetHint(SDL_HINT_VIDEODRIVER, "wayland");
    if (sdl.InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = sdl.GetError();
        return false;
    }
    // A window nobody can see would wait for keys nobody can type.
    const char* driver = sdl.GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) {
        error = "no display to show it on";
        sdl.Quit();
        return false;
    }
    int w = win.image.width < 640 ? 640 : win.image.width;
    win.window = sdl.CreateWindow("virtual PC screen", SDL_WINDOWPOS_UNDEFINED,
                                  SDL_WINDOWPOS_UNDEFINED, w, w * 3 / 4, SDL_WINDOW_RESIZABLE);
    if (win.window) win.renderer = sdl.CreateRenderer(win.window, -1, 0);
    if (win.window && !win.renderer)
        win.renderer = sdl.CreateRenderer(win.window, -1, SDL_RENDERER_SOFTWARE);
    if (!win.renderer) {
        error = sdl.GetError();
        window_close();
        return false;
    }
    sdl.StartTextInput();
    redraw(true);
    return true;
}

void window_close() {
    if (!sdl_library_loaded()) return;
    if (win.texture) sdl.DestroyTexture(win.texture);
    if (win.renderer) sdl.DestroyRenderer(win.renderer);
    if (win.window) sdl.DestroyWindow(win.window);
    win.texture = nullptr;
    win.renderer = nullptr;
    win.window = nullptr;
    win.drawn = false;
    sdl.Quit();
}

bool window_is_open() {
    return win.window != nullptr;
}

void window_reset() {
    window_close();
    win = Window{};
}

void window_serve(bool redraw_now) {
    if (!win.window) return;
    bool expose = false;
    SDL_Event e;
    while (win.window && sdl.PollEvent(&e)) {
        if (e.type == SDL_QUIT ||
            (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
            // Closing the window is answered as Esc.
            key_push(KEY_ESC);
            window_close();
            return;
        }
        if (e.type == SDL_KEYDOWN) handle_key(e.key);
        if (e.type == SDL_TEXTINPUT) handle_text(e.text.text);
        if (e.type == SDL_WINDOWEVENT) expose = true;
    }
    bool changed = !win.drawn || screen_generation() != win.drawn_generation;
    bool due = sdl.GetTicks() - win.last_draw_ms >= REDRAW_INTERVAL_MS;
    if ((changed && (due || redraw_now)) || expose) redraw(changed);
}

#else

bool window_open(std::string& error) {
    error = "this build has no window";
    return false;
}
void window_close() {}
void window_reset() {}
bool window_is_open() {
    return false;
}
void window_serve(bool) {}

#endif

} // namespace pc
