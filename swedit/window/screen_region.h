// A saved copy of a rectangle of the text screen (the save-under copy of a
// window), read and written back one cell per BIOS call on page 0.
#pragma once

#include <cstdint>

struct screen_region {
    int16_t page;                     // active display page when saved
    int16_t mode;                     // video mode when saved
    int16_t shape;                    // cursor shape when saved: start * 256 + end
    int16_t top, left, bottom, right; // the part of the rectangle on the screen
    uint16_t* cells;                  // row after row: character low byte, attribute high
    int count;                        // cells stored
};

// Saves the cells of the rectangle into cells (which the region then owns);
// null when the record cannot be allocated. Cells off the screen are neither
// read nor stored.
screen_region* region_save(int top, int left, int bottom, int right, uint16_t* cells);
// Writes the saved cells back; nothing for a null region.
void region_restore(screen_region* region);
// Frees the region and its cell buffer; nothing for a null region.
void region_free(screen_region* region);

// The number of cells region_save stores for the rectangle: those on the
// screen, 0 for an inverted rectangle.
int region_cell_count(int top, int left, int bottom, int right);
