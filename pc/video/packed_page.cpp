// The visible page packed row by row at the bit depth of an image file,
// straight from video memory: no byte-a-pixel copy of the whole screen.
#include <cstring>

#include "pc/video/adapter_state.h"
#include "pc/video/graphics.h"

namespace pc {

namespace {

// One version per depth, so the loops unroll.
template <int DEPTH> void pack_row_at(const uint8_t* pixels, int width, uint8_t* out) {
    constexpr int PER_BYTE = 8 / DEPTH;
    constexpr unsigned MASK = (1u << DEPTH) - 1;
    int x = 0;
    for (; x + PER_BYTE <= width; x += PER_BYTE) {
        unsigned byte = 0;
        for (int i = 0; i < PER_BYTE; ++i) byte = byte << DEPTH | (pixels[x + i] & MASK);
        *out++ = static_cast<uint8_t>(byte);
    }
    if (x < width) {
        unsigned byte = 0;
        for (int i = 0; i < PER_BYTE; ++i)
            byte = byte << DEPTH | (x + i < width ? pixels[x + i] & MASK : 0);
        *out = static_cast<uint8_t>(byte);
    }
}

} // namespace

int packed_depth(int colours) {
    if (colours <= 2) return 1;
    if (colours <= 4) return 2;
    if (colours <= 16) return 4;
    return 8;
}

void packed_screen_shape(PackedScreen& screen, int width, int height, int colours) {
    screen.width = width;
    screen.height = height;
    screen.colours = colours;
    screen.depth = packed_depth(colours);
    screen.row_bytes = packed_row_bytes(width, screen.depth);
    screen.rows.clear();
    screen.rows_in_video_memory = nullptr;
}

void pack_pixel_row(const uint8_t* pixels, int width, int depth, uint8_t* out) {
    switch (depth) {
    case 1: return pack_row_at<1>(pixels, width, out);
    case 2: return pack_row_at<2>(pixels, width, out);
    case 4: return pack_row_at<4>(pixels, width, out);
    default: std::memcpy(out, pixels, static_cast<size_t>(width));
    }
}

bool visible_page_packed(PackedScreen& screen) {
    const ModeInfo* m = adapter.mode;
    if (!m) return false;
    packed_screen_shape(screen, m->width, m->height, m->colours);
    palette_to_rgb(*m, screen.palette_rgb);
    // A single plane already holds one-bit rows, leftmost pixel in bit 7; in a
    // single bank they follow one another as the file has them.
    bool one_plane = m->store != VideoStore::BYTE_PIXELS && m->planes == 1 && screen.depth == 1 &&
                     m->width % 8 == 0;
    if (one_plane && m->banks == 1 && static_cast<size_t>(m->row_bytes) == screen.row_bytes) {
        screen.rows_in_video_memory = video_plane_row(adapter.visual_page, 0, 0);
        return true;
    }
    screen.rows.resize(screen.row_bytes * static_cast<size_t>(m->height));
    std::vector<uint8_t> row(one_plane ? 0 : static_cast<size_t>(m->width));
    for (int y = 0; y < m->height; ++y) {
        uint8_t* out = screen.rows.data() + static_cast<size_t>(y) * screen.row_bytes;
        if (one_plane) {
            std::memcpy(out, video_plane_row(adapter.visual_page, 0, y), screen.row_bytes);
        } else {
            video_page_row(adapter.visual_page, y, row.data());
            pack_pixel_row(row.data(), m->width, screen.depth, out);
        }
    }
    return true;
}

} // namespace pc
