// animframes: reads an animation file written by `scrnps -animate`, checks its
// header against its size, and writes every frame as a PNG in the colours the
// adapter showed.
//
//   animframes [-q] FILE [PREFIX]    frames go to PREFIX-000.png, PREFIX-001.png, ...
//                                    (PREFIX defaults to FILE); -q prints nothing
//   animframes -i FILE               prints the header only
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "pc/display/png_screen.h"

namespace {

// How one adapter's frame is laid out in the file and on the screen.
struct FrameLayout {
    int driver, mode;
    const char* name;
    int width, height;
    int planes;
    // Steps through the file data, while plane_size checks the header. They differ for CGA: 200
    // rows of 80 bytes make 16000, but a plane takes up 16384 bytes in the file.
    uint32_t bytes_per_plane; // bytes written per plane
    uint32_t plane_size;      // what the header reports
    int row_bytes;
    int banks; // interleaved row banks (1: sequential rows)
};

// The driver and mode pair is the lookup key, so it must be unique; the VGA rows share driver 9
// and differ in mode.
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
// Indexed by colour number. 60 goes through ega_rgb as 255, 85, 85, a light red.
constexpr uint8_t PALETTE_4[4] = {0, 60, 58, 57};

// Fields stand in file order, 24 bytes in all. main fills them by position, so reordering them
// here would misassign values.
struct Header {
    uint16_t driver, mode, width, height, frames, reserved;
    uint32_t plane_size, total_size, total_size_again;
};

uint16_t le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}
// Each byte is widened before its shift, since p[3] shifted by 24 as a signed int would overflow
// once its top bit is set.
uint32_t le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// rgbRGB palette register value -> 8-bit components (two-thirds and one-third).
void ega_rgb(uint8_t value, uint8_t* rgb) {
    for (int c = 0; c < 3; ++c) { // c: red, green, blue
        int bit = 2 - c;
        // Bits 2 to 0 weigh two-thirds and bits 5 to 3 one-third: 56 (binary 111000) gives level
        // 1, or 85, in each component, and 7 gives level 2, or 170.
        int level = (value >> bit & 1) * 2 + (value >> (bit + 3) & 1);
        rgb[c] = static_cast<uint8_t>(level * 85);
    }
}

// Entry i is the colour of pixel value i from decode_frame, so there must be 2 to the power of
// planes entries.
std::vector<uint8_t> palette_for(const FrameLayout& layout) {
    std::vector<uint8_t> rgb;
    if (layout.planes == 1) return {0, 0, 0, 255, 255, 255};
    const uint8_t* values = layout.planes == 4 ? PALETTE_16 : PALETTE_4;
    int count = layout.planes == 4 ? 16 : 4;
    rgb.resize(3 * count);
    for (int i = 0; i < count; ++i) ega_rgb(values[i], &rgb[3 * i]);
    return rgb;
}

// Colour numbers of one frame. Bytes the frame does not hold read as 0.
void decode_frame(const FrameLayout& layout, const uint8_t* frame, pc::ScreenImage& image) {
    image.width = layout.width;
    image.height = layout.height;
    // The loops below can set bits but not clear them, and main reuses one image, so without this
    // the previous frame would show through.
    image.pixels.assign(static_cast<size_t>(layout.width) * layout.height, 0);
    const uint32_t bank_size = 0x2000;
    for (int p = 0; p < layout.planes; ++p) {
        // Planes are stored highest first (3, 2, 1, 0 or 1, 0).
        int plane_bit = layout.planes - 1 - p;
        const uint8_t* plane = frame + static_cast<size_t>(p) * layout.bytes_per_plane;
        for (int y = 0; y < layout.height; ++y) {
            // CGA row 3 lies in bank 1 at 8192 + 1 * 80 = 8272; with a single bank and 80-byte
            // rows it would start at 240.
            uint32_t row = layout.banks == 1 ? static_cast<uint32_t>(y) * layout.row_bytes
                                             : (y % layout.banks) * bank_size +
                                                   (y / layout.banks) * layout.row_bytes;
            uint8_t* out = &image.pixels[static_cast<size_t>(y) * layout.width];
            for (int x = 0; x < layout.width; ++x) {
                uint32_t at = row + static_cast<uint32_t>(x >> 3);
                // Hercules bank 3 starts at 24576, so row 299 begins at 31236 and has 84 bytes
                // left before 31320; rows 303, 307 and so on to 347 stay 0.
                if (at >= layout.bytes_per_plane) break;
                // The leftmost pixel is the top bit: x = 10 reads bit 5 of the row's second byte.
                if (plane[at] >> (7 - (x & 7)) & 1) out[x] |= static_cast<uint8_t>(1 << plane_bit);
            }
        }
    }
}

