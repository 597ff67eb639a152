// The main directory question: answers made absolute against DOS's current
// drive and directories (in process, on real drives), and the screen's
// creation rules through the binary.
#include <gtest/gtest.h>

#include <filesystem>

#include "ksetup/main_directory.h"
#include "pc/dos/dos_files.h"
#include "tests/ksetup/diskette_run.h"
#include "tests/pc/dos/dos_test_support.h"

using MainDirectoryOf = DosDrives;

// Checks how an answer is split into a drive, a directory and a name, and how the parts it lacks
// are filled in. main_dir comes back in capitals, while the packages and fonts paths keep the
// letters as typed. For d:kelv with D: at D:\WORK, main_dir is D:\WORK\KELV but the packages path
// is d:\WORK\kelv\packages: the drive letter and the name stay as typed, and the part in the
// middle is DOS's own spelling of the directory.
TEST_F(MainDirectoryOf, AnswersBecomeAbsolute) {
    // Both drives need a real WORK directory, since the cases make it the current one on C: or on
    // D:.
    make_dir("c/work");
    make_dir("d/work");
    struct Case {
        const char* name;
        const char* cwd;   // DOSPC_CWD
        const char* d_cwd; // D:'s own current directory, or null for its root
        const char* answer;
        const char* main_dir;
        const char* packages_dir;
        const char* fonts_dir;
    } cases[] = {
        {"relative at C:\\WORK", "C:\\WORK", nullptr, "kelv", "C:\\WORK\\KELV",
         "C:\\WORK\\kelv\\packages", "C:\\WORK\\kelv\\fonts"},
        {"relative at a root: one backslash", "C:\\", nullptr, "kelv", "C:\\KELV",
         "C:\\kelv\\packages", "C:\\kelv\\fonts"},
        {"slashes and a trailing one", "C:\\", nullptr, "d:/kelv/", "D:\\KELV",
         "d:\\kelv\\packages", "d:\\kelv\\fonts"},
        {"a drive alone at its root", "C:\\", nullptr, "D:", "D:\\", "D:\\packages", "D:\\fonts"},
        {"a drive alone in a directory", "C:\\", "D:\\WORK", "D:", "D:\\WORK", "D:\\WORK\\packages",
         "D:\\WORK\\fonts"},
        {"drive-relative in a directory", "C:\\", "D:\\WORK", "d:kelv", "D:\\WORK\\KELV",
         "d:\\WORK\\kelv\\packages", "d:\\WORK\\kelv\\fonts"},
        {"drive-relative at the root", "C:\\", nullptr, "d:kelv", "D:\\KELV", "d:\\kelv\\packages",
         "d:\\kelv\\fonts"},
        {"a lone backslash: the current drive's root", "C:\\WORK", nullptr, "\\", "C:\\",
         "C:\\packages", "C:\\fonts"},
        {"from the root without a drive stays so", "C:\\WORK", nullptr, "\\Kelv", "\\KELV",
         "\\Kelv\\packages", "\\Kelv\\fonts"},
        {"absolute, case kept below", "C:\\", nullptr, "C:\\Kelv\\", "C:\\KELV",
         "C:\\Kelv\\packages", "C:\\Kelv\\fonts"},
        {"a drive that is not there counts as at its root", "C:\\", nullptr, "e:kelv", "E:\\KELV",
         "e:\\kelv\\packages", "e:\\kelv\\fonts"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setenv("DOSPC_CWD", c.cwd, 1);
        // The restart has to follow the new DOSPC_CWD and come before D:'s directory is changed.
        // It also puts D: back at its root: the case "drive-relative at the root" comes right
        // after one that left D: in D:\WORK, and it expects D:\KELV.
        restart();
        if (c.d_cwd) {
            // This moves D: within itself and leaves C: the current drive, so an answer without a
            // drive letter still resolves on C:.
            ASSERT_EQ(pc::dos_change_directory(c.d_cwd), 0);
        }
        const MainDirectories dirs = main_directories_of(c.answer);
        EXPECT_EQ(dirs.main_dir, c.main_dir);
        EXPECT_EQ(dirs.packages_dir, c.packages_dir);
        EXPECT_EQ(dirs.fonts_dir, c.fonts_dir);
    }
}

// The joined path has 3 + 60 + 1 + 64 = 128 characters. All of them must come back, so a fixed
// buffer of a usual DOS path length in the join would make this fail.
TEST_F(MainDirectoryOf, LongRelativeJoinIsKeptWhole) {
    const std::string deep(60, 'w');
    make_dir("c/" + deep);
    setenv("DOSPC_CWD", ("C:\\" + deep).c_str(), 1);
    restart();
    const std::string answer(64, 'k');
    EXPECT_EQ(main_directories_of(answer).main_dir,
              "C:\\" + std::string(60, 'W') + "\\" + std::string(64, 'K'));
}

using namespace diskette_test;
namespace fs = std::filesystem;

namespace {

// Keys up to and including the main directory screen's pause and creation,
// then the not-yet-complete end at the copy question.
std::string keys_for_directory(const std::string& directory_keys) {
    Keys keys;
    keys.directory = directory_keys;
    // The keys are put together by hand because the run stops at the copy question: "n" declines
    // it and the last ENTER leaves the final screen. Keys for later steps would have no question
    // to answer.
    return keys.title + keys.version + keys.kind + keys.drive + keys.directory + "n<Enter><Enter>";
}

} // namespace

TEST(AskMainDirectory, CreationAndTheErrorScreen) {
    struct Case {
        const char* name;
        // After a refused answer come the screen's pause and the Error screen's pause, hence three
        // ENTERs before the second answer. In the e:\kelv case the fourth ENTER takes the default
        // directory, which is why "kelv" is then expected on C:.
        std::string keys;
        bool error_screen;
        const char* created; // below C:, or null
    } cases[] = {
        {"a missing parent: Error screen, then asked again",
         keys_for_directory("c:\\usr\\kelv<Enter><Enter><Enter>c:\\kelv<Enter><Enter>"), true,
         "kelv"},
        {"a drive that is not mounted: Error screen too",
         keys_for_directory("e:\\kelv<Enter><Enter><Enter><Enter><Enter>"), true, "kelv"},
        {"an existing directory is silent", keys_for_directory("c:\\dos<Enter><Enter>"), false,
         "dos"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DisketteRun run;
        prepare(run, {});
        // Made for all the cases, though it matters to the last one, whose answer has to name a
        // directory that is already there.
        std::filesystem::create_directories(run.drive_c + "/dos");
        start(run, with_keys(c.keys));
        // Declining the copy leaves the installation incomplete, so the status is 1 even where the
        // directory was created.
        EXPECT_EQ(run.result.status, 1);
        const Screen* error = run.find("could not be created.");
        EXPECT_EQ(error != nullptr, c.error_screen) << run.last_text();
        if (error) {
            EXPECT_EQ(error->rows[0].substr(0, 6), "Error ");
            EXPECT_TRUE(error->shows(" c:\\usr\\bin\\kelv, then the directory c:\\usr\\bin must "
                                     "already exist."));
            // The copy screen comes after the directory question, so reaching it shows that the
            // second answer was accepted.
            EXPECT_NE(run.find("Copy Kelvara to the Hard Disk"), nullptr) << "asked again";
        }
        EXPECT_TRUE(run.exists(c.created));
        EXPECT_FALSE(run.exists("usr"));
    }
}

TEST(AskMainDirectory, ReinstallationCreatesNothing) {
    DisketteRun run;
    prepare(run, {});
    // ESC at the screen's pause ends the run there.
    start(run, with_keys("<Enter><Enter>n<Enter><Enter><Esc><Enter>"));
    EXPECT_EQ(run.result.status, 1);
    const Screen* shown = run.find(" You selected C:\\KELV as the main directory in which to");
    ASSERT_NE(shown, nullptr);
    // The list of directories belongs to a full installation. A reinstallation names the main
    // directory and creates nothing, even when it is missing, as it is here.
    EXPECT_FALSE(shown->shows("The following are the Kelvara directories:"));
    EXPECT_FALSE(run.exists("kelv"));
}

// A root as the main directory (D: typed at D:'s root): every file the
// installer names and writes has one backslash after the drive.
TEST(AskMainDirectory, RootMainDirectoryNamesFilesWithOneBackslash) {
    DisketteRun run;
    prepare(run, {});
    const std::string drive_d = run.scratch + "/d";
    // A reinstallation creates no directories, so packages must be there before init.k can be
    // written, and the configuration program must be there to be run.
    fs::create_directories(drive_d + "/packages");
    fs::copy_file(std::string(BIN_DIR) + "/record_child", drive_d + "/CFIG386.EXE");
    Keys keys = Keys::reinstall();
    keys.directory = "D:<Enter><Enter>";
    start(run, with_keys(keys.all(), {"DOSPC_DRIVE_D=" + drive_d}));
    ASSERT_EQ(run.result.status, 0) << run.last_text();
    for (const char* shown :
         {" You selected D:\\ as the main directory in which to",
          " Creating batch file D:\\kelv.bat.", " Now writing file: D:\\DISPLAY.BAT",
          " Now writing file: D:\\hardcopy.bat", " Now writing file: D:\\packages\\init.k"})
        EXPECT_NE(run.find(shown), nullptr) << shown;
    for (const char* name : {"kelv.bat", "DISPLAY.BAT", "hardcopy.bat", "packages/init.k"})
        EXPECT_FALSE(find_host(drive_d, name).empty()) << name;
    // The record holds the child's name and its command tail. The second blank after "tail"
    // belongs to the tail, where a blank goes before each argument.
    EXPECT_EQ(run.cfig_record(),
              "name \\cfig386\ntail  D:\\kelvexe.exe -clear -extlow 23083CH -swd C:\n");
}
