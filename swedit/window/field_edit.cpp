// The one-line field editor: a value edited in place at a position of a
// window, with "_" marking the free positions, until an exit key.
#include "swedit/window/field_edit.h"

#include <algorithm>
#include <cstring>

#include "swedit/window/editor_help.h"
#include "swedit/window/keys.h"
#include "swedit/window/kvw_scrn.h"
#include "swedit/window/screen.h"
#include "swedit/window/video.h"

namespace {

// One edit in progress: the window, the value's buffer and the cursor.
struct FieldEdit {
    KVW_SCRN* win;
    char* value;
    int size;   // bytes of the buffer
    int maxlen; // characters that can be typed: size - 1
    int row, col;
    int pos;
};

// The value's length as the field shows it: at most maxlen characters, so
// that a value handed in longer than its field is edited as a full field and
// no byte at maxlen or beyond is touched.
int length(const FieldEdit& f) {
    return static_cast<int>(strnlen(f.value, static_cast<size_t>(f.maxlen)));
}

void move_to(const FieldEdit& f, int offset) {
    scrn_goto(f.win, f.row, f.col + offset);
}

void draw_repeat(const FieldEdit& f, int ch, int count) {
    for (int i = 0; i < count; ++i) scrn_putc(f.win, ch);
}

// Draws the value from `from` to its end (at most maxlen).
void draw_from(const FieldEdit& f, int from) {
    const int end = length(f);
    for (int i = from; i < end; ++i) scrn_putc(f.win, static_cast<unsigned char>(f.value[i]));
}

// Block cursor in insert state, underline in overtype; the scan lines of
// the monochrome mode 7 are 0 to 13.
void set_edit_shape() {
    int mode = 0;
    vid_state(&mode, nullptr, nullptr);
    const bool insert = kb_insert() == 1;
    if (mode == 7)
        insert ? vid_set_shape(0, 13) : vid_set_shape(11, 12);
    else
        insert ? vid_set_shape(0, 7) : vid_set_shape(6, 7);
}

// Where End puts the cursor: behind the value, or on the last character of
// a full field (the cursor never stands behind a full field).
int end_position(const FieldEdit& f) {
    const int len = length(f);
    return len >= f.maxlen ? std::max(f.maxlen - 1, 0) : len;
}

// Removes the character under the cursor, the cursor at f.pos: the rest of
// the value is drawn again and the freed last position shows "_".
void erase_at_cursor(FieldEdit& f) {
    text_delete_within(f.value, f.maxlen, f.pos, 1);
    draw_from(f, f.pos);
    scrn_putc(f.win, '_');
}

void type_character(FieldEdit& f, int ch) {
    if (kb_insert() == 1) {
        text_insert(ch, f.value, f.pos, f.maxlen);
        move_to(f, f.pos);
        draw_from(f, f.pos);
    } else {
        // A character appended at the end ends the value there, whatever
        // the buffer held behind the old end.
        if (f.pos == length(f)) f.value[f.pos + 1] = '\0';
        f.value[f.pos] = static_cast<char>(ch);
        move_to(f, f.pos);
        scrn_putc(f.win, ch);
    }
    ++f.pos;
}

void handle_key(FieldEdit& f, int key) {
    const int len = length(f);
    switch (key) {
    case KC_LEFT:
    case KC_CTRL_S:
        if (f.pos > 0)
            --f.pos;
        else
            beep();
        break;
    case KC_RIGHT:
    case KC_CTRL_D:
        if (f.pos < len)
            ++f.pos;
        else
            beep();
        break;
    case KC_HOME: f.pos = 0; break;
    case KC_END:
    case KC_CTRL_F: f.pos = end_position(f); break;
    case KC_DEL:
    case KC_CTRL_G:
        if (f.pos < len)
            erase_at_cursor(f);
        else
            beep();
        break;
    case KC_BACKSPACE:
        if (f.pos > 0) {
            --f.pos;
            move_to(f, f.pos);
            erase_at_cursor(f);
        } else {
            beep();
        }
        break;
    case KC_CTRL_Y:
        draw_repeat(f, '_', len - f.pos);
        std::memset(f.value + f.pos, 0, static_cast<size_t>(f.size - f.pos));
        break;
    case KC_F1: editor_help(); break;
    case KC_INS: break;
    default:
        if (is_exit_key(key)) break;
        if (key >= 0x20 && key <= 0x7E)
            type_character(f, key);
        else
            beep();
        break;
    }
}

} // namespace

int field_edit(KVW_SCRN* window, char* value, int size, int row, int col, int16_t* last_key,
               int start_at_end, int clear_first) {
    if (!window || !value || size < 1) {
        if (last_key) *last_key = KC_RETURN;
        return KC_RETURN;
    }
    const int shape = vid_get_shape(0);
    FieldEdit f{window, value, size, size - 1, row, col, 0};
    const int len = length(f);
    move_to(f, 0);
    draw_from(f, 0);
    draw_repeat(f, '_', f.maxlen - len);
    if (start_at_end) f.pos = end_position(f);
    int key = 0;
    do {
        set_edit_shape();
        if (f.pos < f.maxlen) {
            move_to(f, f.pos);
            key = get_key();
            if (clear_first && !is_exit_key(key)) {
                f.pos = 0;
                move_to(f, 0);
                std::memset(value, 0, static_cast<size_t>(size));
                draw_repeat(f, '_', f.maxlen);
                clear_first = 0;
            }
        } else {
            // Full, with the cursor behind the last character: the field
            // is left as if Return had been typed.
            key = KC_RETURN;
            bell();
        }
        handle_key(f, key);
    } while (!is_exit_key(key));
    const int end = length(f);
    move_to(f, end);
    draw_repeat(f, ' ', f.maxlen - end);
    if (last_key) *last_key = static_cast<int16_t>(key);
    vid_set_shape(shape >> 8 & 0xFF, shape & 0xFF);
    return key;
}
