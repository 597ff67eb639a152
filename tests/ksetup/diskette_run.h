// Runs the installer binary over real diskettes: the distribution generator
// makes disk1/ and disk2/ in a scratch directory, drive A: holds both (the
// first inserted), C: is a scratch directory, the run starts at A:\, and
// the two outside programs (the unpacker from Disk 1 and the extender
// configuration program unpacked into the main directory) record how they
// were started.
#pragma once

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "tests/ksetup/ksetup_run.h"
#include "tests/support/run_program.h"

namespace diskette_test {

using ksetup_test::Screen;
using ksetup_test::ScreenList;

// The keys of each step, every answer the default. A test changes the
// steps it is about; a reinstallation empties `drive` and `copy`.
struct Keys {
    std::string title = "<Enter>";
    std::string version = "<Enter>";
    std::string kind = "<Enter>";
    std::string drive = "<Enter>";
    std::string directory = "<Enter><Enter>"; // the answer, the pause
    // OK to continue, the Disk 2 wait after a swap, the Disk 1 request
    // after the swap back, the pause after unpacking.
    std::string copy = "<Enter><Swap><Enter><Swap><Enter><Enter>";
    std::string swap = "<Enter>";
    std::string batch = "<Enter>"; // the pause after kelv.bat
    std::string temp = "<Enter>";
    std::string display = "<Enter><Enter><Enter>";
    std::string printer = "<Enter><Enter><Enter>"; // PostScript, to a port, LPT1
    std::string init = "<Enter>";                  // the pause before init.k
    std::string memory = "<Enter>";
    std::string last = "<Enter>";
    std::string exit = "<Enter>";

