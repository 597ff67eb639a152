// Runs the installer binary as a user would, with scripted keys, the text
// screen dumped to a file and drive C: on a scratch directory, and reads
// back the screens it showed.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/text_dump_reader.h"

namespace ksetup_test {

// One snapshot of the text page, with the cursor and the cells counted from
// 1 as the installer counts rows and columns.
struct Screen : test_support::TextSnapshot {
    int row = 0, column = 0; // the cursor
    // The attribute of the cell at a 1-based row and column.
    int attribute(int r, int c) const { return cell_attribute(r - 1, c - 1); }
};

inline std::vector<Screen> parse_dump(const std::string& dump) {
    std::vector<Screen> screens;
    for (const test_support::TextSnapshot& shot : test_support::read_text_dump(dump))
        screens.push_back(Screen{shot, shot.cursor_row + 1, shot.cursor_col + 1});
    return screens;
}

// A whole row of the 80-column screen: the text, then blanks to its end.
inline std::string padded(const std::string& text) {
    return text + std::string(80 - text.size(), ' ');
}

// Keys the steps between the installation kind and the display, and those
// between the display and the last pause, take on a reinstallation when
// every answer is the default (ENTER at each question, a key at each pause).
// Before: the main directory question and its pause, the swap drive, the
// pause after kelv.bat, the PostScript temporary drive.
inline const std::string STEP_KEYS_BEFORE_DISPLAY = "<Enter*5>";
// After: the printer, its destination and port, the pause before init.k, the
// extended memory question.
inline const std::string STEP_KEYS_AFTER_DISPLAY = "<Enter*5>";
// Keys the display step takes with every default on an adapter whose record
// has alternatives (change question, background question, the pause).
inline const std::string DISPLAY_DEFAULT_KEYS = "<Enter><Enter><Enter>";

// A whole run: title pause, the version answer, "n" at the installation
// kind (a reinstallation copies nothing), the other steps by default, the
// display keys given, the last pause and the key of the completion screen.
inline std::string install_keys(const std::string& version, const std::string& display,
                                const std::string& title_key = "<Enter>",
                                const std::string& exit_key = "<Enter>") {
    return title_key + version + "n<Enter>" + STEP_KEYS_BEFORE_DISPLAY + display +
           STEP_KEYS_AFTER_DISPLAY + "<Enter>" + exit_key;
}
// DOS writes (function 40h) and closes (3Eh) the steps before the display
// make on that run.
constexpr int DOS_WRITES_BEFORE_DISPLAY = 1;
constexpr int DOS_CLOSES_BEFORE_DISPLAY = 1;

// The screens of a run, as its dump kept them.
struct ScreenList {
    std::vector<Screen> screens;
    // The first screen that shows the text, or null.
    const Screen* find(const std::string& part) const {
        for (const auto& s : screens)
            if (s.shows(part)) return &s;
        return nullptr;
    }
    // The last screen; when the run left none the test fails and reads an
    // empty screen, which shows nothing and is not blank.
    const Screen& last() const {
        static const Screen none;
        if (!screens.empty()) return screens.back();
        ADD_FAILURE() << "the run left no screen";
        return none;
    }
};

// A run of the installer binary: the screens it showed, its result, and
// the scratch directory it owns (removed when the run goes).
struct InstallerRun : ScreenList {
    InstallerRun() = default;
    InstallerRun(const InstallerRun&) = delete;
    InstallerRun& operator=(const InstallerRun&) = delete;
    ~InstallerRun() {
        std::error_code ignored;
        if (!scratch.empty()) std::filesystem::remove_all(scratch, ignored);
    }
    std::string scratch;
    test_support::RunResult result;
    std::string drive_c; // host directory of drive C:
    // Where the run's text screens are dumped.
    std::string dump() const { return scratch + "/screen.dump"; }
};

// Runs the installer with these settings and arguments and reads back the
// screens it dumped.
inline void run_installer(InstallerRun& run, const std::vector<std::string>& settings,
                          const std::vector<std::string>& args) {
    test_support::RunOptions ro;
    ro.env = test_support::settings_env(settings);
    run.result = test_support::run_program(std::string(BIN_DIR) + "/ksetup", args, ro);
    run.screens = parse_dump(test_support::read_file(run.dump()));
}

struct Install : InstallerRun {
    std::string main_dir() const { return drive_c + "/KELV"; }
    std::string display_batch() const {
        const std::string path = main_dir() + "/display.bat";
        return test_support::file_exists(path) ? test_support::read_file(path) : "(none)";
    }
};

struct InstallOptions {
    std::vector<std::string> args;
    std::string keys;
    std::vector<std::string> settings; // more "DOSPC_NAME=value" entries
    bool make_main_dir = true;         // C:\KELV exists, as a reinstallation finds it
};

// What a reinstallation finds in the main directory: the packages and fonts
// directories, the kernel and its configuration program (the recording
// child, which notes its runs in the scratch directory).
inline void make_installed_main_dir(const std::string& main_dir) {
    namespace fs = std::filesystem;
    fs::create_directories(main_dir + "/packages");
    fs::create_directories(main_dir + "/fonts");
    fs::copy_file(std::string(BIN_DIR) + "/record_child", main_dir + "/CFIG386.EXE");
    test_support::write_file(main_dir + "/KELVEXE.EXE", "MZ kernel");
}

// Fills `run` (it owns the scratch directory and removes it when it goes).
inline void run_ksetup(Install& run, const InstallOptions& options) {
    run.scratch = test_support::make_temp_dir();
    run.drive_c = run.scratch + "/c";
    std::filesystem::create_directories(run.drive_c);
    if (options.make_main_dir) make_installed_main_dir(run.main_dir());
    std::vector<std::string> settings = {
        "DOSPC_DRIVE_C=" + run.drive_c, "DOSPC_CWD=C:\\", "DOSPC_TEXT=dump:" + run.dump(),
        "DOSPC_KEYS=" + options.keys, "RECORD_CHILD_FILE=" + run.scratch + "/children.txt"};
    settings.insert(settings.end(), options.settings.begin(), options.settings.end());
    run_installer(run, settings, options.args);
}

} // namespace ksetup_test
