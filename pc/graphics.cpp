// Placeholder adapter: a plain byte-per-pixel VGA 640x480 screen, until the
// real adapter with its memory layouts replaces it.
#include "pc/graphics.h"

#include <algorithm>
#include <cstring>

namespace pc {

// Drawing calls store colour numbers in one static screen array, and visible_page hands out a copy
// of it for display. Pixels pass through putpixel, which clips them and advances the generation
// counter, so a caller can compare counters to learn whether something was drawn. initgraph opens
// and clears the screen; closegraph only marks it closed and keeps the pixels.
static uint8_t screen[480][640];
static int current_colour = 15;
static bool open_now = false;
static int result = 0;
static uint64_t generation = 0;

int register_driver(LinkedDriver) { return 0; }
int register_font(LinkedFont f) { return f; }
void detectgraph(int* driver, int* mode) { *driver = DRIVER_VGA; *mode = 2; }
void initgraph(int* driver, int* mode, const char*) {
    // Only a detect request rewrites the caller's driver and mode; other values are left as they
    // came.
    if (*driver == DRIVER_DETECT) detectgraph(driver, mode);
    open_now = true;
    result = 0;
    std::memset(screen, 0, sizeof screen);
}
int graphresult() { return result; }
void closegraph() { open_now = false; }
bool graphics_mode() { return open_now; }
int getmaxx() { return 639; }
int getmaxy() { return 479; }
int getmaxcolor() { return 15; }
void setvisualpage(int) {}
void setactivepage(int) {}
void setcolor(int c) { current_colour = c; }
int getcolor() { return current_colour; }
void putpixel(int x, int y, int c) {
    if (x < 0 || y < 0 || x >= 640 || y >= 480) return;
    screen[y][x] = static_cast<uint8_t>(c);
    // Counts stored pixels, even when the colour stays the same; clipped ones do not count.
    ++generation;
}
int getpixel(int x, int y) {
    if (x < 0 || y < 0 || x >= 640 || y >= 480) return 0;
    return screen[y][x];
}
void hline(int y, int x0, int x1, int c) {
    if (x0 > x1) std::swap(x0, x1);
    // Both ends are included and may lie off the screen, since putpixel clips each pixel: x0 = 10,
    // x1 = 8 paints 8, 9 and 10.
    for (int x = x0; x <= x1; ++x) putpixel(x, y, c);
}
void line(int x0, int y0, int x1, int y1) {
    if (y0 == y1) hline(y0, x0, x1, current_colour);
}
void setpalette(int, int) {}
void setrgbpalette(int, int, int, int) {}
void settextjustify(int, int) {}
void setusercharsize(int, int, int, int) {}
void settextstyle(int, int, int) {}
void outtextxy(int, int, const char*) {}
int textwidth(const char* t) { return 6 * static_cast<int>(std::strlen(t)); }
int textheight(const char*) { return 8; }
uint8_t peekb(uint16_t, uint16_t) { return 0; }
void read_video_memory(uint16_t, uint16_t, uint8_t* out, uint32_t n) { std::memset(out, 0, n); }
void outportb(uint16_t, uint8_t) {}
uint8_t inportb(uint16_t) { return 0; }
bool visible_page(ScreenImage& image) {
    // A closed screen leaves the image untouched.
    if (!open_now) return false;
    image.width = 640;
    image.height = 480;
    image.colours = 16;
    image.pixels.assign(&screen[0][0], &screen[0][0] + sizeof screen);
    // Three entries for each of the 16 colours, all zero.
    image.palette_rgb.assign(48, 0);
    return true;
}
uint64_t screen_generation() { return generation; }

}  // namespace pc
