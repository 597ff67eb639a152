// Video memory: the one store of the picture, in each adapter's own layout,
// and the graphics controller through which the planes are read.
#include <array>
#include <bit>
#include <cstring>

#include "pc/video/adapter_state.h"
#include "pc/video/graphics.h"

namespace pc {

std::atomic<uint64_t> screen_changes{0};

namespace {

constexpr uint32_t PLANE_SIZE = 0x10000;
constexpr uint32_t BANK_STRIDE = 0x2000;
constexpr uint16_t GC_INDEX_PORT = 0x3CE;
constexpr uint16_t GC_DATA_PORT = 0x3CF;
constexpr int GC_REGISTERS = 9;
constexpr int GC_READ_MAP_SELECT = 4;

struct PixelRoutines {
    void (*put)(int x, int y, int colour);
    void (*span)(int y, int x0, int x1, int colour);
    int (*get)(int page, int x, int y);
    void (*pattern)(int y, int x0, int x1, const uint8_t colours[8]);
};
// By plane count: 1, 2 and 4 bit planes; 0 for one byte a pixel. Defined
// below, after the routines.
extern const PixelRoutines ROUTINES[5];

// The stores, the layout in use with its pixel routines, and the graphics
// controller's registers.
struct VideoMemory {
    uint8_t planes_a000[4][PLANE_SIZE]; // behind segment A000
    uint8_t memory_b000[PLANE_SIZE];    // segments B000 to BFFF
    std::vector<uint8_t> byte_pixels;   // the 256-colour mode

    // The layout in use: set by video_memory_open, kept after closegraph.
    // Until one is set the stores are as the program started (zero), and
    // leaving them untouched spares a run the clearing of 320 KiB and the
    // faulting in of every page of it.
    const ModeInfo* layout = nullptr;
    uint32_t row_offset[768]; // where row y starts within a page
    uint8_t* draw_base[4];    // the active page, plane by plane
    const PixelRoutines* pixels = &ROUTINES[1]; // the layout's pixel routines

