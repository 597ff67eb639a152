// The switch form: one field per switch and the final question, the help
// window below it, and the windows that show each target's switch text.
#pragma once

#include "swedit/target_file.h"

struct form_field;

struct window_desc {
    int top, left, bottom, right;
    int attribute, border, b_attribute, raw, save;
};

extern const window_desc kelvexe_window; // also the other target's
extern const window_desc flick_window;
extern const window_desc lptps_window;
extern const window_desc form_window;
extern const window_desc help_window;

// Opens a window as the description gives it; null when memory runs out.
KVW_SCRN* open_window(const window_desc& desc);

constexpr int FORM_FIELDS = 15;

// The other target is the only one processed when -o named it.
bool other_selected();

// Clears the screen and opens one window per target processed; a window
// that cannot be opened ends the program.
void open_file_windows();
// The target's error message, if any, and its switch text, in its window.
void target_show(target_file* target);

// Runs the form for one target; Esc confirmed at the abort question leaves
// the target unconfirmed.
void switches_edit(target_file* target);
// The form's help routine: opens the field's help entry below the form (on)
// or closes it (off).
void show_help(form_field* field, int on);
// After the final question: "n" starts the form again at its first field.
void after_confirm(form_field* field);

// The fields of the form for a target, in the form window, with the shared
// last-key variable, then the end marker.
void build_form(target_file* target, KVW_SCRN* window, int16_t* last_key,
                form_field* fields /* FORM_FIELDS + 1 */);
