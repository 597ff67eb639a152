// Inside the graphics adapter: the mode record, the adapter's one state
// record and the routines its files share. Programs use pc/video/graphics.h only.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

namespace pc {

// Where a mode keeps its picture.
enum class VideoStore : uint8_t {
    PLANES_A000, // up to four 64 KiB bit planes behind segment A000
    LINEAR_B000, // 64 KiB of plain memory at segment B000 (B800 is offset 8000h)
    BYTE_PIXELS, // one byte a pixel, not reachable through a segment
};

// One graphics mode: its size, colours, pages and memory layout. Bit layouts
// hold 8 pixels a byte, the leftmost in bit 7; a row y lies in bank
// y mod banks, at (y / banks) * row_bytes within the bank.
struct ModeInfo {
    int driver;
    int mode;
    int width;
    int height;
    int colours; // 2, 4, 16 or 256
    int pages;
    int planes; // bit planes (1 for the two-colour layouts); 0 for BYTE_PIXELS
    int row_bytes;
    int banks; // 1, 2 or 4 interleaved row banks, 2000h apart
    VideoStore store;
    uint16_t page_offset[2]; // where each page starts in its store
    bool plane_select;       // reads at A000 go through the read map select
};

// The adapter's state for the whole run.
struct AdapterState {
    const ModeInfo* mode = nullptr; // the open mode; null outside graphics mode
    int active_page = 0;
    int visual_page = 0;
    int colour = 0;
    int result = 0; // what graphresult reports
};
extern AdapterState adapter;
// Out of graphics mode, nothing registered: the state of a fresh program
// (nothing is presented; the presenter starts over on its own).
void adapter_modes_reset();

// The mode a driver offers under a mode number, or null.
const ModeInfo* find_mode(int driver, int mode);

// Settings: the installed adapter, read once at first use.
struct InstalledAdapter {
    const char* name;
    int driver;       // what detection reports; GRAPH_NOT_DETECTED for none
    int mode;         // the highest mode of that driver
    uint16_t drivers; // bit d set when driver d can be opened
};
const InstalledAdapter& installed_adapter();
void adapter_settings_forget(); // for tests that change the settings
int initgraph_fault();          // the code DOSPC_FAULT makes initgraph fail with, or 0

// Video memory.
void video_memory_open(const ModeInfo& mode); // clears every store, resets the ports
void video_memory_reset();                    // every store clear and no layout, as before any mode
void video_select_active_page(int page);      // where drawing goes
void video_putpixel(int x, int y, int colour);       // in range, colour already masked
void video_hline(int y, int x0, int x1, int colour); // in range, x0 <= x1
void video_hline_pattern(int y, int x0, int x1, const uint8_t colours[8]); // likewise
int video_getpixel(int page, int x, int y);
void video_page_pixels(int page, std::vector<uint8_t>& out); // width * height colour numbers
void video_page_row(int page, int y, uint8_t* out);          // width colour numbers of row y
// Row y of one bit plane of a page (width / 8 bytes); for layouts of planes only.
const uint8_t* video_plane_row(int page, int plane, int y);

// Palettes.
void palette_reset(const ModeInfo& mode);
void palette_forget(); // every register and table entry 0, as before any mode
void palette_to_rgb(const ModeInfo& mode, std::vector<uint8_t>& rgb); // colours * 3 bytes

// Text settings back to their defaults (at every initgraph).
void text_settings_reset();

// Every change of the picture or its palette counts once. One writer (the
// program's thread); presenters only read.
extern std::atomic<uint64_t> screen_changes;
inline void screen_changed() {
    screen_changes.store(screen_changes.load(std::memory_order_relaxed) + 1,
                         std::memory_order_relaxed);
}

} // namespace pc
