// One story across the programs, each run as a binary: the diskettes made
// by the generator, a scripted installation from them, then the switch
// editor on the kernel the installer configured: it shows the switches the
// configuration program stored, an edit changes exactly the switch edited,
// and a reinstallation leaves only what the installer passes. The answers
// that change the switches (memory, swap drive) and kernels the
// configuration program refuses, which end the installation on its fatal
// screen with the kernel as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "exe_fixture.h"
#include "tests/ksetup/diskette_run.h"
#include "tests/story/story_files.h"
#include "tests/support/run_program.h"

using namespace diskette_test;
using story_test::ExeFile;
namespace fs = std::filesystem;

namespace {

const std::string INSTALLED = "-EXTLOW 23083CH -SWD C: ";
const std::string FRESH_RECORD =
    "name \\cfig386\ntail  C:\\KELV\\kelvexe.exe -extlow 23083CH -swd C:\n";
const std::string AGAIN_RECORD =
    "name \\cfig386\ntail  C:\\KELV\\kelvexe.exe -clear -extlow 23083CH -swd C:\n";
const char* const TROUBLE = " Trouble configuring Kelvara executable";

// The unpacker restores the archive's file times in the time zone it runs
// in; the archive was made in UTC.
const std::string IN_UTC = "TZ=UTC";

std::string kernel_path(const DisketteRun& run) {
    return find_host(run.drive_c, "kelv/kelvexe.exe");
}

// The value a form field shows after its label, up to the window's edge.
std::string field(const Screen& screen, const std::string& label) {
    for (const std::string& row : screen.rows) {
        size_t at = row.find("║ " + label);
        if (at == std::string::npos) continue;
        std::string value = row.substr(at + std::string("║ ").size() + label.size() + 1);
        value = value.substr(0, value.find("║"));
        return value.substr(0, value.find_last_not_of(' ') + 1);
    }
    return "(no field " + label + ")";
}

// swedit over the installed tree, as a user at C:\ with the main directory
// on the DOS PATH; its screens as the dump kept them.
struct EditorRun : ksetup_test::ScreenList {
    test_support::RunResult result;
    const Screen& first() const { return screens.at(0); }
};

EditorRun run_swedit(const DisketteRun& run, const std::string& keys,
                     const std::vector<std::string>& args = {}) {
    const std::string dump = run.scratch + "/swedit.dump";
    test_support::RunOptions options;
    options.env = test_support::settings_env({"DOSPC_DRIVE_C=" + run.drive_c, "DOSPC_CWD=C:\\",
                                              "DOSPC_PATH=C:\\DOS;C:\\KELV",
                                              "DOSPC_TEXT=dump:" + dump, "DOSPC_KEYS=" + keys});
    std::vector<std::string> argv = {"30", std::string(BIN_DIR) + "/swedit"};
    argv.insert(argv.end(), args.begin(), args.end());
    EditorRun editor;
    editor.result = test_support::run_program("/usr/bin/timeout", argv, options);
    editor.screens = ksetup_test::parse_dump(test_support::read_file(dump));
    EXPECT_FALSE(editor.screens.empty()) << editor.result.err;
    if (editor.screens.empty()) editor.screens.push_back({});
    return editor;
}

// The kernel's window (the first file window, right of the form, on the
// screen's second row) shows the text, after the blank the editor puts
// before it.
void expect_window_shows(const Screen& screen, const std::string& text) {
    ASSERT_GE(screen.rows.size(), 2u);
    EXPECT_NE(screen.rows[1].find("║ " + text), std::string::npos) << screen.text();
}

// Looks at the kernel without changing it: Esc, then "y" to abort the form.
void expect_editor_shows(const DisketteRun& run, const std::string& stored,
                         const std::vector<std::string>& args = {}) {
    ExeFile kernel = ExeFile::take(kernel_path(run));
    EditorRun editor = run_swedit(run, "<Esc>y", args);
    EXPECT_EQ(editor.result.status, 0) << editor.result.err;
    expect_window_shows(editor.first(), stored);
    kernel.expect_untouched();
}

} // namespace

