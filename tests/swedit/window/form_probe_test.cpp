// Through a program on the virtual PC, with scripted keys and the screen
// dumped at every key wait: a form with its help windows, the editor's help
// screen, the message box and the wait for a key appear where they belong and
// leave no trace; planned allocation failures and a damaged window record.
#include <gmock/gmock.h>

#include <cstring>

#include "form_probe_run.h"

using namespace window_test;

namespace {

const char* const EDITOR_HELP[] = {
    " End        Move to end of field.",
    " Ctrl-End   Move to last field.",
    " Esc        Terminate without updateing.",
    " Home       Move to beginning of field.",
    " Ctrl-Home  Move to first field.",
    " Return     Move to next field, terminate after last.",
    " Tab        Move to next field.",
    " Down-Arrow Move to next field.",
    " Shift-Tab  Move to prevous field.",
    " Up-Arrow   Move to prevous field.",
    " CTRL-Y     Delete to end of line.",
};

} // namespace

// F1 in the first field, then a value the form refuses with a message box,
// mended, and the form ended with Ctrl-Z.
TEST(FormProbe, FormWithEditorHelpAndARefusedValue) {
    const ProbeResult r = run_form_probe({"form"}, "<F1>q<Tab>x<Enter>n<BS><Enter><Ctrl-Z>");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "key 1A name \"sample\" size \"64\" mode \"on\"\n");
    EXPECT_EQ(r.err, "exit step\n");
    ASSERT_EQ(r.shots.size(), 10u);

    // The form, with the first field being edited and its help below.
    const ScreenShot& form = r.shots[0];
    EXPECT_EQ(form.text(2, 4, 38), "╔═════════════╣ Probe ╠══════════════╗");
    EXPECT_EQ(form.text(4, 4, 22), "║ Name:  sample______ ");
    EXPECT_EQ(form.text(6, 4, 12), "║ Size:  64 ");
    EXPECT_EQ(form.text(18, 1, 27), "│Name: help for this field ");
    EXPECT_EQ(form.cursor_row, 4);
    EXPECT_EQ(form.cursor_col, 19);

    // The editor's help: rows 1 to 13, columns 3 to 58, framed, titled.
    const ScreenShot& help = r.shots[1];
    EXPECT_EQ(help.text(0, 2, 58), "┌────┤  Editor Help, Press any key to continue...  ├─────┐");
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(help.text(1 + i, 3, 56).substr(0, std::strlen(EDITOR_HELP[i])), EDITOR_HELP[i]);
    EXPECT_EQ(help.text(13, 2, 1), "│");
    EXPECT_EQ(
        help.text(14, 2, 58), "└" + [] {
            std::string line;
            for (int i = 0; i < 56; ++i) line += "─";
            return line;
        }() + "┘");
    EXPECT_EQ(help.cell_attribute(1, 3), 0x17);
    EXPECT_EQ(help.cell_attribute(0, 2), 0x4E);
    EXPECT_EQ(help.cell_attribute(0, 10), 0x4E) << "the title keeps the frame's attribute";
    EXPECT_EQ(help.text(18, 1, 27), "│Name: help for this field ") << "the field's help stays";

    // Closing the help leaves the screen as it was.
    EXPECT_TRUE(r.shots[2].same_cells(form));
    EXPECT_EQ(r.shots[2].cursor_col, 19);

    // The refused value: a message box centred on its title, rows 9 to 13.
    const ScreenShot& box = r.shots[5];
    EXPECT_EQ(box.text(8, 23, 33), "┌┤ Press any key to continue... ├");
    EXPECT_EQ(box.text(11, 23, 33), "│Size must be a number          │");
    EXPECT_EQ(box.text(14, 23, 33).substr(0, 3), "└");
    EXPECT_EQ(box.text(14, 55, 1), "┘");
    EXPECT_EQ(box.cell_attribute(11, 24), 0x17);
    EXPECT_EQ(box.cell_attribute(8, 23), 0x4E);

    // Back in the same field: the screen as before the box, help still open.
    EXPECT_TRUE(r.shots[6].same_cells(r.shots[4]));
    EXPECT_EQ(r.shots[6].text(6, 4, 15), "║ Size:  64x__ ");
    EXPECT_EQ(r.shots[6].text(18, 1, 27), "│Size: help for this field ");
    EXPECT_EQ(r.shots[7].text(6, 4, 15), "║ Size:  64___ ");

    // Every window closed: the blank screen of the start, the cursor home.
    const ScreenShot& end = r.shots.back();
    EXPECT_EQ(end.reason, "exit");
    EXPECT_TRUE(end.blank());
    EXPECT_EQ(end.cursor_row, 0);
    EXPECT_EQ(end.cursor_col, 0);
}

