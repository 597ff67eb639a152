// Save-under copies: the cells of a rectangle read one BIOS call at a time on
// page 0 and written back the same way.
#include "swedit/window/screen_region.h"

#include <cstring>

#include "pc/dos/dos_memory.h"
#include "swedit/window/screen_cells.h"
#include "swedit/window/video.h"

int region_cell_count(int top, int left, int bottom, int right) {
    if (!clip_to_screen(top, left, bottom, right)) return 0;
    return (bottom - top + 1) * (right - left + 1);
}

screen_region* region_save(int top, int left, int bottom, int right, uint16_t* cells) {
    auto* region = static_cast<screen_region*>(pc::dos_alloc(sizeof(screen_region)));
    if (!region) return nullptr;
    std::memset(region, 0, sizeof *region);
    int mode = 0, page = 0;
    vid_state(&mode, nullptr, &page);
    region->page = static_cast<int16_t>(page);
    region->mode = static_cast<int16_t>(mode);
    region->shape = static_cast<int16_t>(vid_get_shape(page));
    // The rectangle kept is the part on the screen, so that a restore walks
    // exactly the cells that were stored, whatever the screen is by then.
    const bool any = clip_to_screen(top, left, bottom, right);
    region->top = static_cast<int16_t>(top);
    region->left = static_cast<int16_t>(left);
    region->bottom = static_cast<int16_t>(bottom);
    region->right = static_cast<int16_t>(right);
    region->cells = cells;
    region->count = any && cells ? (bottom - top + 1) * (right - left + 1) : 0;
    if (region->count == 0) return region;
    vid_hide_cursor(0);
    uint16_t* cell = cells;
    for (int row = top; row <= bottom; ++row)
        for (int col = left; col <= right; ++col) {
            vid_set_cursor(row, col, 0);
            *cell++ = static_cast<uint16_t>(vid_read_ca(0));
        }
    vid_show_cursor(0);
    return region;
}

void region_restore(screen_region* region) {
    if (!region || region->count == 0) return;
    // The screen may have changed its size since the save: cells now off it
    // are skipped.
    int rows = 0, columns = 0;
    screen_size(&rows, &columns);
    vid_hide_cursor(0);
    const uint16_t* cell = region->cells;
    for (int row = region->top; row <= region->bottom; ++row)
        for (int col = region->left; col <= region->right; ++col, ++cell) {
            if (row >= rows || col >= columns) continue;
            vid_set_cursor(row, col, 0);
            vid_write_ca(*cell & 0xFF, 1, *cell >> 8, 0);
        }
    vid_show_cursor(0);
}

void region_free(screen_region* region) {
    if (!region) return;
    pc::dos_free(region->cells);
    pc::dos_free(region);
}
