// The path buffer and the appends every path-building operation goes through.
#include "scrnps/graphics/path_buffer.h"

#include "scrnps/graphics/gstate.h"
#include "scrnps/interp/ps_object.h"

PathBuffer path_buffer;

void path_reset() {
    path_buffer = PathBuffer{};
}

void path_init() {
    // One spare entry past the capacity: fill writes the closing point of a
    // path that fills the whole buffer there. Appends never reach it.
    path_buffer.entries =
        static_cast<DevicePoint*>(ps_alloc(sizeof(DevicePoint) * (PATH_CAPACITY + 1)));
}

void path_require(int count) {
    if (current_gstate().path_end + count > PATH_CAPACITY) fatal_error("limitcheck");
}

void path_append_device(DevicePoint p) {
    path_require(1);
    GState& g = current_gstate();
    path_buffer.entries[g.path_end] = p;
    ++g.path_end;
}

void path_append(double x, double y) {
    DevicePoint p;
    user_to_device(x, y, p.x, p.y);
    path_append_device(p);
}

void path_append_break() {
    path_append_device(DevicePoint{PATH_BREAK, 0});
}

void path_append_arc_break(bool copy_follows) {
    path_append_device(DevicePoint{PATH_BREAK, copy_follows ? ARC_BREAK_COPY : ARC_BREAK});
}

void path_clear() {
    GState& g = current_gstate();
    g.path_start = g.path_end = g.path_base;
}

DevicePoint path_current_point() {
    if (path_is_empty()) fatal_error("nocurrentpoint");
    return path_buffer.entries[current_gstate().path_end - 1];
}