    std::string all() const {
        return title + version + kind + drive + directory + copy + swap + batch + temp + display +
               printer + init + memory + last + exit;
    }
    // A reinstallation: no drive question, nothing copied.
    static Keys reinstall() {
        Keys k;
        k.kind = "n<Enter>";
        k.drive = "";
        k.copy = "";
        return k;
    }
};

// Makes the diskettes with the generator; extra options go to it.
inline std::string make_diskettes(const std::string& where,
                                  const std::vector<std::string>& options = {}) {
    std::vector<std::string> args = {std::string(SOURCE_DIR) +
                                         "/tests/fixtures/distribution/make_distribution.sh",
                                     "--bin", BIN_DIR};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(where);
    auto result = test_support::run_program("/bin/bash", args);
    EXPECT_EQ(result.status, 0) << result.err;
    return where;
}

// A host file named by a path below a directory, each part found without
// regard to case as the virtual PC finds it; empty when there is none.
inline std::string find_host(const std::string& dir, const std::string& rel) {
    std::string here = dir;
    size_t from = 0;
    while (from <= rel.size()) {
        size_t slash = rel.find('/', from);
        std::string part = rel.substr(from, slash == std::string::npos ? slash : slash - from);
        std::string found;
        if (DIR* d = opendir(here.c_str())) {
            while (dirent* e = readdir(d))
                if (strcasecmp(e->d_name, part.c_str()) == 0) found = e->d_name;
            closedir(d);
        }
        if (found.empty()) return "";
        here += "/" + found;
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    return here;
}

// Where the 512-byte text area of an executable's switch block starts: the
// load module at 16 times the header's paragraphs, the switch block at the
// offset the configuration block gives (from the load module), its text two
// bytes in. npos when the file is too short to tell or to hold the area.
inline size_t switch_text_offset(const std::string& exe) {
    auto byte = [&](size_t at) { return static_cast<size_t>(static_cast<unsigned char>(exe[at])); };
    if (exe.size() < 30) return std::string::npos;
    const size_t base = (byte(8) | byte(9) << 8) * 16;
    if (exe.size() < base + 66) return std::string::npos;
    size_t offset = 0;
    for (int i = 3; i >= 0; --i) offset = offset << 8 | byte(base + 62 + static_cast<size_t>(i));
    const size_t text = base + offset + 2;
    return text + 512 <= exe.size() ? text : std::string::npos;
}

// The executable's bytes with the text area of its switch block cut out.
inline std::string without_switch_text(const std::string& exe) {
    const size_t text = switch_text_offset(exe);
    return text == std::string::npos ? exe : exe.substr(0, text) + exe.substr(text + 512);
}

struct DisketteRun : ksetup_test::InstallerRun {
    std::string dist;

    // A file below C:\ ("kelv/kelv.bat"), "(none)" when it is not there.
    std::string file(const std::string& rel) const {
        std::string host = find_host(drive_c, rel);
        return host.empty() ? "(none)" : test_support::read_file(host);
    }
    bool exists(const std::string& rel) const { return !find_host(drive_c, rel).empty(); }
    std::string unpacker_record() const { return record("unpack.rec"); }
    std::string cfig_record() const { return record("cfig.rec"); }
    std::string record(const std::string& name) const {
        std::string path = scratch + "/" + name;
        return test_support::file_exists(path) ? test_support::read_file(path) : "";
    }
    std::string last_text() const { return screens.empty() ? "" : last().text(); }
};

struct Options {
    std::string keys = Keys().all();
    std::vector<std::string> settings;  // more "DOSPC_NAME=value" entries
    std::vector<std::string> generator; // options of the generator
    // C:\KELV holds a configuration program and a packages folder; the
    // diskettes are left empty.
    bool reinstall_tree = false;
    std::vector<std::string> args;
};

// Options with these keys and settings, the rest as by default.
inline Options with_keys(const std::string& keys, const std::vector<std::string>& settings = {}) {
    Options options;
    options.keys = keys;
    options.settings = settings;
    return options;
}

// Prepares the scratch tree (diskettes, C:) without running.
inline void prepare(DisketteRun& run, const Options& options) {
    run.scratch = test_support::make_temp_dir();
    run.drive_c = run.scratch + "/c";
    run.dist = run.scratch + "/dist";
    std::filesystem::create_directories(run.drive_c);
    if (!options.reinstall_tree) {
        make_diskettes(run.dist, options.generator);
    } else {
        // A reinstallation copies nothing: drive A: only has to exist.
        std::filesystem::create_directories(run.dist + "/disk1");
        std::filesystem::create_directories(run.dist + "/disk2");
        const std::string kelv = run.drive_c + "/kelv";
        std::filesystem::create_directories(kelv + "/packages");
        std::filesystem::copy_file(std::string(BIN_DIR) + "/record_child", kelv + "/CFIG386.EXE");
        chmod((kelv + "/CFIG386.EXE").c_str(), 0755);
    }
}

// Prepares a reinstallation's tree: C:\KELV already holds the configuration
// program and a packages folder; the diskettes are empty.
inline void prepare_reinstall(DisketteRun& run) {
    Options options;
    options.reinstall_tree = true;
    prepare(run, options);
}

// Runs the installer on a prepared tree.
inline void start(DisketteRun& run, const Options& options) {
    // A tree can be run more than once: each run reads only its own screens.
    std::remove(run.dump().c_str());
    std::vector<std::string> settings = {
        "DOSPC_DRIVE_A=" + run.dist + "/disk1;" + run.dist + "/disk2",
        "DOSPC_DRIVE_C=" + run.drive_c,
        "DOSPC_CWD=A:\\",
        "DOSPC_PATH=C:\\DOS",
        "DOSPC_TEXT=dump:" + run.dump(),
        "DOSPC_KEYS=" + options.keys,
        "RECORD_CHILD_FILE=" + run.scratch + "/cfig.rec",
        "UNPACK_STANDIN_RECORD=" + run.scratch + "/unpack.rec",
    };
    settings.insert(settings.end(), options.settings.begin(), options.settings.end());
    ksetup_test::run_installer(run, settings, options.args);
}

// A reinstallation typed with these keys and settings.
inline void reinstall_with(DisketteRun& run, const Keys& keys,
                           const std::vector<std::string>& settings = {}) {
    prepare_reinstall(run);
    start(run, with_keys(keys.all(), settings));
}

inline void install(DisketteRun& run, const Options& options = {}) {
    prepare(run, options);
    start(run, options);
}

} // namespace diskette_test
