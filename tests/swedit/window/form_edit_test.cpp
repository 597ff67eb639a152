// Forms on a four-field form with labels, help on the first two fields and a
// validator: movement between fields, the abort question, validation,
// after routines and a restart.
#include "swedit/window/form_edit.h"
#include "swedit/window/kvw_scrn.h"
#include "window_test_support.h"

using namespace window_test;

namespace {

// What the routines of the form were called for, in order: B before, H+ and
// H- help on and off, V validate, A after, each with the field's index.
std::string calls;
// Set by open_form and counted down by the after routine. At 0 the form moves on normally from its
// third field.
int restarts_left;
// Four fields and a zeroed entry that ends the list. A null label does not end it, as the test of
// labels and values shows.
form_field form[5];

// Valid only for pointers into form, so it relies on form_edit handing its routines the array
// element itself and not a copy.
int index_of(const form_field* f) {
    return static_cast<int>(f - form);
}

void note(const char* what, const form_field* f) {
    if (!calls.empty()) calls += ' ';
    calls += what + std::to_string(index_of(f));
}

void help(form_field* f, int on) {
    note(on ? "H+" : "H-", f);
}
void before(form_field* f) {
    note("B", f);
}
void after(form_field* f) {
    note("A", f);
    // The third field's after sends the form back to the start, once.
    if (index_of(f) == 2 && restarts_left > 0) {
        // Without the countdown each pass through the third field would go back to the first. The
        // key stored below replaces the one typed, and form_edit moves by it once this routine
        // returns.
        --restarts_left;
        *f->last_key = KC_CTRL_HOME;
    }
}
// "bad" is refused: the field is edited again.
int validate(form_field* f) {
    // Noted ahead of the verdict, so a refused attempt is listed too: "bad" mended to "ok" gives
    // V1 twice.
    note("V", f);
    return std::string(f->value) == "bad" ? 1 : 0;
}

// Eight bytes hold seven characters. The "v2" of the third field plus a typed "12345" fills it
// exactly, which makes the field return by itself.
char values[4][8];
int16_t last_key;
const char* const LABELS[4] = {"One:", "Two:", "Three:", "Four:"};

// Rebuilds the shared form, values and call log for one test. The caller closes the window and
// makes its own changes to form after this call, since they would be overwritten here.
KVW_SCRN* open_form(int restarts) {
    KVW_SCRN* w = scrn_open(2, 2, 10, 40, 0x17, 1, 0x1E, 0, 1);
    calls.clear();
    restarts_left = restarts;
    for (int i = 0; i < 4; ++i) {
        std::snprintf(values[i], sizeof values[i], "v%d", i);
        // form outlives a test, so members changed by an earlier one, such as show_value or label,
        // are reset first.
        form[i] = {};
        form[i].win = w;
        form[i].label = LABELS[i];
        form[i].label_row = static_cast<uint8_t>(i * 2);
        form[i].label_col = 1;
        form[i].value = values[i];
        form[i].value_row = static_cast<uint8_t>(i * 2);
        form[i].value_col = 10;
        form[i].size = sizeof values[i];
        form[i].last_key = &last_key;
        form[i].start_at_end = 1;
        form[i].show_value = 1;
        // Every field gets the help routine but only the first two have the flag, so an H+2 or H-2
        // in the log would mean that the flag was ignored.
        form[i].has_help = i < 2 ? 1 : 0;
        form[i].help = help;
        form[i].before = before;
        form[i].after = after;
        form[i].validate = validate;
    }
    form[4] = {};
    return w;
}

// The fields entered, from the before calls.
std::string entered() {
    std::string seq;
    // Writing the bound as i + 1 keeps calls[i + 1] in range and also copes with an empty log,
    // where size() - 1 would wrap around. One digit per index is enough for this form.
    for (size_t i = 0; i + 1 < calls.size(); ++i)
        if (calls[i] == 'B' && (i == 0 || calls[i - 1] == ' ')) seq += calls[i + 1];
    return seq;
}

struct MoveCase {
    const char* name;
    const char* keys;
    std::string fields; // indexes of the fields entered, in order
    int result;
};

// Tab and Down wrap from the last field to the first, whereas Return ends the form there. Scripts
// that do not end the form by Return finish with Ctrl-Z or Ctrl-A, which leave it from any field.
const MoveCase MOVE_CASES[] = {
    {"tab_moves_on_and_wraps_to_the_first", "<Tab><Tab><Tab><Tab><Ctrl-Z>", "01230", KC_CTRL_Z},
    {"down_on_the_last_goes_to_the_first", "<Ctrl-End><Down><Ctrl-Z>", "030", KC_CTRL_Z},
    {"up_on_the_first_goes_to_the_last", "<Up><Ctrl-Z>", "03", KC_CTRL_Z},
    {"shift_tab_and_ctrl_e_go_back", "<Tab><Tab><Shift-Tab><Ctrl-E><Ctrl-Z>", "01210", KC_CTRL_Z},
    {"ctrl_home_goes_to_the_first", "<Tab><Ctrl-Home><Ctrl-Z>", "010", KC_CTRL_Z},
    {"return_moves_on_and_ends_after_the_last", "<Enter><Enter><Enter><Enter>", "0123", KC_RETURN},
    {"return_on_the_last_ends", "<Ctrl-End><Enter>", "03", KC_RETURN},
    {"ctrl_x_enters_the_same_field_again", "<Ctrl-X><Ctrl-Z>", "00", KC_CTRL_Z},
    {"code_0_enters_the_same_field_again", "<0x4A00><Ctrl-Z>", "00", KC_CTRL_Z},
    {"ctrl_a_ends", "<Tab><Ctrl-A>", "01", KC_CTRL_A},
    {"full_field_returns_to_the_next_field", "<Tab><Tab>12345<Ctrl-Z>", "0123", KC_CTRL_Z},
};

TEST(FormEdit, Movement) {
    for (const MoveCase& c : MOVE_CASES) {
        SCOPED_TRACE(c.name);
        start();
        KVW_SCRN* w = open_form(0);
        queue_keys(c.keys);
        EXPECT_EQ(form_edit(form), c.result);
        EXPECT_EQ(entered(), c.fields) << calls;
        // A form that ended too early would leave part of its script unread.
        EXPECT_EQ(keys_left(), 0);
        scrn_close(w);
    }
}

struct FlowCase {
    const char* name;
    const char* keys;
    int restarts;
    std::string calls;
    int result;
};

// After Esc and "n" the log shows no second B or H+, because the edit resumes inside the same
// visit. After Esc and "y" the help is closed, but V and A are skipped. In the refused case Tab
// brings V1 without H-1. The cursor is then at the end of "bad" again, so three backspaces remove
// it, and the next Tab gives V1 H-1 A1.
const FlowCase FLOW_CASES[] = {
    {"esc_then_n_edits_the_same_field_with_its_help_open", "<Esc>n<Ctrl-Z>", 0, "B0 H+0 V0 H-0 A0",
     KC_CTRL_Z},
    {"esc_then_y_ends_without_validation_or_after", "<Tab><Esc>y", 0, "B0 H+0 V0 H-0 A0 B1 H+1 H-1",
     KC_ESC},
    {"esc_then_capital_y_ends_too", "<Esc>Y", 0, "B0 H+0 H-0", KC_ESC},
    {"esc_then_another_key_goes_back", "<Esc><Enter><Ctrl-Z>", 0, "B0 H+0 V0 H-0 A0", KC_CTRL_Z},
    {"refused_value_is_edited_again_with_help_open",
     "<Tab><Home><Ctrl-Y>bad<Tab><BS><BS><BS>ok<Tab><Ctrl-Z>", 0,
     "B0 H+0 V0 H-0 A0 B1 H+1 V1 V1 H-1 A1 B2 V2 A2", KC_CTRL_Z},
    {"ctrl_z_ends_after_validation_and_after", "<Tab><Ctrl-Z>", 0,
     "B0 H+0 V0 H-0 A0 B1 H+1 V1 H-1 A1", KC_CTRL_Z},
    {"after_restarts_the_form", "<Tab><Tab><Tab><Ctrl-Z>", 1,
     "B0 H+0 V0 H-0 A0 B1 H+1 V1 H-1 A1 B2 V2 A2 B0 H+0 V0 H-0 A0", KC_CTRL_Z},
};

TEST(FormEdit, HelpValidationAndAfter) {
    for (const FlowCase& c : FLOW_CASES) {
        SCOPED_TRACE(c.name);
        start();
        KVW_SCRN* w = open_form(c.restarts);
        queue_keys(c.keys);
        EXPECT_EQ(form_edit(form), c.result);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(keys_left(), 0);
        scrn_close(w);
    }
}

// The form is left from its first field, so the other three rows can only come from the drawing
// done at the start.
TEST(FormEdit, LabelsAndValuesAtTheStart) {
    start();
    KVW_SCRN* w = open_form(0);
    form[1].show_value = 0;
    form[2].label = nullptr;
    queue_keys("<Esc>y");
    form_edit(form);
    // The window's origin is row 2, column 2. Label column 1 is therefore screen column 3, and
    // value column 10 is screen column 12, the tenth cell of the text compared.
    EXPECT_EQ(row_text(2, 3, 12), "One:     v0 ");
    EXPECT_EQ(row_text(4, 3, 12), "Two:        ");
    EXPECT_EQ(row_text(6, 3, 12), "         v2 ");
    EXPECT_EQ(row_text(8, 3, 12), "Four:    v3 ");
    scrn_close(w);
}

// The arguments are the key, the current index and the last index. A result one past the last
// index, 4 here, ends the form, and a key with no movement of its own, such as 0x42, keeps the
// current field.
TEST(FormEdit, NextFieldAtTheEnds) {
    EXPECT_EQ(next_field(KC_RETURN, 3, 3), 4);
    EXPECT_EQ(next_field(KC_TAB, 3, 3), 0);
    EXPECT_EQ(next_field(KC_UP, 0, 3), 3);
    EXPECT_EQ(next_field(KC_CTRL_END, 1, 3), 3);
    EXPECT_EQ(next_field(KC_ESC, 1, 3), 4);
    EXPECT_EQ(next_field(0x42, 2, 3), 2);
    // A form of one field.
    EXPECT_EQ(next_field(KC_TAB, 0, 0), 0);
    EXPECT_EQ(next_field(KC_SHIFT_TAB, 0, 0), 0);
}

} // namespace
