// Forms: the fields edited one after another, with help around each field's
// edit, validation, and the movement that the leaving key asks for.
#include "swedit/window/form_edit.h"

#include <cctype>

#include "swedit/window/field_edit.h"
#include "swedit/window/keys.h"
#include "swedit/window/kvw_scrn.h"
#include "swedit/window/message_box.h"

namespace {

bool wants_help(const form_field& f) {
    return f.has_help == 1 && f.help != nullptr;
}

void show_labels_and_values(form_field* fields) {
    for (form_field* f = fields; f->value; ++f) {
        if (!f->win) continue;
        if (f->label) {
            scrn_goto(f->win, f->label_row, f->label_col);
            scrn_puts(f->win, f->label);
        }
        if (f->show_value) {
            scrn_goto(f->win, f->value_row, f->value_col);
            scrn_puts(f->win, f->value);
        }
    }
}

// Edits the field until its value is accepted; false when the user
// confirmed the abort.
bool edit_until_accepted(form_field& f, int& key) {
    for (;;) {
        key = field_edit(f.win, f.value, f.size, f.value_row, f.value_col, f.last_key,
                         f.start_at_end, f.clear_first);
        if (key == KC_ESC) {
            if (std::toupper(ask_key("Abort edit? (y/N) ")) == 'Y') return false;
            continue;
        }
        if (f.validate && f.validate(&f) == 1) continue;
        return true;
    }
}

} // namespace

int form_edit(form_field* fields) {
    if (!fields) return 0;
    show_labels_and_values(fields);
    int last = -1;
    while (fields[last + 1].value) ++last;
    int key = 0;
    int i = 0;
    while (i >= 0 && i <= last) {
        form_field& f = fields[i];
        if (f.before) f.before(&f);
        if (wants_help(f)) f.help(&f, 1);
        const bool accepted = edit_until_accepted(f, key);
        if (wants_help(f)) f.help(&f, 0);
        if (!accepted) return KC_ESC;
        if (f.after) f.after(&f);
        // An after routine may steer the form through the shared last key.
        if (f.last_key) key = *f.last_key;
        i = next_field(key, i, last);
    }
    return key;
}

int next_field(int key, int i, int last) {
    switch (key) {
    case KC_RETURN: return i + 1;
    case KC_TAB:
    case KC_DOWN: return i + 1 > last ? 0 : i + 1;
    case KC_SHIFT_TAB:
    case KC_UP:
    case KC_CTRL_E: return i - 1 < 0 ? last : i - 1;
    case KC_CTRL_HOME: return 0;
    case KC_CTRL_END: return last;
    case KC_ESC:
    case KC_CTRL_A:
    case KC_CTRL_Z: return last + 1;
    default: return i;
    }
}
