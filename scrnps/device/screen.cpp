// Setting up the adapter at start, clearing the picture area and putting the
// text screen back at the end.
#include "scrnps/device/screen.h"

#include <cstdio>
#include <cstring>

#include "pc/keys/keyboard.h"
#include "pc/text/conio.h"
#include "pc/video/graphics.h"
#include "scrnps/device/colour.h"
#include "scrnps/device/device_profile.h"
#include "scrnps/interp/operators.h"
#include "scrnps/interp/options.h"
#include "scrnps/interp/ps_object.h"

// The names -device accepts, compared exactly as spelt.
struct DeviceName {
    const char* name;
    int16_t driver;
    int16_t mode;
};
static constexpr DeviceName DEVICE_NAMES[] = {
    {"cga", pc::DRIVER_CGA, 4},         {"mcga", pc::DRIVER_MCGA, 5},
    {"ega", pc::DRIVER_EGA, 1},         {"egalow", pc::DRIVER_EGA64, 1},
    {"egamono", pc::DRIVER_EGAMONO, 0}, {"vga", pc::DRIVER_VGA, 1},
    {"vgahi", pc::DRIVER_VGA, 2},       {"hercules", pc::DRIVER_HERCMONO, 0},
    {"8514", pc::DRIVER_IBM8514, 1},    {"ATT", pc::DRIVER_ATT400, 5},
};

constexpr int TEXT_COLUMNS = 80;
constexpr int TEXT_ROWS = 25;

// The text screen and cursor as they were before graphics mode.
struct SavedTextScreen {
    uint8_t cells[TEXT_COLUMNS * TEXT_ROWS * 2]; // character and attribute of each cell
    int column;
    int row;
};
static SavedTextScreen saved_text;

void screen_reset() {
    saved_text = SavedTextScreen{};
}

static void register_linked_drivers() {
    static constexpr pc::LinkedDriver drivers[] = {
        pc::LINKED_CGA, pc::LINKED_EGAVGA, pc::LINKED_HERC, pc::LINKED_IBM8514, pc::LINKED_ATT};
    for (pc::LinkedDriver d : drivers)
        if (pc::register_driver(d) < 0) fatal_error("Fatal Driver Error");
    if (pc::register_font(pc::LINKED_SMALL_FONT) < 0) fatal_error("Fatal Font Error");
}

static void save_text_screen() {
    saved_text.column = pc::wherex();
    saved_text.row = pc::wherey();
    pc::gettext(1, 1, TEXT_COLUMNS, TEXT_ROWS, saved_text.cells);
}

// Driver and mode for -device; an empty name or "detect" lets the adapter be
// detected.
static void choose_device(int& driver, int& mode) {
    const char* name = options.device_name ? options.device_name : "";
    driver = pc::DRIVER_DETECT;
    mode = 0;
    if (name[0] == '\0' || std::strcmp(name, "detect") == 0) return;
    for (const DeviceName& d : DEVICE_NAMES)
        if (std::strcmp(name, d.name) == 0) {
            driver = d.driver;
            mode = d.mode;
            return;
        }
    fatal_error("Invalid graphics device specified\n");
}

// Ends the run when the adapter could not be opened; the code is the one
// initgraph left in driver.
static void report_open_failure(int code) {
    pc::closegraph();
    switch (code) {
    case pc::GRAPH_NO_LOAD_MEMORY: fatal_error("Insufficient Memory to Load Driver");
    case pc::GRAPH_INVALID_DRIVER: fatal_error("Invalid Driver");
    case pc::GRAPH_FILE_NOT_FOUND: fatal_error("Cannot Find Driver File");
    case pc::GRAPH_NOT_DETECTED: fatal_error("Graphics Card Not Found");
    default: {
        // Carrying on with graphics closed would draw nowhere: say so instead.
        static char message[40];
        std::snprintf(message, sizeof message, "Graphics Error %d", code);
        fatal_error(message);
    }
    }
}

static void set_picture_size() {
    DeviceProfile& p = device_profile;
    p.picture_width = options.image_width;
    p.picture_height = options.image_height;
    if (p.picture_width != 0 || p.picture_height != 0) return;
    if (options.icon_size) {
        p.picture_width = p.picture_height = 64;
    } else {
        p.picture_width = static_cast<int16_t>(pc::getmaxx() + 1);
        p.picture_height = static_cast<int16_t>(pc::getmaxy() + 1);
    }
}

void screen_open() {
    register_linked_drivers();
    save_text_screen();
    const char* monitor = options.monitor ? options.monitor : "";
    device_profile.page = monitor[0] == '\0' || monitor[0] == '1' ? 0 : 1;

    int driver, mode;
    choose_device(driver, mode);
    pc::initgraph(&driver, &mode, "");
    int result = pc::graphresult();
    if (result != pc::GRAPH_OK) report_open_failure(driver < 0 ? driver : result);

    profile_from_driver(static_cast<int16_t>(driver), static_cast<int16_t>(mode));
    set_picture_size();
    if (driver != pc::DRIVER_IBM8514) {
        pc::setvisualpage(device_profile.page);
        pc::setactivepage(device_profile.page);
    }
    device_profile.text_font = 2;
    palette_init(device_profile.colour_count);
    if (!options.skip_background) clear_page(options.reverse_video);
}

void clear_page(bool reverse) {
    int light = 3; // 4 and 16 colours
    if (device_profile.two_colour)
        light = 1;
    else if (device_profile.colour_count == 256)
        light = 31;
    int background = reverse ? 0 : light;
    int ink = reverse ? light : 0;
    pc::setcolor(background);
    // A picture without width has no area: no row is painted.
    if (device_profile.picture_width > 0)
        for (int y = 0; y < device_profile.picture_height; ++y)
            pc::line(0, y, device_profile.picture_width - 1, y);
    pc::setcolor(ink);
}

void screen_close() {
    pc::closegraph();
    pc::puttext(1, 1, TEXT_COLUMNS, TEXT_ROWS, saved_text.cells);
    pc::gotoxy(saved_text.column, saved_text.row);
}

void wait_for_key() {
    pc::bios_read_key();
}

// showpage ->   (everything drawn stays on the screen)
void op_showpage() {}
