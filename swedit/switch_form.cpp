/*
 * Lets the user edit one target's switches in a form. build_form turns the row table into field
 * records whose value pointers lead straight into the target, so edits need no copying back.
 * switches_edit owns the window, the records and the last key they share, and hands the records to
 * form_edit along with the routines for help, checking and the final question. What was confirmed
 * there later decides, through target_writable, whether the file is written.
 */
#include "swedit/switch_form.h"

#include <cstddef>
#include <cstring>

#include "pc/machine.h"
#include "swedit/help_table.h"
#include "swedit/switch_checks.h"
#include "swedit/window/form_edit.h"
#include "swedit/window/keys.h"
#include "swedit/window/kvw_scrn.h"
#include "swedit/window/message_box.h"
#include "swedit/window/screen.h"

const window_desc form_window = {1, 1, 16, 26, 0x0F, 2, 0x0D, 0, 1};
const window_desc help_window = {19, 1, 23, 78, 0x17, 1, 0x4E, 0, 1};

struct form_row {
    const char* label;
    size_t field; // offset of the value in target_file
    int size;     // handed to the field editor: size - 1 characters are typed
    int (*check)(form_field*);
    const char* help_name;
};

// Offsets in place of pointers let one constant table serve whichever target is being edited.
#define VALUE(name) offsetof(target_file, name)

// Row k appears on window row k + 1, so the order here is the order on the screen. The final
// question must stay last, because build_form treats the last row differently.
static const form_row FORM_ROWS[FORM_FIELDS] = {
    {"Weitek  -:", VALUE(weitek), 2, check_yes_no, "WEITEK"},
    {"A20     -:", VALUE(a20), 2, check_yes_no, "A20"},
    {"B0      -:", VALUE(b0), 2, check_yes_no, "B0"},
    {"CEMM    -:", VALUE(cemm), 2, check_yes_no, "CEMM"},
    {"EXTLOW  -:", VALUE(extlow), 11, check_digits, "EXTLOW"},
    {"EXTHIGH -:", VALUE(exthigh), 11, check_digits, "EXTHIGH"},
    {"ISTK    -:", VALUE(istk), 12, check_stack_size, "ISTK"},
    {"MINREAL -:", VALUE(minreal), 11, check_real_memory, "MINREAL"},
    {"MAXREAL -:", VALUE(maxreal), 11, check_real_memory, "MAXREAL"},
    {"NI      -:", VALUE(ni), 12, check_buffer_count, "NI"},
    {"NOBIM   -:", VALUE(nobim), 2, check_yes_no, "NOBIM"},
    {"NOPAGE  -:", VALUE(nopage), 2, check_yes_no, "NOPAGE"},
    {"SWD     -:", VALUE(swd), 9, check_drive, "SWD"},
    {"VDISK   -:", VALUE(vdisk), 2, check_yes_no, "VDISK"},
    {"Is this correct (y/n):", VALUE(confirm), 2, check_confirm, "CONFIRM"},
};

#undef VALUE

void build_form(target_file* t, KVW_SCRN* window, int16_t* last_key, form_field* fields) {
    for (int k = 0; k < FORM_FIELDS; ++k) {
        const form_row& row = FORM_ROWS[k];
        form_field& f = fields[k];
        // Clears the members that are not set below, help_win among them, which close_help tests.
        f = form_field{};
        f.win = window;
        f.label = row.label;
        f.label_row = f.value_row = static_cast<uint8_t>(k + 1);
        f.label_col = 1;
        f.value = reinterpret_cast<char*>(t) + row.field;
        // The question is 22 characters long and fills columns 1 to 22, so its value starts at 23.
        // The other labels end at column 10.
        f.value_col = k == FORM_FIELDS - 1 ? 23 : 12;
        f.size = static_cast<int16_t>(row.size);
        f.last_key = last_key;
        f.clear_first = 1;
        f.show_value = 1;
        f.has_help = 1;
        f.help_name = row.help_name;
        f.help = show_help;
        f.validate = row.check;
        f.after = k == FORM_FIELDS - 1 ? after_confirm : nullptr;
    }
    // The cleared record is the end marker, so the caller's array needs FORM_FIELDS + 1 elements.
    fields[FORM_FIELDS] = form_field{};
}

static void close_help(form_field* f) {
    if (!f->help_win) return;
    scrn_close(f->help_win);
    // Forgetting the handle lets a second close do nothing instead of closing the same window
    // twice.
    f->help_win = nullptr;
}

void show_help(form_field* f, int on) {
    if (!on) return close_help(f);
    size_t length = std::strlen(f->help_name);
    const help_entry* entry = nullptr;
    // Only the length of the field's help name is compared, so "NI" would also match an entry
    // whose name merely begins with NI. The first match in table order wins.
    for (const help_entry* e = help_table; e->name[0] && !entry; ++e)
        if (std::strncmp(e->name, f->help_name, length) == 0) entry = e;
    if (!entry) return close_help(f);
    f->help_win = open_window(help_window);
    if (!f->help_win) return beep();
    scrn_title(f->help_win, f->help_name);
    for (int i = 0; i < HELP_LINES - 1; ++i) scrn_printf(f->help_win, "%s\n", entry->lines[i]);
    scrn_printf(f->help_win, "%s", entry->lines[HELP_LINES - 1]);
}

void after_confirm(form_field* f) {
    if (f->value[0] == 'N' || f->value[0] == 'n') *f->last_key = KC_CTRL_HOME;
}

void switches_edit(target_file* t) {
    // No form is shown for a target that target_writable would turn down in any case.
    if (!t->name[0] || t->err_code != 0) return;
    KVW_SCRN* window = open_window(form_window);
    if (!window) {
        wait_key("Out of memory window open.\nPress any key to continue.\n");
        pc::pc_exit(1);
    }
    scrn_title(window, t->name);
    int16_t last_key = 0;
    form_field fields[FORM_FIELDS + 1];
    build_form(t, window, &last_key, fields);
    // Overrides a "y" that may already stand in the field, so an aborted form does not lead to a
    // write.
    if (form_edit(fields) == KC_ESC) copy_field(t->confirm, FLAG_FIELD, "n");
    scrn_close(window);
}