TEST(Story, InstallLookEditAndReinstall) {
    DisketteRun run;
    Options options;
    options.settings = {IN_UTC};
    install(run, options);
    ASSERT_EQ(run.result.status, 0) << run.result.err << run.last_text();
    EXPECT_EQ(run.cfig_record(), FRESH_RECORD);
    // The kernel as shipped, but for the switches the installer had stored.
    ExeFile shipped = ExeFile::take(run.dist + "/contents/KELVEXE.EXE");
    shipped.path = kernel_path(run);
    shipped.expect_only_text_changed(INSTALLED);

    // The editor finds the kernel along the DOS PATH and shows what is stored,
    // in its window and in the form's fields.
    ExeFile installed = ExeFile::take(kernel_path(run));
    EditorRun look = run_swedit(run, "<Esc>y");
    EXPECT_EQ(look.result.status, 0) << look.result.err;
    expect_window_shows(look.first(), INSTALLED);
    EXPECT_EQ(field(look.first(), "EXTLOW  -:"), "23083CH");
    EXPECT_EQ(field(look.first(), "SWD     -:"), "C:");
    EXPECT_EQ(field(look.first(), "A20     -:"), "N");
    EXPECT_TRUE(look.first().shows("error: file \"flick.exe\" not found on path."));
    installed.expect_untouched();

    // A20 set to "y" and confirmed: that switch alone is added.
    EditorRun edit = run_swedit(run, "<Tab>y<Ctrl-End>y");
    EXPECT_EQ(edit.result.status, 0) << edit.result.err;
    installed.expect_only_text_changed("-A20 " + INSTALLED);
    expect_window_shows(edit.last(), "-A20 " + INSTALLED);

    // A reinstallation clears what was stored before its own switches.
    fs::remove(run.scratch + "/cfig.rec");
    Options again = with_keys(Keys::reinstall().all(), {IN_UTC});
    start(run, again);
    ASSERT_EQ(run.result.status, 0) << run.result.err << run.last_text();
    EXPECT_EQ(run.cfig_record(), AGAIN_RECORD);
    installed.expect_only_text_changed(INSTALLED);
    // The editor shows it again, this time named with its option.
    expect_editor_shows(run, INSTALLED, {"-oC:\\KELV\\kelvexe.exe"});
}

