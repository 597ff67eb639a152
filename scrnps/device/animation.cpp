// The animation run: each picture named in the list file is drawn, its screen
// copied from video memory into a frame file, and the frame file, with its
// header, finally takes the list file's place and name.
#include "scrnps/device/animation.h"

#include <cstdint>
#include <cstring>

#include "pc/dos/dos_stream.h"
#include "pc/video/graphics.h"
#include "scrnps/device/device_profile.h"
#include "scrnps/device/screen.h"
#include "scrnps/interp/options.h"
#include "scrnps/interp/ps_object.h"
#include "scrnps/interp/scanner.h"

namespace {

constexpr int HEADER_SIZE = 24;
constexpr int LINE_BUFFER = 20; // a read takes at most 19 characters

// The EGA/VGA graphics controller.
constexpr uint16_t GC_INDEX = 0x3ce;
constexpr uint16_t GC_DATA = 0x3cf;
constexpr uint8_t GC_READ_MAP_SELECT = 4;
constexpr uint8_t GC_MODE = 5;

char frame_file_name[] = "lfXXXXXX";
uint8_t frame_buffer[38400];

void write_or_fail(pc::DosStream* file, const void* data, size_t size) {
    if (pc::dos_fwrite(data, 1, size, file) != size) {
        current_command = frame_file_name;
        fatal_error("Problem writing temporary bitmap file!");
    }
}

void dump_memory(pc::DosStream* file, uint16_t segment, uint32_t count) {
    pc::read_video_memory(segment, 0, frame_buffer, count);
    write_or_fail(file, frame_buffer, count);
}

void dump_planes(pc::DosStream* file, uint16_t segment, const uint8_t* planes, int plane_count,
                 uint32_t count) {
    pc::outportb(GC_INDEX, GC_MODE);
    pc::outportb(GC_DATA, 0);
    for (int i = 0; i < plane_count; ++i) {
        pc::outportb(GC_INDEX, GC_READ_MAP_SELECT);
        pc::outportb(GC_DATA, planes[i]);
        dump_memory(file, segment, count);
    }
    pc::outportb(GC_INDEX, GC_READ_MAP_SELECT);
    pc::outportb(GC_DATA, 0);
}

// Reads one line as a 20-byte line buffer does: at most 19 characters, up to
// and including a line feed. Returns how many were read, 0 at the end of the
// file (a NUL read into the line does not end the count).
int read_list_line(pc::DosStream* list, char* line) {
    int n = 0;
    while (n < LINE_BUFFER - 1) {
        int c = pc::dos_getc(list);
        if (c < 0) break;
        line[n++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    line[n] = '\0';
    return n;
}

// What the frame dump copies on one adapter: `bytes` from the segment for
// each of its planes, and the plane size the header reports (on CGA it
// leaves out the padding between the row banks).
struct FrameLayout {
    uint16_t segment;
    const uint8_t* planes; // selected in this order; null: memory read as it is
    int plane_count;       // planes in a frame, as the header counts them
    uint32_t bytes;
    long reported;
};

const uint8_t EGA_PLANES[] = {3, 2, 1, 0};
const uint8_t EGA64_PLANES[] = {1, 0};

// The layout of the adapter's frame; false for an adapter without a dump.
bool frame_layout(int driver, int mode, FrameLayout& layout) {
    switch (driver) {
    case pc::DRIVER_CGA: layout = {0xb800, nullptr, 1, 16384, 16000}; return true;
    case pc::DRIVER_MCGA: layout = {0xa000, nullptr, 1, 38400, 38400}; return true;
    case pc::DRIVER_EGAMONO: layout = {0xa000, nullptr, 1, 28000, 28000}; return true;
    case pc::DRIVER_HERCMONO: layout = {0xb000, nullptr, 1, 31320, 31320}; return true;
    case pc::DRIVER_EGA: layout = {0xa000, EGA_PLANES, 4, 28000, 28000}; return true;
    case pc::DRIVER_EGA64: layout = {0xa000, EGA64_PLANES, 2, 28000, 28000}; return true;
    case pc::DRIVER_VGA: {
        uint32_t size = mode == 2 ? 38400 : 28000;
        layout = {0xa000, EGA_PLANES, 4, size, size};
        return true;
    }
    default: return false;
    }
}

// Appends one frame of the first display page in the layout; returns the
// plane size to report.
long dump_layout(pc::DosStream* file, const FrameLayout& layout) {
    if (layout.planes)
        dump_planes(file, layout.segment, layout.planes, layout.plane_count, layout.bytes);
    else
        dump_memory(file, layout.segment, layout.bytes);
    return layout.reported;
}

} // namespace

long dump_frame(int driver, int mode, pc::DosStream* file) {
    FrameLayout layout;
    if (!frame_layout(driver, mode, layout)) return -1;
    return dump_layout(file, layout);
}

static void put16(uint8_t* at, uint32_t value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

static void put32(uint8_t* at, uint32_t value) {
    put16(at, value & 0xffff);
    put16(at + 2, value >> 16);
}

void animation_run() {
    if (device_profile.driver == pc::DRIVER_IBM8514) fatal_error("Animation not supported on 8514");
    // An adapter without a frame dump is refused as early, before the list is
    // opened: otherwise its first picture would be drawn and deleted, and a
    // frame file made, only to end with the same report after the drawing.
    FrameLayout layout;
    if (!frame_layout(device_profile.driver, device_profile.mode, layout))
        fatal_error("Animation Dump");
    const char* list_name = options.animation_file ? options.animation_file : "";
    pc::DosStream* list = pc::dos_fopen(list_name, "r");
    if (!list) fatal_error("Problem opening animation file!");
    std::memcpy(frame_file_name, "lfXXXXXX", sizeof frame_file_name);
    pc::DosStream* frames_file = pc::dos_create_temp(frame_file_name, "wb");
    if (!frames_file) fatal_error("Problem opening temporary bitmap file!");
    pc::dos_fseek(frames_file, HEADER_SIZE, 0);

    uint16_t frames = 0;
    long plane_size = 0;
    char line[LINE_BUFFER];
    int read;
    while ((read = read_list_line(list, line)) > 0) {
        if (line[0] == ' ' || line[0] == '\n') continue;
        if (frames == UINT16_MAX) fatal_error("limitcheck"); // the header counts frames in 16 bits
        line[read - 1] = '\0'; // the last character read, normally the line feed
        pc::DosStream* picture = pc::dos_fopen(line, "r");
        if (!picture) fatal_error("OpenError");
        run_file(picture);
        pc::dos_fclose(picture);
        pc::dos_remove(line);
        plane_size = dump_layout(frames_file, layout);
        clear_page(options.reverse_video);
        ++frames;
    }
    pc::dos_fclose(list);

    uint8_t header[HEADER_SIZE] = {};
    uint32_t total = static_cast<uint32_t>(frames) * static_cast<uint32_t>(plane_size) *
                     static_cast<uint32_t>(layout.plane_count);
    put16(header + 0, static_cast<uint16_t>(device_profile.driver));
    put16(header + 2, static_cast<uint16_t>(device_profile.mode));
    put16(header + 4, static_cast<uint16_t>(device_profile.picture_width));
    put16(header + 6, static_cast<uint16_t>(device_profile.picture_height));
    put16(header + 8, frames);
    put32(header + 12, static_cast<uint32_t>(plane_size));
    put32(header + 16, total);
    put32(header + 20, total);
    pc::dos_fseek(frames_file, 0, 0);
    write_or_fail(frames_file, header, sizeof header);
    if (pc::dos_fclose(frames_file) != 0) {
        current_command = frame_file_name;
        fatal_error("Problem writing temporary bitmap file!");
    }

    // The list goes first, then the frame file takes its name. When the rename
    // fails the frames stay in the temporary file, which the report names.
    pc::dos_remove(list_name);
    if (pc::dos_rename(frame_file_name, list_name) != 0) {
        current_command = frame_file_name;
        fatal_error("Problem renaming animation file!");
    }
}
