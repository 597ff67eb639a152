// Public header of the virtual PC: programs include it (the list is in README).
// The graphics adapter of the virtual PC: the operations a program calls in
// place of a graphics library, over video memory kept in each adapter's own
// layout (the animation dump copies it byte for byte).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pc {

// Driver numbers as initgraph takes and returns them.
enum GraphDriver : int {
    DRIVER_DETECT = 0,
    DRIVER_CGA = 1,
    DRIVER_MCGA = 2,
    DRIVER_EGA = 3,
    DRIVER_EGA64 = 4,
    DRIVER_EGAMONO = 5,
    DRIVER_IBM8514 = 6,
    DRIVER_HERCMONO = 7,
    DRIVER_ATT400 = 8,
    DRIVER_VGA = 9,
};

// graphresult codes.
enum GraphResult : int {
    GRAPH_OK = 0,
    GRAPH_NOT_INITIALISED = -1,
    GRAPH_NOT_DETECTED = -2,
    GRAPH_FILE_NOT_FOUND = -3,
    GRAPH_INVALID_DRIVER = -4,
    GRAPH_NO_LOAD_MEMORY = -5,
    GRAPH_INVALID_MODE = -10,
    GRAPH_ERROR = -11,
    GRAPH_INVALID_FONT = -13,
};

// The driver images and the font linked into a program, for registration.
enum LinkedDriver : int { LINKED_CGA, LINKED_EGAVGA, LINKED_HERC, LINKED_IBM8514, LINKED_ATT };
enum LinkedFont : int { LINKED_SMALL_FONT = 2 };

int register_driver(LinkedDriver driver); // negative: failure
int register_font(LinkedFont font);       // negative: failure (else the font number)

void detectgraph(int* driver, int* mode);
void initgraph(int* driver, int* mode, const char* path);
int graphresult();
void closegraph();
bool graphics_mode(); // true between a successful initgraph and closegraph
int getmaxx();
int getmaxy();
int getmaxcolor();
void setvisualpage(int page);
void setactivepage(int page);
void setcolor(int colour);
int getcolor();
void line(int x0, int y0, int x1, int y1);     // in the current colour
void putpixel(int x, int y, int colour);       // clipped to the screen
int getpixel(int x, int y);                    // 0 outside the screen
void hline(int y, int x0, int x1, int colour); // span x0..x1 inclusive, clipped; the fast path
// The same span with pixel x in colours[x & 7]: a repeating pattern of eight
// columns (a dithered colour) in one pass, as fast as one colour.
void hline_pattern(int y, int x0, int x1, const uint8_t colours[8]);
void setpalette(int colour, int value); // EGA palette register: 6-bit rgbRGB value
void setrgbpalette(int colour, int red, int green, int blue); // 256-entry DAC, 0..255 each

// Text in the stroked font.
void settextjustify(int horiz, int vert);
void setusercharsize(int multx, int divx, int multy, int divy);
void settextstyle(int font, int direction, int charsize);
void outtextxy(int x, int y, const char* text);
int textwidth(const char* text);
int textheight(const char* text);

// Video memory and the EGA/VGA graphics controller, as the frame dump reads them.
uint8_t peekb(uint16_t segment, uint16_t offset);
void read_video_memory(uint16_t segment, uint16_t offset, uint8_t* out, uint32_t count);
void outportb(uint16_t port, uint8_t value);
uint8_t inportb(uint16_t port);

// The visible page as colour numbers and the colours the adapter shows for them.
struct ScreenImage {
    int width = 0;
    int height = 0;
    int colours = 0;                  // palette entries in use: 2, 4, 16 or 256
    std::vector<uint8_t> pixels;      // width * height colour numbers, row 0 first
    std::vector<uint8_t> palette_rgb; // colours * 3 bytes
};
bool visible_page(ScreenImage& image); // false when not in graphics mode

// The visible page packed as image files keep it: depth bits a pixel (the
// smallest of 1, 2, 4 and 8 that holds every colour number), the leftmost
// pixel in the high bits, each row padded to whole bytes. An eighth of the
// memory of a ScreenImage for a two-colour screen.
struct PackedScreen {
    int width = 0;
    int height = 0;
    int colours = 0;
    int depth = 0;
    size_t row_bytes = 0;
    std::vector<uint8_t> rows; // height * row_bytes, row 0 first
    // Where video memory itself holds the rows so, one after another (a single
    // plane in a single bank), they are read there and rows stays empty: the
    // bytes then change with the picture.
    const uint8_t* rows_in_video_memory = nullptr;
    std::vector<uint8_t> palette_rgb; // colours * 3 bytes
};
bool visible_page_packed(PackedScreen& screen); // false when not in graphics mode
int packed_depth(int colours);
// Gives screen the size, colours, depth and row size of such a picture, with
// no rows yet (and none in video memory).
void packed_screen_shape(PackedScreen& screen, int width, int height, int colours);
// Bytes in one packed row: width pixels at depth bits, padded to whole bytes.
inline size_t packed_row_bytes(int width, int depth) {
    return (static_cast<size_t>(width) * static_cast<size_t>(depth) + 7) / 8;
}
// Packs width colour numbers at depth bits each (higher bits dropped) into
// packed_row_bytes(width, depth) bytes.
void pack_pixel_row(const uint8_t* pixels, int width, int depth, uint8_t* out);
// Counts every change to video memory or palette; presenters compare it.
uint64_t screen_generation();

// Reads the graphics settings (DOSPC_ADAPTER and the graphics items of
// DOSPC_FAULT) now; a value that cannot be understood ends the program with
// status 2. Without it they are read at first use.
void graphics_settings_check();

} // namespace pc
