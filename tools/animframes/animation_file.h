// An animation file written by `scrnps -animate`: its header checked against
// the adapter's frame layout and the file's size, and its frames decoded into
// the colour numbers and palette the adapter showed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/video/graphics.h"

// How one adapter's frame is laid out in the file and on the screen.
struct FrameLayout {
    int driver, mode;
    const char* name;
    int width, height;
    int planes;
    uint32_t bytes_per_plane; // bytes written per plane
    uint32_t plane_size;      // what the header reports
    int row_bytes;
    int banks; // interleaved row banks (1: sequential rows)
};

struct AnimationHeader {
    uint16_t driver, mode, width, height, frames, reserved;
    uint32_t plane_size, total_size, total_size_again;
};

struct AnimationFile {
    std::vector<uint8_t> data; // the whole file
    AnimationHeader header{};
    const FrameLayout* layout = nullptr; // set once the header names a known adapter
    uint64_t frame_bytes = 0;            // planes * bytes per plane
};

// Reads path and checks it. On failure returns false with what is wrong in
// why; layout is still set when the header was read and names a known adapter.
bool animation_read(const char* path, AnimationFile& anim, std::string& why);

// The adapter's palette as RGB triples: 2, 4 or 16 colours.
std::vector<uint8_t> animation_palette(const FrameLayout& layout);

// Colour numbers of frame index (below header.frames) into image, at the
// adapter's native size; palette and colour count are left as they are.
void animation_decode_frame(const AnimationFile& anim, unsigned index, pc::ScreenImage& image);