// The cursor shape follows the insert state on every pass and is put back.
TEST(FormProbe, CursorShapeFollowsTheInsertState) {
    const ProbeResult r = run_form_probe({"form"}, "<Ins>a<Ins>b<Ins><Ctrl-Z>");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "key 1A name \"sampleab\" size \"64\" mode \"on\"\n");
    const char* const shapes[] = {"06 07 underline", "00 07 block",     "00 07 block",
                                  "06 07 underline", "06 07 underline", "00 07 block",
                                  "06 07 underline"};
    ASSERT_EQ(r.shots.size(), 7u);
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(r.shots[i].shape(), shapes[i]) << "snapshot " << i;
}

struct BoxCase {
    const char* name;
    std::vector<std::string> args;
    const char* keys;
    std::string out;
    int title_row, title_col; // where the title's first mark lands
    std::string title;
    int text_row, text_col;
    std::string text;
};

const BoxCase BOX_CASES[] = {
    {"short_message_centred_on_the_title",
     {"ask", "Abort edit? (y/N) "},
     "y",
     "key 79\n",
     8,
     24,
     "┤ Press any key to continue... ├",
     11,
     24,
     "Abort edit? (y/N) "},
    {"long_message_widens_the_box",
     {"ask", "A message of sixty characters, which is longer than its title"},
     "<Enter>",
     "key 0D\n",
     8,
     23,
     "┤ Press any key to continue... ├",
     11,
     8,
     "A message of sixty characters, which is longer than its title"},
    {"key_low_byte_of_an_extended_key",
     {"ask", "x"},
     "<F1>",
     "key 80\n",
     8,
     24,
     "┤ Press any key to continue... ├",
     11,
     24,
     "x"},
    {"wait_with_the_default_text",
     {"wait"},
     "x",
     "key 78\n",
     0,
     0,
     "Strike a key when ready...",
     0,
     0,
     "Strike a key when ready..."},
    {"wait_with_a_message",
     {"wait", "Go on %s"},
     "<Esc>",
     "key 1B\n",
     0,
     0,
     "Go on %s ",
     0,
     0,
     "Go on %s"},
};

TEST(FormProbe, MessageBoxAndWait) {
    for (const BoxCase& c : BOX_CASES) {
        SCOPED_TRACE(c.name);
        const ProbeResult r = run_form_probe(c.args, c.keys);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.out);
        ASSERT_EQ(r.shots.size(), 2u);
        const ScreenShot& s = r.shots[0];
        EXPECT_EQ(s.text(c.title_row, c.title_col,
                         static_cast<int>(test_support::split_glyphs(c.title).size())),
                  c.title);
        EXPECT_EQ(s.text(c.text_row, c.text_col, static_cast<int>(c.text.size())), c.text);
        if (c.args[0] == "ask") {
            EXPECT_TRUE(r.shots[1].blank()) << "the box leaves no trace";
        }
    }
}

struct FaultCase {
    const char* name;
    std::vector<std::string> args;
    const char* fault;
    std::string out;
};