    uint8_t gc_index = 0;
    uint8_t gc_registers[GC_REGISTERS];
};

VideoMemory vram;

uint8_t* page_plane(int page, int plane) {
    switch (vram.layout->store) {
    case VideoStore::PLANES_A000: return vram.planes_a000[plane] + vram.layout->page_offset[page];
    case VideoStore::LINEAR_B000: return vram.memory_b000 + vram.layout->page_offset[page];
    case VideoStore::BYTE_PIXELS: break;
    }
    return vram.byte_pixels.data();
}

// Bit layouts: one bit a pixel in each plane, leftmost pixel in bit 7. The
// routines come in one version per plane count so the plane loop unrolls.
uint8_t plane_fill(int colour, int plane) {
    return static_cast<uint8_t>(-(colour >> plane & 1));
}

// The eight pixels of a plane byte as eight bytes of 0 or 1 in memory order,
// the leftmost pixel (bit 7) first.
constexpr uint64_t eight_pixels_of(unsigned byte) {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) {
        uint64_t bit = byte >> (7 - i) & 1;
        int at = std::endian::native == std::endian::little ? i : 7 - i;
        v |= bit << (8 * at);
    }
    return v;
}
constexpr auto EIGHT_PIXELS = [] {
    std::array<uint64_t, 256> t{};
    for (unsigned b = 0; b < 256; ++b) t[b] = eight_pixels_of(b);
    return t;
}();

template <int PLANES> void bits_putpixel(int x, int y, int colour) {
    uint32_t at = vram.row_offset[y] + static_cast<uint32_t>(x >> 3);
    uint8_t mask = static_cast<uint8_t>(0x80 >> (x & 7));
    for (int p = 0; p < PLANES; ++p) {
        uint8_t* b = vram.draw_base[p] + at;
        *b = static_cast<uint8_t>((*b & ~mask) | (plane_fill(colour, p) & mask));
    }
}

// Whole bytes in the middle of the span, masked edge bytes at its ends; fills
// holds each plane's byte.
template <int PLANES> void bits_span(int y, int x0, int x1, const uint8_t fills[PLANES]) {
    int b0 = x0 >> 3, b1 = x1 >> 3;
    uint8_t m0 = static_cast<uint8_t>(0xFF >> (x0 & 7));
    uint8_t m1 = static_cast<uint8_t>(0xFF << (7 - (x1 & 7)));
    if (b0 == b1) m0 = m1 = m0 & m1;
    for (int p = 0; p < PLANES; ++p) {
        uint8_t* row = vram.draw_base[p] + vram.row_offset[y];
        uint8_t fill = fills[p];
        row[b0] = static_cast<uint8_t>((row[b0] & ~m0) | (fill & m0));
        if (b1 == b0) continue;
        std::memset(row + b0 + 1, fill, static_cast<size_t>(b1 - b0 - 1));
        row[b1] = static_cast<uint8_t>((row[b1] & ~m1) | (fill & m1));
    }
}

template <int PLANES> void bits_hline(int y, int x0, int x1, int colour) {
    uint8_t fills[PLANES];
    for (int p = 0; p < PLANES; ++p) fills[p] = plane_fill(colour, p);
    bits_span<PLANES>(y, x0, x1, fills);
}

// A byte holds the pixels 8k .. 8k+7, so an eight-column pattern is one byte
// in each plane.
template <int PLANES> void bits_hline_pattern(int y, int x0, int x1, const uint8_t colours[8]) {
    uint8_t fills[PLANES] = {};
    for (int p = 0; p < PLANES; ++p)
        for (int i = 0; i < 8; ++i)
            fills[p] = static_cast<uint8_t>(fills[p] << 1 | (colours[i] >> p & 1));
    bits_span<PLANES>(y, x0, x1, fills);
}

int bits_getpixel(int page, int x, int y) {
    uint32_t at = vram.row_offset[y] + static_cast<uint32_t>(x >> 3);
    int shift = 7 - (x & 7), colour = 0;
    for (int p = 0; p < vram.layout->planes; ++p)
        colour |= (page_plane(page, p)[at] >> shift & 1) << p;
    return colour;
}

void bytes_putpixel(int x, int y, int colour) {
    vram.draw_base[0][vram.row_offset[y] + static_cast<uint32_t>(x)] = static_cast<uint8_t>(colour);
}

void bytes_hline(int y, int x0, int x1, int colour) {
    std::memset(vram.draw_base[0] + vram.row_offset[y] + x0, colour,
                static_cast<size_t>(x1 - x0 + 1));
}

// Eight pixels at a time from the first column of an eight-column group on.
void bytes_hline_pattern(int y, int x0, int x1, const uint8_t colours[8]) {
    uint8_t* row = vram.draw_base[0] + vram.row_offset[y];
    int x = x0;
    for (; x <= x1 && (x & 7) != 0; ++x) row[x] = colours[x & 7];
    for (; x + 7 <= x1; x += 8) std::memcpy(row + x, colours, 8);
    for (; x <= x1; ++x) row[x] = colours[x & 7];
}

int bytes_getpixel(int page, int x, int y) {
    return page_plane(page, 0)[vram.row_offset[y] + static_cast<uint32_t>(x)];
}

const PixelRoutines ROUTINES[5] = {
    {bytes_putpixel, bytes_hline, bytes_getpixel, bytes_hline_pattern},
    {bits_putpixel<1>, bits_hline<1>, bits_getpixel, bits_hline_pattern<1>},
    {bits_putpixel<2>, bits_hline<2>, bits_getpixel, bits_hline_pattern<2>},
    {nullptr, nullptr, nullptr, nullptr},
    {bits_putpixel<4>, bits_hline<4>, bits_getpixel, bits_hline_pattern<4>},
};

uint8_t read_linear(uint32_t address) {
    if (address >= 0xA0000 && address < 0xB0000) {
        bool planar_reads = vram.layout && vram.layout->plane_select;
        int plane = planar_reads ? (vram.gc_registers[GC_READ_MAP_SELECT] & 3) : 0;
        return vram.planes_a000[plane][address - 0xA0000];
    }
    if (address >= 0xB0000 && address < 0xC0000) return vram.memory_b000[address - 0xB0000];
    return 0xFF; // nothing answers there
}

// Every store cleared (when a layout was open, the only time they are
// written) and the graphics controller's registers back at 0.
void clear_stores_and_ports() {
    if (vram.layout) {
        std::memset(vram.planes_a000, 0, sizeof vram.planes_a000);
        std::memset(vram.memory_b000, 0, sizeof vram.memory_b000);
    }
    vram.gc_index = 0;
    std::memset(vram.gc_registers, 0, sizeof vram.gc_registers);
}

} // namespace