// Answers and shipped kernels that change what is stored; the extended
// memory only decides the warnings.
TEST(Story, WhatTheInstallerWasToldIsWhatTheEditorShows) {
    struct Case {
        const char* name;
        std::string memory_keys;
        std::string swap_keys;
        std::vector<std::string> settings;
        std::vector<std::string> generator;
        bool too_little, none_for_printing;
        std::string stored;
    } cases[] = {
        {"the BIOS's 16 MB", "<Enter>", "<Enter>", {}, {}, false, false, INSTALLED},
        {"the BIOS's 1 MB: the printing warning",
         "<Enter><Enter>",
         "<Enter>",
         {"DOSPC_EXTMEM_KB=1024"},
         {},
         false,
         true,
         INSTALLED},
        {"500000 bytes typed: both warnings",
         "n<Enter>500000<Enter><Enter><Enter>",
         "<Enter>",
         {},
         {},
         true,
         true,
         INSTALLED},
        {"swap drive D:", "<Enter>", "D:<Enter>", {}, {}, false, false, "-EXTLOW 23083CH -SWD D: "},
        {"swap drive d: kept as typed",
         "<Enter>",
         "d:<Enter>",
         {},
         {},
         false,
         false,
         "-EXTLOW 23083CH -SWD d: "},
        {"a kernel with an earlier installation's switches: replaced, the rest kept",
         "<Enter>",
         "<Enter>",
         {},
         {"--switches", "-A20 -EXTLOW 100000H -SWD E: -VDISK "},
         false,
         false,
         "-A20 " + INSTALLED + "-VDISK "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DisketteRun run;
        Keys keys;
        keys.memory = c.memory_keys;
        keys.swap = c.swap_keys;
        Options options = with_keys(keys.all(), c.settings);
        options.generator = c.generator;
        install(run, options);
        ASSERT_EQ(run.result.status, 0) << run.result.err << run.last_text();
        EXPECT_EQ(run.find("Insufficient Memory.") != nullptr, c.too_little);
        EXPECT_EQ(run.find("Insufficient Memory for Printing and Animation.") != nullptr,
                  c.none_for_printing);
        EXPECT_EQ(story_test::text_area(test_support::read_file(kernel_path(run))), c.stored);
        expect_editor_shows(run, c.stored);
    }
}

// A shipped kernel that the configuration program refuses: the installer
// ends on its fatal screen, and the kernel is as it was unpacked.
TEST(Story, ADamagedKernelEndsTheInstallationOnTheFatalScreen) {
    const std::string made = test_support::make_temp_dir();
    ASSERT_TRUE(exe_fixture::write_exe(made + "/bad.exe",
                                       exe_fixture::find_variant("bad-type")->plan, nullptr));
    DisketteRun run;
    Options options;
    options.settings = {IN_UTC};
    options.generator = {"--kelvexe", made + "/bad.exe"};
    install(run, options);
    fs::remove_all(made);
    EXPECT_EQ(run.result.status, 1);
    EXPECT_TRUE(run.last().shows(TROUBLE)) << run.last_text();
    EXPECT_NE(run.result.err.find(
                  "cfig386: C:\\KELV\\kelvexe.exe: a configuration block of another kind"),
              std::string::npos)
        << run.result.err;
    EXPECT_EQ(run.cfig_record(), FRESH_RECORD);
    ExeFile shipped = ExeFile::take(run.dist + "/contents/KELVEXE.EXE");
    shipped.path = kernel_path(run);
    shipped.expect_untouched();
}

// On a reinstallation over a main directory holding the configuration
// program and a kernel it refuses, or with a swap drive its checks refuse.
TEST(Story, RefusedKernelsAndAnswersLeaveTheKernelAsItWas) {
    struct Case {
        const char* name;
        const char* variant;
        std::string swap_keys;
        const char* reason;
    } cases[] = {
        {"fewer than 30 bytes", "short", "<Enter>", "C:\\KELV\\kelvexe.exe: no executable header"},
        {"a signature out of range", "esig-41", "<Enter>",
         "C:\\KELV\\kelvexe.exe: a configuration block of another kind"},
        {"a switch block past the end", "past-end", "<Enter>",
         "C:\\KELV\\kelvexe.exe: the file ends inside the switch block"},
        {"a switch block over the configuration block", "offset-low", "<Enter>",
         "C:\\KELV\\kelvexe.exe: the switch block cannot be reached"},
        {"a swap drive the editor's check refuses", "empty", ":<Enter>",
         "-SWD \":\": must be a drive letter and a colon"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DisketteRun run;
        prepare(run, {});
        const std::string kelv = run.drive_c + "/kelv";
        fs::create_directories(kelv + "/packages");
        fs::copy_file(std::string(BIN_DIR) + "/cfig386", kelv + "/CFIG386.EXE");
        ExeFile kernel =
            ExeFile::make(kelv + "/KELVEXE.EXE", exe_fixture::find_variant(c.variant)->plan);
        Keys keys = Keys::reinstall();
        keys.swap = c.swap_keys;
        start(run, with_keys(keys.all()));
        EXPECT_EQ(run.result.status, 1);
        EXPECT_TRUE(run.last().shows(TROUBLE)) << run.last_text();
        EXPECT_NE(run.result.err.find(std::string("cfig386: ") + c.reason + "\n"),
                  std::string::npos)
            << run.result.err;
        kernel.expect_untouched();
    }
}
