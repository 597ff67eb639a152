// Range checks of a window record, reported at the hardware cursor.
#include "swedit/window/kvw_scrn.h"
#include "swedit/window/screen.h"
#include "swedit/window/screen_cells.h"

// Tests a window's bounds against the current screen and returns 1 when nothing was wrong, 0
// otherwise. Only the border style and the raw flag are corrected in the record; bad bounds are
// reported and left as they are, so the caller decides whether to go on.
int scrn_check(KVW_SCRN* w) {
    int errors = 0;
    // The style is corrected first: the bounds below depend on it.
    if (w->border > 5) {
        tty_printf(" KVW_SCRN::border value out of range, %d, defaulting to 1.\n", w->border);
        w->border = 1;
        ++errors;
    }
    if (w->raw != 0) w->raw = 1;
    const int frame = w->border != 0 ? 1 : 0;
    const int lowest = frame;
    int rows = 0, columns = 0;
    screen_size(&rows, &columns);
    // With a frame on a screen of 25 rows and 80 columns, the interior may span rows 1 to 23 and
    // columns 1 to 78.
    const int last_row = rows - 1 - frame;
    const int last_col = columns - 1 - frame;
    if (w->top < lowest || w->top > w->bottom) {
        tty_printf("KVW_SCRN::top value out of range, %d\n", w->top);
        ++errors;
    }
    if (w->left < lowest || w->left > w->right) {
        tty_printf("KVW_SCRN::left value out of range, %d\n", w->left);
        ++errors;
    }
    if (w->bottom > last_row || w->bottom < w->top) {
        tty_printf("KVW_SCRN::bottom value out of range, %d\n", w->bottom);
        ++errors;
    }
    if (w->right > last_col || w->right < w->left) {
        tty_printf("KVW_SCRN::right value out of range, %d\n", w->right);
        ++errors;
    }
    return errors == 0 ? 1 : 0;
}
