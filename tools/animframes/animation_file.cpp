// Reading, checking and decoding an animation file.
#include "tools/animframes/animation_file.h"

#include <cstdio>

namespace {

// AnimationFile::layout points into this table, which lives as long as the program, so the pointer
// stays valid when the struct is copied or moved.
constexpr FrameLayout LAYOUTS[] = {
    {1, 4, "CGA", 640, 200, 1, 16384, 16000, 80, 2},
    {2, 5, "MCGA", 640, 480, 1, 38400, 38400, 80, 1},
    {5, 0, "EGAMONO", 640, 350, 1, 28000, 28000, 80, 1},
    {7, 0, "HERCMONO", 720, 348, 1, 31320, 31320, 90, 4},
    {3, 1, "EGA", 640, 350, 4, 28000, 28000, 80, 1},
    {4, 1, "EGA64", 640, 350, 2, 28000, 28000, 80, 1},
    {9, 2, "VGA", 640, 480, 4, 38400, 38400, 80, 1},
    {9, 1, "VGA", 640, 350, 4, 28000, 28000, 80, 1},
    {9, 0, "VGA", 640, 200, 4, 28000, 28000, 80, 1},
};

// The palettes the previewer programs: EGA palette register values.
constexpr uint8_t PALETTE_16[16] = {0, 56, 7, 63, 60, 62, 58, 59, 57, 61, 0, 0, 0, 0, 0, 0};
// Used by the two-plane layout; after black come light red, light green and light blue.
constexpr uint8_t PALETTE_4[4] = {0, 60, 58, 57};

// Six 16-bit fields and three 32-bit ones; the first frame starts right behind them.
constexpr size_t HEADER_BYTES = 24;

// Assembled from single bytes, so neither the host's byte order nor the alignment of p matters: 9
// then 0 gives 9.
uint16_t le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}
uint32_t le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// rgbRGB palette register value -> 8-bit components (two-thirds and one-third).
void ega_rgb(uint8_t value, uint8_t* rgb) {
    for (int c = 0; c < 3; ++c) { // c: red, green, blue
        int bit = 2 - c;
        // For 60 (binary 111100) red has both its bits set, level 3 or 255, while green and blue
        // have just the one-third bit, level 1 or 85.
        int level = (value >> bit & 1) * 2 + (value >> (bit + 3) & 1);
        rgb[c] = static_cast<uint8_t>(level * 85);
    }
}

// Appends to data, so the caller passes it in empty. After a read error data keeps what was read
// up to then.
bool read_whole(const char* path, std::vector<uint8_t>& data, std::string& why) {
    FILE* f = std::fopen(path, "rb");
    if (!f) {
        why = "cannot open";
        return false;
    }
    uint8_t chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        data.insert(data.end(), chunk, chunk + n);
    // Must come before fclose, as the loop ends the same way at the end of the file and on an
    // error.
    bool read_error = std::ferror(f);
    std::fclose(f);
    if (read_error) why = "read error";
    return !read_error;
}

// The header's sizes against the adapter's layout and the file's length.
bool sizes_agree(const AnimationFile& anim, std::string& why) {
    // Expects layout and frame_bytes to be set. The tests run in order and why names the first
    // that fails, so a wrong plane_size is reported before the totals that depend on it.
    const AnimationHeader& h = anim.header;
    const FrameLayout& layout = *anim.layout;
    uint64_t expected_size = HEADER_BYTES + anim.frame_bytes * h.frames;
    // The product is formed in 64 bits and then wraps to the width of the header field: 27963
    // four-plane frames of 38400 bytes per plane already pass 2^32.
    uint32_t expected_total =
        static_cast<uint32_t>(uint64_t{h.frames} * h.plane_size * layout.planes);
    if (h.frames > 0 && h.plane_size != layout.plane_size)
        why = "plane_size " + std::to_string(h.plane_size) + " is not " +
              std::to_string(layout.plane_size) + " for this adapter";
    else if (h.frames == 0 && h.plane_size != 0)
        why = "plane_size set without frames";
    else if (h.total_size != expected_total || h.total_size_again != h.total_size)
        why = "total sizes " + std::to_string(h.total_size) + "/" +
              std::to_string(h.total_size_again) + " do not match " +
              std::to_string(expected_total);
    else if (anim.data.size() != expected_size)
        why = (anim.data.size() < expected_size ? "truncated: " : "trailing bytes: ") +
              std::to_string(anim.data.size()) + " bytes, header says " +
              std::to_string(expected_size);
    else
        return true;
    return false;
}

} // namespace