// Returns the exit status for a bad file or failed output, so main can return the call directly;
// usage errors exit with 2.
int fail(const char* file, const std::string& why) {
    std::fprintf(stderr, "animframes: %s: %s\n", file, why.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    bool info_only = false, quiet = false;
    int arg = 1;
    // Options end at the first argument without a dash. A lone "-" also ends them and is taken as
    // FILE.
    for (; arg < argc && argv[arg][0] == '-' && argv[arg][1]; ++arg) {
        if (std::strcmp(argv[arg], "-i") == 0)
            info_only = true;
        else if (std::strcmp(argv[arg], "-q") == 0)
            quiet = true;
        else {
            std::fprintf(stderr, "animframes: unknown option %s\n", argv[arg]);
            return 2;
        }
    }
    if (arg >= argc || argc - arg > 2) {
        std::fprintf(stderr, "usage: animframes [-q] FILE [PREFIX] | animframes -i FILE\n");
        return 2;
    }
    const char* file = argv[arg];
    std::string prefix = arg + 1 < argc ? argv[arg + 1] : file;

    FILE* f = std::fopen(file, "rb");
    if (!f) return fail(file, "cannot open");
    std::vector<uint8_t> data;
    uint8_t chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        data.insert(data.end(), chunk, chunk + n);
    // fread returns 0 both at the end and on an error, so the stream has to be asked, and before
    // fclose ends its life.
    bool read_error = std::ferror(f);
    std::fclose(f);
    if (read_error) return fail(file, "read error");
    // Guards the fixed-offset header reads below, which go up to byte 23.
    if (data.size() < 24)
        return fail(file, "truncated: " + std::to_string(data.size()) + " bytes, header needs 24");

    const uint8_t* p = data.data();
    Header h{le16(p),      le16(p + 2),  le16(p + 4),  le16(p + 6), le16(p + 8),
             le16(p + 10), le32(p + 12), le32(p + 16), le32(p + 20)};
    const FrameLayout* layout = nullptr;
    for (const auto& l : LAYOUTS)
        if (l.driver == h.driver && l.mode == h.mode) layout = &l;
    if (!layout)
        return fail(file, "driver " + std::to_string(h.driver) + " mode " + std::to_string(h.mode) +
                              " has no frame layout");
    // Printed before the size checks, so a file that fails them still shows its header. -i prints
    // even with -q.
    if (info_only || !quiet)
        std::printf("%s: %s driver %u mode %u, picture %ux%u, %u frames, plane_size %u, "
                    "total_size %u\n",
                    file, layout->name, h.driver, h.mode, h.width, h.height, h.frames, h.plane_size,
                    h.total_size);

    uint64_t frame_bytes = static_cast<uint64_t>(layout->planes) * layout->bytes_per_plane;
    // Needs 64 bits: 65535 VGA frames of 153600 bytes are about 10 billion bytes.
    uint64_t expected_size = 24 + frame_bytes * h.frames;
    // Cut to 32 bits to compare with the header field, so a larger product wraps. It counts
    // plane_size, not stored bytes: 10 CGA frames give 160000, though they fill 163840 bytes.
    uint32_t expected_total =
        static_cast<uint32_t>(uint64_t{h.frames} * h.plane_size * layout->planes);
    if (h.frames > 0 && h.plane_size != layout->plane_size)
        return fail(file, "plane_size " + std::to_string(h.plane_size) + " is not " +
                              std::to_string(layout->plane_size) + " for this adapter");
    if (h.frames == 0 && h.plane_size != 0) return fail(file, "plane_size set without frames");
    if (h.total_size != expected_total || h.total_size_again != h.total_size)
        return fail(file, "total sizes " + std::to_string(h.total_size) + "/" +
                              std::to_string(h.total_size_again) + " do not match " +
                              std::to_string(expected_total));
    // An exact match guarantees that each frame pointer formed below has a whole frame behind it.
    if (data.size() != expected_size)
        return fail(file, (data.size() < expected_size ? "truncated: " : "trailing bytes: ") +
                              std::to_string(data.size()) + " bytes, header says " +
                              std::to_string(expected_size));
    if (info_only) return 0;

    pc::ScreenImage image;
    // Set once, because decode_frame replaces the size and pixels but leaves the palette and
    // colour count alone.
    image.palette_rgb = palette_for(*layout);
    image.colours = static_cast<int>(image.palette_rgb.size() / 3);
    for (unsigned i = 0; i < h.frames; ++i) {
        decode_frame(*layout, p + 24 + frame_bytes * i, image);
        char suffix[16];
        // Three digits are a minimum: frame 1000 becomes "-1000.png". The highest index, 65534,
        // still fits the buffer.
        std::snprintf(suffix, sizeof suffix, "-%03u.png", i);
        std::string out = prefix + suffix;
        std::string error;
        // The first failure ends the run; PNGs already written stay on disk.
        if (!pc::png_write_screen(out.c_str(), image, error)) return fail(file, error);
        if (!quiet) std::printf("%s\n", out.c_str());
    }
    return 0;
}
