// Opening and closing windows: the record, its save-under copy, and the end
// of the program on a damaged record.
#include <cstring>

#include "pc/dos/dos_memory.h"
#include "pc/machine.h"
#include "swedit/window/kvw_scrn.h"
#include "swedit/window/screen.h"
#include "swedit/window/screen_region.h"
#include "swedit/window/video.h"

namespace {

// The save-under copy: the interior, grown by the frame when there is one.
// The buffer holds the cells of that rectangle which lie on the screen; for a
// window on the screen that is rows x columns of the interior plus
// (rows + 2) x 2 + columns x 2 frame cells.
bool save_under(KVW_SCRN* w) {
    const int grow = w->border > 0 ? 1 : 0;
    const int top = w->top - grow, left = w->left - grow;
    const int bottom = w->bottom + grow, right = w->right + grow;
    const int cells = region_cell_count(top, left, bottom, right);
    w->buff = static_cast<uint16_t*>(pc::dos_alloc(static_cast<size_t>(cells) * 2));
    if (!w->buff) return false;
    w->pc_info = region_save(top, left, bottom, right, w->buff);
    return true;
}

void free_record(KVW_SCRN* w) {
    w->sig = 0; // a stale pointer to a closed window must not pass as live
    pc::dos_free(w);
}

} // namespace

KVW_SCRN* scrn_open(int top, int left, int bottom, int right, int attribute, int border,
                    int b_attribute, int raw, int save) {
    auto* w = static_cast<KVW_SCRN*>(pc::dos_alloc(sizeof(KVW_SCRN)));
    if (!w) return nullptr;
    std::memset(w, 0, sizeof *w);
    w->sig = KVW_SIGNATURE;
    w->top = static_cast<int16_t>(top);
    w->left = static_cast<int16_t>(left);
    w->bottom = static_cast<int16_t>(bottom);
    w->right = static_cast<int16_t>(right);
    w->attribute = static_cast<int16_t>(attribute);
    w->border = static_cast<int16_t>(border);
    w->b_attribute = static_cast<int16_t>(b_attribute);
    w->raw = static_cast<int16_t>(raw);
    w->save = static_cast<int16_t>(save);
    int mode = 0;
    vid_state(&mode, nullptr, nullptr);
    w->old_mode = static_cast<int16_t>(mode);
    w->rowcol = static_cast<int16_t>(vid_get_cursor(0));
    // Out-of-range values are reported and the window is opened anyway.
    scrn_check(w);
    if (w->save != 0 && !save_under(w)) {
        free_record(w);
        return nullptr;
    }
    scrn_clear(w);
    scrn_border(w);
    return w;
}

void scrn_report_invalid(const KVW_SCRN* w) {
    beep();
    scrn_dump(w, "\nKVW_SCRN:: Invalid window signature.\n");
}

void scrn_close(KVW_SCRN* w) {
    if (!w) return;
    if (w->sig != KVW_SIGNATURE) {
        scrn_report_invalid(w);
        pc::pc_exit(1);
    }
    if (w->save != 0 && w->pc_info) {
        region_restore(w->pc_info);
        region_free(w->pc_info); // frees the cell buffer too
        w->pc_info = nullptr;
        w->buff = nullptr;
    }
    // Without a region (its record could not be allocated) the buffer is
    // still the window's own.
    if (w->buff) pc::dos_free(w->buff);
    w->buff = nullptr;
    vid_restore_cursor(static_cast<uint16_t>(w->rowcol), w->page);
    free_record(w);
}