bool animation_read(const char* path, AnimationFile& anim, std::string& why) {
    // Drops the results of an earlier read: old data would be appended to, and an old layout would
    // hide an unknown adapter.
    anim = AnimationFile{};
    if (!read_whole(path, anim.data, why)) return false;
    if (anim.data.size() < HEADER_BYTES) {
        why = "truncated: " + std::to_string(anim.data.size()) + " bytes, header needs 24";
        return false;
    }
    const uint8_t* p = anim.data.data();
    // Filled by position, so this order must match the fields of AnimationHeader.
    anim.header = {le16(p),      le16(p + 2),  le16(p + 4),  le16(p + 6), le16(p + 8),
                   le16(p + 10), le32(p + 12), le32(p + 16), le32(p + 20)};
    for (const auto& l : LAYOUTS)
        if (l.driver == anim.header.driver && l.mode == anim.header.mode) anim.layout = &l;
    if (!anim.layout) {
        why = "driver " + std::to_string(anim.header.driver) + " mode " +
              std::to_string(anim.header.mode) + " has no frame layout";
        return false;
    }
    // Set before sizes_agree, which works out the expected file length from it: 4 * 28000 = 112000
    // for EGA, 2 * 28000 = 56000 for EGA64.
    anim.frame_bytes = static_cast<uint64_t>(anim.layout->planes) * anim.layout->bytes_per_plane;
    return sizes_agree(anim, why);
}

// One-plane adapters get plain black and white; the others translate register values, one triple
// for each colour number the planes can form.
std::vector<uint8_t> animation_palette(const FrameLayout& layout) {
    if (layout.planes == 1) return {0, 0, 0, 255, 255, 255};
    const uint8_t* values = layout.planes == 4 ? PALETTE_16 : PALETTE_4;
    int count = layout.planes == 4 ? 16 : 4;
    std::vector<uint8_t> rgb(3 * static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) ega_rgb(values[i], &rgb[3 * static_cast<size_t>(i)]);
    return rgb;
}

// Bytes the frame does not hold (the end of the Hercules fourth bank) read as 0.
void animation_decode_frame(const AnimationFile& anim, unsigned index, pc::ScreenImage& image) {
    const FrameLayout& layout = *anim.layout;
    // Relies on a successful animation_read and an index below header.frames; neither is checked
    // here, and the length test there is what keeps this pointer within data.
    const uint8_t* frame = anim.data.data() + HEADER_BYTES + anim.frame_bytes * index;
    image.width = layout.width;
    image.height = layout.height;
    // Zeroes a reused image, since pixels are built up by OR and bytes past the plane's end are
    // skipped.
    image.pixels.assign(static_cast<size_t>(layout.width) * layout.height, 0);
    const uint32_t bank_size = 0x2000;
    for (int p = 0; p < layout.planes; ++p) {
        // Planes are stored highest first (3, 2, 1, 0 or 1, 0).
        int plane_bit = layout.planes - 1 - p;
        const uint8_t* plane = frame + static_cast<size_t>(p) * layout.bytes_per_plane;
        for (int y = 0; y < layout.height; ++y) {
            // Hercules row 5 is the second row of bank 1: 8192 + 1 * 90 = 8282.
            uint32_t row = layout.banks == 1 ? static_cast<uint32_t>(y) * layout.row_bytes
                                             : (y % layout.banks) * bank_size +
                                                   (y / layout.banks) * layout.row_bytes;
            uint8_t* out = &image.pixels[static_cast<size_t>(y) * layout.width];
            for (int x = 0; x < layout.width; ++x) {
                uint32_t at = row + static_cast<uint32_t>(x >> 3);
                // Offsets grow with x, so once one is past the plane the rest of the row is too.
                // In four-plane layouts this also keeps a row from reading into the next plane.
                if (at >= layout.bytes_per_plane) break;
                // Each plane adds one bit of the colour number: a pixel set in the first and last
                // of four stored planes becomes 8 + 1 = 9.
                if (plane[at] >> (7 - (x & 7)) & 1) out[x] |= static_cast<uint8_t>(1 << plane_bit);
            }
        }
    }
}