// The record and the cell buffer are the first two allocations of a window;
// the save-under region's record the third.
const FaultCase FAULT_CASES[] = {
    {"window_record", {"open"}, "alloc:1", "not opened\n"},
    {"save_under_cells", {"open"}, "alloc:2", "not opened\n"},
    {"save_under_region_record", {"open"}, "alloc:3", "opened\n"},
    {"editor_help_beeps", {"help"}, "alloc:1", "\a"},
    {"message_box_falls_back_to_the_console", {"ask", "Abort?"}, "alloc:1", "\n\nAbort?key 79\n"},
};

TEST(FormProbe, AllocationFailures) {
    for (const FaultCase& c : FAULT_CASES) {
        SCOPED_TRACE(c.name);
        const ProbeResult r = run_form_probe(c.args, "y", {std::string("DOSPC_FAULT=") + c.fault});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, "exit step\n");
    }
}

TEST(FormProbe, DamagedRecordEndsWithItsListingAndStatus1) {
    const ProbeResult r = run_form_probe({"damaged"}, "");
    EXPECT_EQ(r.status, 1);
    EXPECT_THAT(r.out, ::testing::StartsWith("\a\n\nKVW_SCRN:: Invalid window signature.\n\n"
                                             "sig         -:4b573031\n"));
    EXPECT_THAT(r.out, ::testing::HasSubstr("rowcol      -:0  -:0\nold_mode    -:3\n"
                                            "buff        -:0x"));
    EXPECT_EQ(r.err, "exit step\n") << "the exit step runs once";
}

// Standard output that is not the terminal (a file here) goes to the host
// file; the teletype output stays on the screen.
TEST(FormProbe, StandardOutputOffTheTerminalGoesToItsFile) {
    const ProbeResult r = run_form_probe({"order"}, "x");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "two four\n");
    ASSERT_EQ(r.shots.size(), 2u);
    EXPECT_EQ(r.shots[0].text(0, 0, 15), "one three five ");
}

struct DrawCase {
    const char* name;
    const char* keys;
    size_t shot;     // the snapshot at the key read after the edit
    std::string row; // row 4 from column 4: the frame, the label and the field
    int cursor_row, cursor_col;
};

// The field as drawn while it is edited: "_" marks its free positions; the
// marks give way to blanks once the field is left.
const DrawCase DRAW_CASES[] = {
    {"ctrl_y_marks_the_cut_part", "<Home><Right><Right><Ctrl-Y><Ctrl-Z>", 4,
     "║ Name:  sa__________ ", 4, 15},
    {"del_draws_the_rest_and_one_mark", "<Home><Del><Ctrl-Z>", 2, "║ Name:  ample_______ ", 4, 13},
    {"backspace_draws_the_rest_and_one_mark", "<BS><Ctrl-Z>", 1, "║ Name:  sampl_______ ", 4, 18},
    {"insert_draws_from_the_cursor", "<Ins><Home>x<Ctrl-Z>", 3, "║ Name:  xsample_____ ", 4, 14},
    {"overtype_draws_one_character", "<Home>x<Ctrl-Z>", 2, "║ Name:  xample______ ", 4, 14},
    {"leaving_the_field_blanks_the_marks", "<Home>x<Tab><Ctrl-Z>", 3, "║ Name:  xample       ", 6,
     15},
};

TEST(FormProbe, FieldAsDrawnWhileEdited) {
    for (const DrawCase& c : DRAW_CASES) {
        SCOPED_TRACE(c.name);
        const ProbeResult r = run_form_probe({"form"}, c.keys);
        EXPECT_EQ(r.status, 0) << r.err;
        ASSERT_GT(r.shots.size(), c.shot);
        const ScreenShot& s = r.shots[c.shot];
        EXPECT_EQ(s.text(4, 4, static_cast<int>(test_support::split_glyphs(c.row).size())), c.row);
        EXPECT_EQ(s.cursor_row, c.cursor_row);
        EXPECT_EQ(s.cursor_col, c.cursor_col);
    }
}
