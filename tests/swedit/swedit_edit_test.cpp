// The editor run as a user runs it: scripted keys on sample executables,
// the screen read from its dump, the files compared byte for byte.
#include <gtest/gtest.h>

#include <cstring>

#include "swedit_runner.h"

namespace {

using swedit_test::differences;
using swedit_test::same_time;
using swedit_test::SweditRun;
using test_support::trimmed;

// The text area a run should have written: the text, then zeros.
std::string written_area(const std::string& text) {
    std::string area = text;
    // The resize pads with zeros up to the 512 bytes the tests cut out of the file, so a
    // comparison also covers whatever stood behind the old text.
    area.resize(512, '\0');
    return area;
}

TEST_F(SweditRun, AnEditWritesOnlyTheTextArea) {
    exe_fixture::ExePlan plan;
    plan.text = "-A20 -FOO ";
    plan.behind = "-OLD BYTES";
    exe_fixture::ExeLayout layout = exe("sample.exe", plan);
    swedit_test::FileState before = state("sample.exe");
    // Four Tabs lead from Weitek to EXTLOW, 2000 is typed there, and Ctrl-End with y confirms. The
    // rewritten text keeps A20, gains EXTLOW and loses the unknown -FOO, which is reported on
    // standard output.
    run("<Tab><Tab><Tab><Tab>2000<Ctrl-End>y", {"-o", "sample.exe"});
    EXPECT_EQ(result.status, 0) << result.out << result.err;
    swedit_test::FileState after = state("sample.exe");
    // The sizes must agree first, because the loop below compares the two files position by
    // position.
    ASSERT_EQ(after.bytes.size(), before.bytes.size());
    for (size_t at : differences(before.bytes, after.bytes)) {
        // The block at swblk_at starts with two marker bytes that must stay; the 512 bytes of text
        // follow, so only offsets 2 to 513 may differ.
        EXPECT_GE(at, layout.swblk_at + 2) << "byte " << at << " changed";
        EXPECT_LT(at, layout.swblk_at + 514) << "byte " << at << " changed";
    }
    EXPECT_EQ(after.bytes.substr(layout.swblk_at + 2, 512), written_area("-A20 -EXTLOW 2000 "));
    // Even a run that writes to the file has to leave its modification time as it was.
    EXPECT_TRUE(same_time(before.mtime, after.mtime));
    EXPECT_NE(result.out.find("unknown switch -FOO\n"), std::string::npos) << result.out;
    // The window shows what was written; the version line is at row 20.
    EXPECT_EQ(trimmed(last().rows[1]).substr(28),
              "║ -A20 -EXTLOW 2000                                ║")
        << last().trimmed_text();
    EXPECT_EQ(trimmed(last().rows[20]), "swedit version 1.2a");
    EXPECT_EQ(last().cursor_row, 23);
}

// One scripted run: the kind of sample file, the keys, and the exit status. Status 3 belongs to
// the rows whose keys run out while the form still waits for input.
struct UnchangedCase {
    const char* label;
    const char* variant;
    const char* keys;
    int status;
};

// Runs that must leave the file exactly as it was, its time included.
TEST_F(SweditRun, RunsThatLeaveTheFileAsItWas) {
    const UnchangedCase cases[] = {
        {"canonical text confirmed unchanged", "canonical", "<Ctrl-End>y", 0},
        {"Esc, then y at the abort question", "stale-tail", "<Esc>y", 0},
        {"Esc after a change, then y", "stale-tail", "y<Tab>y<Esc>y", 0},
        {"Ctrl-Z with the question unanswered", "stale-tail", "<Tab>y<Ctrl-Z>", 0},
        {"Enter keeps N at the question, which starts the form again", "stale-tail",
         "<Ctrl-End><Enter>", 3},
        {"keys run out mid-form", "stale-tail", "<Tab><Tab>y", 3},
    };
    for (const UnchangedCase& c : cases) {
        // Each row makes its file anew before the state is taken, so a row that did change the
        // file could not upset the next one.
        exe("t.exe", c.variant);
        swedit_test::FileState before = state("t.exe");
        run(c.keys, {"-ot.exe"});
        EXPECT_EQ(result.status, c.status) << c.label << "\n" << result.out << result.err;
        swedit_test::FileState after = state("t.exe");
        // Compared inside EXPECT_TRUE, so a failure prints the label and not two whole
        // executables.
        EXPECT_TRUE(after.bytes == before.bytes) << c.label;
        EXPECT_TRUE(same_time(before.mtime, after.mtime)) << c.label;
    }
}

TEST_F(SweditRun, NoAtTheQuestionStartsTheFormAgain) {
    exe_fixture::ExeLayout layout = exe("t.exe", "empty");
    // n goes back to Weitek; Tab to A20, y sets it; then confirm.
    run("<Ctrl-End>n<Tab>y<Ctrl-End>y", {"-ot.exe"});
    EXPECT_EQ(result.status, 0) << result.out;
    EXPECT_EQ(state("t.exe").bytes.substr(layout.swblk_at + 2, 512), written_area("-A20 "));
}

// Confirming an empty form still writes: the old bytes behind the empty text have to become zeros.
TEST_F(SweditRun, EmptyTextConfirmedWritesZeros) {
    exe_fixture::ExePlan plan;
    plan.text = "";
    plan.behind = "left behind";
    exe_fixture::ExeLayout layout = exe("t.exe", plan);
    run("<Ctrl-End>y", {"-ot.exe"});
    // Reads 514 bytes from the start of the block: the marker 5A A5, which must survive, and then
    // 512 zeros.
    EXPECT_EQ(state("t.exe").bytes.substr(layout.swblk_at, 514),
              std::string("\x5a\xa5", 2) + std::string(512, '\0'));
}

TEST_F(SweditRun, TheFormOnTheScreen) {
    exe("t.exe", "canonical");
    run("<Esc>y", {"-o", "t.exe"});
    // Esc and the y after it are two key requests, hence at least two snapshots; the check also
    // keeps front() off an empty list.
    ASSERT_GE(shots.size(), 2u);
    const swedit_test::Snapshot& form = shots.front(); // at the first key request
    // Labels at column 1 of the interior, values at column 12.
    const char* const labels[] = {
        "Weitek  -: N", "A20     -: Y", "B0      -: N", "CEMM    -: N", "EXTLOW  -: 2000 ",
        "EXTHIGH -:  ", "ISTK    -:  ", "MINREAL -:  ", "MAXREAL -:  ", "NI      -:  ",
        "NOBIM   -: N", "NOPAGE  -: N", "SWD     -:  ", "VDISK   -: Y"};
    // The fourteen fields stand on rows 2 to 15, one a row, which puts the question on row 16.
    for (int k = 0; k < 14; ++k) {
        std::string row = form.rows[static_cast<size_t>(k + 2)];
        // Positions in a row are bytes, not columns: the frame glyph takes three bytes in UTF-8,
        // and one more skips the blank interior column 0.
        std::string cut = row.substr(row.find("║") + 3 + 1); // the frame, then column 0
        // Only as many bytes as the label has are compared, so what follows the value on the row
        // does not matter.
        EXPECT_EQ(cut.substr(0, std::strlen(labels[k])), labels[k]) << form.trimmed_text();
    }
    EXPECT_NE(form.rows[16].find("Is this correct (y/n):N"), std::string::npos)
        << form.trimmed_text();
    EXPECT_NE(form.rows[0].find("╣ t.exe ╠"), std::string::npos) << "form and file titles";
    // The form and the file window both carry the file name in their titles on this row, so one
    // match would not be enough.
    EXPECT_EQ(swedit_test::count_of(form.rows[0], "╣ t.exe ╠"), 2) << form.rows[0];
    EXPECT_NE(form.rows[18].find("┤ WEITEK ├"), std::string::npos) << form.trimmed_text();
    EXPECT_NE(form.rows[19].find(" Assume that a Weitek 1167 numeric coprocessor is present"),
              std::string::npos);
    EXPECT_NE(form.rows[1].find("║ -A20 -EXTLOW 2000 -VDISK"), std::string::npos);
    EXPECT_EQ(form.cursor_row, 2); // at the start of the Weitek value
    // Column 13 is the frame at column 0, the blank interior column, and the 11 characters of
    // "Weitek  -: " before the value.
    EXPECT_EQ(form.cursor_col, 13);
}

TEST_F(SweditRun, HelpFollowsTheField) {
    exe("t.exe", "canonical");
    // Nine Tabs lead from field 0 to field 9, NI, so the first ten snapshots show one field each.
    run("<Tab><Tab><Tab><Tab><Tab><Tab><Tab><Tab><Tab><Esc>y", {"-ot.exe"});
    // Snapshot k+1 is taken when field k asks for its first key.
    const char* const names[] = {"WEITEK",  "A20",  "B0",      "CEMM",    "EXTLOW",
                                 "EXTHIGH", "ISTK", "MINREAL", "MAXREAL", "NI"};
    ASSERT_GE(shots.size(), 10u);
    for (int k = 0; k < 10; ++k)
        EXPECT_NE(shots[static_cast<size_t>(k)].rows[18].find(std::string("┤ ") + names[k] + " ├"),
                  std::string::npos)
            << names[k] << "\n"
            << shots[static_cast<size_t>(k)].trimmed_text();
}

struct RejectCase {
    const char* label;
    const char* keys; // from the first field
    const char* message;
};

TEST_F(SweditRun, RejectedValuesShowTheirMessage) {
    // The numbers each break one rule. 127984 is a multiple of 16 but lies 16 below 128000, the
    // lower limit; 128008 is within the range but 8 past a multiple of 16. Six, seven and nine
    // Tabs reach ISTK, MINREAL and NI.
    const RejectCase cases[] = {
        {"empty yes/no", "<Del><Tab>", "You must press, \"y\", or \"n\""},
        {"stack size 65", "<Tab*6>65<Tab>", "Value must be from one to 64 inclusive."},
        {"buffer count 3", "<Tab*9>3<Tab>", "value must be >= 4"},
        {"real memory out of range", "<Tab*7>127984<Tab>", "value must be >= 128k and <= 640k."},
        {"real memory not a multiple", "<Tab*7>128008<Tab>", "value must be a multiple of 16."},
        {"confirm x", "<Ctrl-End>x", "You must press, \"y\", \"n\""},
    };
    for (const RejectCase& c : cases) {
        exe("t.exe", "canonical");
        swedit_test::FileState before = state("t.exe");
        run(std::string(c.keys) + "<Esc>y<Esc>y", {"-ot.exe"});
        bool shown = false;
        // All snapshots are searched, since the keys that follow may have replaced the message by
        // the time of the last one.
        for (const swedit_test::Snapshot& s : shots)
            if (s.trimmed_text().find(c.message) != std::string::npos) shown = true;
        EXPECT_TRUE(shown) << c.label;
        EXPECT_TRUE(state("t.exe").bytes == before.bytes) << c.label;
    }
}

// Three default targets, three outcomes: kelvexe.exe is in the current directory, flick.exe is
// found only through the path, and lptps.exe is nowhere, which shows an error in its window but
// leaves the exit status at 0.
TEST_F(SweditRun, DefaultTargetsFromTheDirectoryAndPath) {
    make_dir("bin");
    exe_fixture::ExePlan k;
    k.text = "-SWD C: ";
    exe_fixture::ExeLayout kl = exe("kelvexe.exe", k);
    exe_fixture::ExePlan f;
    f.text = "-NOPAGE ";
    exe_fixture::ExeLayout fl = exe("bin/flick.exe", f);
    swedit_test::FileState flick_before = state("bin/flick.exe");
    // kelvexe: B0 set and confirmed; flick: left with Esc.
    run("<Tab><Tab>y<Ctrl-End>y<Esc>y", {}, {"DOSPC_PATH=C:\\BIN"});
    EXPECT_EQ(result.status, 0) << result.out << result.err;
    std::string screen = last().trimmed_text();
    EXPECT_NE(last().rows[0].find("╣ kelvexe.exe ╠"), std::string::npos) << screen;
    EXPECT_NE(last().rows[5].find("╣ flick.exe ╠"), std::string::npos) << screen;
    EXPECT_NE(last().rows[10].find("╣ lptps.exe ╠"), std::string::npos) << screen;
    EXPECT_NE(last().rows[11].find("error: file \"lptps.exe\" not found on path."),
              std::string::npos)
        << screen;
    // The switches come out in the order of the form's fields, not in the order they were set: B0
    // goes before the SWD that was already there.
    EXPECT_EQ(state("kelvexe.exe").bytes.substr(kl.swblk_at + 2, 512),
              written_area("-B0 -SWD C: "));
    EXPECT_TRUE(state("bin/flick.exe").bytes == flick_before.bytes);
    (void)fl;
}

TEST_F(SweditRun, ATargetWithAnErrorIsShownAndSkipped) {
    exe("kelvexe.exe", "canonical");
    exe("flick.exe", "past-end");
    exe("lptps.exe", "canonical");
    swedit_test::FileState flick_before = state("flick.exe");
    // Two pairs of Esc and y for three targets: if flick.exe opened a form as well, the keys would
    // run out and the status would not be 0.
    run("<Esc>y<Esc>y", {});
    EXPECT_EQ(result.status, 0) << result.out;
    // Row 6 is the first row inside the second window, whose title is on row 5.
    EXPECT_NE(last().rows[6].find("error fread: swblk [C:\\flick.exe]"), std::string::npos)
        << last().trimmed_text();
    // Two forms ran (kelvexe, lptps): two abort questions answered.
    EXPECT_TRUE(state("flick.exe").bytes == flick_before.bytes);
    EXPECT_EQ(trimmed(last().rows[20]), "swedit version 1.2a");
}

struct OptionRunCase {
    const char* label;
    std::vector<std::string> args;
    int status;
    const char* out; // standard output exactly
    bool version;    // the version line at row 20
};

// Compared character for character, including the line feed at the start and the blank before the
// line feed after "-p".
const char* const USAGE =
    "\nUsage :\n"
    "swedit [-afilename.ext] [-mfilename.ext] [-ofilename.exe] [-p[drive:]path]\n"
    "      [-sfilename.exe]\n"
    "\n"
    "filename.ext Is the absolute name of the file to be configured,\n"
    "             (drive and path may be included).\n"
    "path         Is the path where all \".exe\" files are located.\n"
    "             If -a, -m, -o or -p is present only filename.exe\n"
    "             will be taken from -a, -m, -o or -p \n"
    "SwEdit will prompt you for any needed input.\n";

TEST_F(SweditRun, OptionsThatEndTheRun) {
    // The message quotes the letter, a blank and the value. With no value the blank remains,
    // giving "x "; the letter keeps its case, as "Q abc" shows.
    const std::string unknown_x =
        std::string("\nERROR: Unknown command line option, \"x \".\n") + USAGE;
    const std::string unknown_q =
        std::string("\nERROR: Unknown command line option, \"Q abc\".\n") + USAGE;
    const struct {
        const char* label;
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {"-h alone", {"-h"}, USAGE},
        {"/H", {"/H"}, USAGE},
        {"-x alone", {"-x"}, unknown_x},
        {"letter as typed, with its value", {"-Qabc"}, unknown_q},
    };
    for (const auto& c : cases) {
        // No keys are scripted, so these runs have to end before a form asks for one. Asking for
        // help ends with status 1 just like an unknown option.
        run("", c.args);
        EXPECT_EQ(result.status, 1) << c.label;
        EXPECT_EQ(result.out, c.out) << c.label;
        EXPECT_EQ(last().trimmed_text().find("swedit version"), std::string::npos) << c.label;
        EXPECT_EQ(last().cursor_row, 23) << c.label;
    }
}

TEST_F(SweditRun, OptionsThatChooseTheFiles) {
    make_dir("k");
    exe("k/K.EXE", "canonical");
    exe("lptps.exe", "canonical");
    exe_fixture::ExePlan k;
    // This text differs from the canonical one in the other files, so finding it on the screen
    // shows that -p led to k/kelvexe.exe.
    k.text = "-NI 8 ";
    exe("k/kelvexe.exe", k);
    // The text rows of the three windows are 1, 6 and 11. With -s the word after it is not taken,
    // so row 11 shows the default lptps.exe; an empty -o value leaves just the dot as the file
    // name.
    const struct {
        const char* label;
        std::vector<std::string> args;
        int row;          // a window row
        const char* text; // found on it
    } cases[] = {
        {"/m with drive and directory", {"/mC:\\K\\K.EXE"}, 1, "║ -A20 -EXTLOW 2000 -VDISK"},
        {"-m with a separate value", {"-m", "C:\\K\\K.EXE"}, 1, "║ -A20 -EXTLOW 2000 -VDISK"},
        {"-s with a separate value: the value is not taken",
         {"-s", "C:\\K\\NONE.EXE"},
         11,
         "║ -A20 -EXTLOW 2000 -VDISK"},
        {"-o with an empty value", {"-o"}, 1, "error: file \".\" not found on path."},
        {"-o titles the window", {"-oC:\\K\\K.EXE"}, 0, "╣ K.EXE ╠"},
        {"-p for every default", {"-p", "C:\\K"}, 1, "║ -NI 8"},
    };
    for (const auto& c : cases) {
        // Three pairs of Esc and y are enough for a form on every default target; keys left over
        // do no harm to the status. As every form is abandoned, the files made above serve all
        // rows.
        run("<Esc>y<Esc>y<Esc>y", c.args);
        EXPECT_EQ(result.status, 0) << c.label << "\n" << result.out << result.err;
        std::string screen = last().trimmed_text();
        EXPECT_NE(last().rows[static_cast<size_t>(c.row)].find(c.text), std::string::npos)
            << c.label << "\n"
            << screen;
    }
}

} // namespace
