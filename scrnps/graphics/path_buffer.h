// The current path, kept in device pixels: one buffer of 1500 entries shared
// by every graphics-state level, which differ only in their path indices.
#pragma once

#include <cstdint>

#include "scrnps/graphics/gstate.h"

// One path entry: a device pixel, or a break entry (x = PATH_BREAK) that ends
// a subpath. Every reader takes any entry in column -1 as a break.
struct DevicePoint {
    int16_t x;
    int16_t y; // not written in a break entry
};

constexpr int16_t PATH_BREAK = -1;
constexpr int PATH_CAPACITY = 1500;

// The break that arc writes between its two halves carries one of these in
// its otherwise unwritten y. No pixel row comes near them (device rounding
// stops at +-32000), so a genuine point in column -1 is never taken for one.
// Every reader takes it as a plain break except the filler, which passes over
// it, and over the copy of the former current point that follows
// ARC_BREAK_COPY, so that the two halves are filled as one outline.
constexpr int16_t ARC_BREAK = -32768;      // the middle point follows
constexpr int16_t ARC_BREAK_COPY = -32767; // the former current point, then the middle

struct PathBuffer {
    DevicePoint* entries; // PATH_CAPACITY entries, allocated once by path_init
};
extern PathBuffer path_buffer;

inline bool is_path_break(const DevicePoint& p) {
    return p.x == PATH_BREAK;
}

// How many entries, the break included, the filler passes over at an arc's
// break: 2 when the former current point follows it, 1 for the break alone,
// 0 for any other entry.
inline int arc_break_length(const DevicePoint& p) {
    if (!is_path_break(p)) return 0;
    if (p.y == ARC_BREAK_COPY) return 2;
    return p.y == ARC_BREAK ? 1 : 0;
}

// Allocates the buffer; called once at program start.
void path_init();
// No buffer, as before path_init (the heap holds the entries).
void path_reset();

// Ends the run with "limitcheck" unless `count` more entries fit below the
// end of the buffer. Callers that append several entries check them all first.
void path_require(int count);

// Transforms the user point to a pixel and appends it (capacity checked).
void path_append(double x, double y);
// Appends a pixel as it is (capacity checked).
void path_append_device(DevicePoint p);
// Appends a break entry (capacity checked).
void path_append_break();
// Appends the break between an arc's halves (capacity checked, as any
// break); `copy_follows` tells that the former current point comes next.
void path_append_arc_break(bool copy_follows);

// The current path becomes empty at this level's path base (newpath).
void path_clear();

// True when the current level's path has no entries.
inline bool path_is_empty() {
    const GState& g = current_gstate();
    return g.path_start == g.path_end;
}
// The current point: the last entry. Ends the run with "nocurrentpoint" when
// the path is empty.
DevicePoint path_current_point();