void video_memory_reset() {
    clear_stores_and_ports();
    vram.byte_pixels.clear();
    vram.layout = nullptr;
    vram.pixels = &ROUTINES[1];
    std::memset(vram.row_offset, 0, sizeof vram.row_offset);
    for (uint8_t*& base : vram.draw_base) base = nullptr;
}

void video_memory_open(const ModeInfo& mode) {
    clear_stores_and_ports();
    vram.layout = &mode;
    bool bytes = mode.store == VideoStore::BYTE_PIXELS;
    vram.byte_pixels.assign(bytes ? static_cast<size_t>(mode.width) * mode.height : 0, 0);
    vram.pixels = &ROUTINES[mode.planes];
    for (int y = 0; y < mode.height; ++y) {
        uint32_t bank = static_cast<uint32_t>(y % mode.banks);
        uint32_t line = static_cast<uint32_t>(y / mode.banks);
        vram.row_offset[y] =
            bytes ? static_cast<uint32_t>(y * mode.width)
                  : bank * BANK_STRIDE + line * static_cast<uint32_t>(mode.row_bytes);
    }
    video_select_active_page(0);
}

void video_select_active_page(int active) {
    for (int p = 0; p < 4; ++p)
        vram.draw_base[p] = page_plane(active, p < vram.layout->planes ? p : 0);
}

void video_putpixel(int x, int y, int colour) {
    vram.pixels->put(x, y, colour);
}
void video_hline(int y, int x0, int x1, int colour) {
    vram.pixels->span(y, x0, x1, colour);
}
void video_hline_pattern(int y, int x0, int x1, const uint8_t colours[8]) {
    vram.pixels->pattern(y, x0, x1, colours);
}
int video_getpixel(int page, int x, int y) {
    return vram.pixels->get(page, x, y);
}

void video_page_row(int page, int y, uint8_t* out) {
    int w = vram.layout->width;
    if (vram.layout->store == VideoStore::BYTE_PIXELS) {
        std::memcpy(out, page_plane(page, 0) + vram.row_offset[y], static_cast<size_t>(w));
        return;
    }
    const uint8_t* plane[4] = {};
    for (int p = 0; p < vram.layout->planes; ++p)
        plane[p] = page_plane(page, p) + vram.row_offset[y];
    for (int bx = 0; bx < w / 8; ++bx) {
        uint64_t eight = 0;
        for (int p = 0; p < vram.layout->planes; ++p) eight |= EIGHT_PIXELS[plane[p][bx]] << p;
        std::memcpy(out, &eight, 8);
        out += 8;
    }
}

const uint8_t* video_plane_row(int page, int plane, int y) {
    return page_plane(page, plane) + vram.row_offset[y];
}

void video_page_pixels(int page, std::vector<uint8_t>& out) {
    int w = vram.layout->width, h = vram.layout->height;
    out.resize(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) video_page_row(page, y, out.data() + static_cast<size_t>(y) * w);
}

uint8_t peekb(uint16_t segment, uint16_t offset) {
    return read_linear((static_cast<uint32_t>(segment) << 4) + offset);
}

void read_video_memory(uint16_t segment, uint16_t offset, uint8_t* out, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) out[i] = peekb(segment, static_cast<uint16_t>(offset + i));
}

void outportb(uint16_t port, uint8_t value) {
    if (port == GC_INDEX_PORT)
        vram.gc_index = value;
    else if (port == GC_DATA_PORT && vram.gc_index < GC_REGISTERS)
        vram.gc_registers[vram.gc_index] = value;
}

uint8_t inportb(uint16_t port) {
    if (port == GC_INDEX_PORT) return vram.gc_index;
    if (port == GC_DATA_PORT && vram.gc_index < GC_REGISTERS)
        return vram.gc_registers[vram.gc_index];
    return 0xFF;
}

} // namespace pc
