// The adapter's modes and their life: registration, detection, initgraph and
// closegraph, the size queries, the display pages and the visible picture.
#include "pc/base/settings.h"
#include "pc/video/adapter_hooks.h"
#include "pc/video/adapter_state.h"
#include "pc/video/graphics.h"

namespace pc {

// Holds the adapter's single state record and moves it in and out of graphics mode. initgraph
// settles the driver and mode, finds their row in a constant table and points adapter.mode at it.
// The queries, the page calls and visible_page take a null adapter.mode to mean no graphics mode,
// and closegraph makes it null again. Failures are kept in adapter.result for graphresult.
AdapterState adapter;
AdapterHooks adapter_hooks;

// Unlike closegraph, this runs no hook and counts no screen change; adapter_hooks keeps its
// routine.
void adapter_modes_reset() {
    adapter = AdapterState{};
}

namespace {

constexpr VideoStore A000 = VideoStore::PLANES_A000;
constexpr VideoStore B000 = VideoStore::LINEAR_B000;
constexpr VideoStore BYTES = VideoStore::BYTE_PIXELS;

// Every mode a driver offers. The second page of the planar modes starts
// 32 KiB further on; CGA and ATT sit at B800, Hercules pages at B000 and B800.
const ModeInfo MODES[] = {
    // driver mode width height colours pages planes row_bytes banks store offsets select
    {DRIVER_CGA, 4, 640, 200, 2, 1, 1, 80, 2, B000, {0x8000, 0}, false},
    {DRIVER_MCGA, 5, 640, 480, 2, 1, 1, 80, 1, A000, {0, 0}, false},
    {DRIVER_EGA, 1, 640, 350, 16, 2, 4, 80, 1, A000, {0, 0x8000}, true},
    {DRIVER_EGA64, 1, 640, 350, 4, 1, 2, 80, 1, A000, {0, 0}, true},
    {DRIVER_EGAMONO, 0, 640, 350, 2, 1, 1, 80, 1, A000, {0, 0}, true},
    {DRIVER_IBM8514, 1, 1024, 768, 256, 1, 0, 1024, 1, BYTES, {0, 0}, false},
    {DRIVER_HERCMONO, 0, 720, 348, 2, 2, 1, 90, 4, B000, {0, 0x8000}, false},
    {DRIVER_ATT400, 5, 640, 400, 2, 1, 1, 80, 4, B000, {0x8000, 0}, false},
    {DRIVER_VGA, 0, 640, 200, 16, 1, 4, 80, 1, A000, {0, 0}, true},
    {DRIVER_VGA, 1, 640, 350, 16, 2, 4, 80, 1, A000, {0, 0x8000}, true},
    {DRIVER_VGA, 2, 640, 480, 16, 1, 4, 80, 1, A000, {0, 0}, true},
};

// Has to be tested before the shift in open_failure: it limits the driver to 1..9, so the bit lies
// within the mask. DRIVER_DETECT is 0 and fails here, so initgraph must replace it first.
bool driver_known(int driver) {
    return driver >= DRIVER_CGA && driver <= DRIVER_VGA;
}

// The failure code of opening driver/mode on the installed adapter, or 0.
int open_failure(int driver, int mode, const ModeInfo** found) {
    const InstalledAdapter& hw = installed_adapter();
    if (!driver_known(driver)) return GRAPH_INVALID_DRIVER;
    if (!(hw.drivers & (1u << driver))) return GRAPH_NOT_DETECTED;
    *found = find_mode(driver, mode);
    return *found ? 0 : GRAPH_INVALID_MODE;
}

} // namespace

// The row lives in a constant table, so adapter.mode can hold the pointer for the whole run.
const ModeInfo* find_mode(int driver, int mode) {
    for (const ModeInfo& m : MODES)
        if (m.driver == driver && m.mode == mode) return &m;
    return nullptr;
}

int register_driver(LinkedDriver driver) {
    // A failure is both stored for graphresult and returned; success leaves the stored result
    // alone.
    if (fault_item("driver")) return adapter.result = GRAPH_INVALID_DRIVER;
    return static_cast<int>(driver);
}

int register_font(LinkedFont font) {
    if (fault_item("font")) return adapter.result = GRAPH_INVALID_FONT;
    return static_cast<int>(font);
}

void detectgraph(int* driver, int* mode) {
    const InstalledAdapter& hw = installed_adapter();
    *driver = hw.driver;
    *mode = hw.mode;
    adapter.result = hw.drivers ? GRAPH_OK : GRAPH_NOT_DETECTED;
}

void initgraph(int* driver, int* mode, const char* /*path: drivers are built in*/) {
    // An open mode is closed before anything is checked, so a failed call still ends outside
    // graphics mode.
    if (adapter.mode) closegraph();
    int code = initgraph_fault();
    if (!code && *driver == DRIVER_DETECT) {
        detectgraph(driver, mode);
        code = adapter.result;
    }
    const ModeInfo* found = nullptr;
    if (!code) code = open_failure(*driver, *mode, &found);
    adapter.result = code;
    if (code) {
        *driver = code;
        return;
    }
    adapter.mode = found;
    adapter.active_page = adapter.visual_page = 0;
    // Drawing starts in the highest colour number, 15 in a 16-colour mode.
    adapter.colour = found->colours - 1;
    video_memory_open(*found);
    palette_reset(*found);
    text_settings_reset();
    screen_changed();
}

int graphresult() {
    return adapter.result;
}

void closegraph() {
    if (!adapter.mode) return;
    // The hook runs while adapter.mode is still set, so visible_page can still deliver the last
    // picture.
    if (adapter_hooks.leaving_graphics) adapter_hooks.leaving_graphics();
    adapter.mode = nullptr;
    screen_changed();
}

bool graphics_mode() {
    return adapter.mode != nullptr;
}
int getmaxx() {
    return adapter.mode ? adapter.mode->width - 1 : -1;
}
int getmaxy() {
    return adapter.mode ? adapter.mode->height - 1 : -1;
}
int getmaxcolor() {
    return adapter.mode ? adapter.mode->colours - 1 : 0;
}

void setvisualpage(int page) {
    // A page the mode lacks is ignored and adapter.result stays as it was: page 1 is accepted in
    // VGA mode 1, which has two pages, but not in mode 2.
    if (!adapter.mode || page < 0 || page >= adapter.mode->pages) return;
    adapter.visual_page = page;
    screen_changed();
}

void setactivepage(int page) {
    if (!adapter.mode || page < 0 || page >= adapter.mode->pages) return;
    adapter.active_page = page;
    // video_putpixel and the span routines take no page number, so video memory must be told. The
    // page on show stays the same, hence no screen change is counted.
    video_select_active_page(page);
}

bool visible_page(ScreenImage& image) {
    const ModeInfo* m = adapter.mode;
    if (!m) return false;
    image.width = m->width;
    image.height = m->height;
    image.colours = m->colours;
    video_page_pixels(adapter.visual_page, image.pixels);
    palette_to_rgb(*m, image.palette_rgb);
    return true;
}

uint64_t screen_generation() {
    // The load is atomic but puts no order on the pixel data seen by another thread.
    return screen_changes.load(std::memory_order_relaxed);
}

} // namespace pc
