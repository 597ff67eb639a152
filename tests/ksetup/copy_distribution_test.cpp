// Copying and unpacking the distribution from the two diskettes, through
// the binary: the whole job, the free-space tests, the unpacker's statuses,
// missing diskettes, breaks and failing reads and writes.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/ksetup/diskette_run.h"

using namespace diskette_test;
namespace fs = std::filesystem;

namespace {

// Expected contents of the batch file, compared byte for byte, so quoting, blanks and carriage
// returns all count.
const std::string KELV_BAT =
    "@echo off\r\nkelvexe -run \"$Path={\\\".\\\",\\\"C:\\\\KELV\\\\packages\\\"}\" "
    "%1 %2 %3 %4\r\n";
// The doubled carriage return after the first line and the missing line end after the last are
// part of the expected bytes.
const std::string HARDCOPY_BAT =
    "@echo off\r\r\nlptps -printer ps -dev LPT1 -fonts C:\\KELV\\fonts  %1";
const std::string DISPLAY_BAT = "@echo off\r\nscrnps -monitor 1 -device vgahi %1 %2 %3 %4";
const std::string INIT_K =
    "Hardcopy::usage =\r\n\"Hardcopy[graphics] sends graphics to the default hardcopy "
    "device.\"\r\n\r\nHardcopy[g_] := \r\n\tBlock[{},\r\n\t\tDisplay[\"D:\\\\tempfile\",g]; "
    "\r\n\t\tRun[\"lptps -printer ps -dev LPT1 -fonts C:\\\\KELV\\\\fonts "
    "D:\\\\tempfile\"];\r\n\t\tRun[\"del D:\\\\tempfile\"];\r\n\t\tg\r\n\t]\r\n\r\n\r\n"
    "$DisplayFunction := (Display[\"D:\\\\tempfile\",#]; Run[\"scrnps -monitor 1 -device "
    "vgahi "
    "D:\\\\tempfile\"]; Run[\"del D:\\\\tempfile\"]; #)&\r\n";
// The whole record is compared, so the double blanks in the command tail count as well.
const std::string UNPACKER_RECORD = "name pkunzip\ntail  -o -d  kelv.zip\n";
const std::string CFIG_FRESH =
    "name \\cfig386\ntail  C:\\KELV\\kelvexe.exe -extlow 23083CH -swd C:\n";
// Differs from CFIG_FRESH by -clear alone, which tells a run over an installed kernel from one
// that has just unpacked it.
const std::string CFIG_AGAIN =
    "name \\cfig386\ntail  C:\\KELV\\kelvexe.exe -clear -extlow 23083CH -swd C:\n";

// file_size throws for a missing file, which ends the test instead of passing a wrong size on.
long long size_of(const std::string& path) {
    return static_cast<long long>(fs::file_size(path));
}

// Every file the archive holds is in the main directory with the same bytes,
// the kernel's apart from the switch text the configuration program stored.
void expect_archive_unpacked(const DisketteRun& run) {
    // The files under contents are the reference. Walking them, and not the installed directory,
    // leaves out what the installation adds itself, such as the batch files.
    const fs::path contents = run.dist + "/contents";
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(contents)) {
        if (!entry.is_regular_file()) continue;
        ++files;
        // The path below contents is kept, so files in subdirectories are compared at the same
        // place under kelv.
        const std::string rel = fs::relative(entry.path(), contents).string();
        const std::string shipped = test_support::read_file(entry.path().string());
        if (rel == "KELVEXE.EXE")
            EXPECT_EQ(without_switch_text(run.file("kelv/" + rel)), without_switch_text(shipped));
        else
            EXPECT_EQ(run.file("kelv/" + rel), shipped) << rel;
    }
    // With an empty contents directory the loop would compare nothing and pass; this count
    // prevents that.
    EXPECT_GE(files, 6);
}

// The two halves and the joined archive are only steps on the way, and a successful run removes
// all three.
void expect_no_leftovers(const DisketteRun& run) {
    for (const char* name : {"kelv/kelvzip0", "kelv/kelvzip1", "kelv/kelv.zip"})
        EXPECT_FALSE(run.exists(name)) << name;
}

// DOSPC_FREE_C with room to copy and join the halves but not to unpack.
std::string room_for_archive_only(const DisketteRun& run) {
    const long long archive = size_of(run.dist + "/kelv.zip");
    long long unpacked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(run.dist + "/contents"))
        if (entry.is_regular_file()) unpacked += static_cast<long long>(entry.file_size());
    // The join asks for the archive's size plus 1024 bytes, so 4096 bytes above that size let it
    // pass and leave the shortage to the unpacker.
    const long long free = archive + 4096;
    // Were the archive no smaller than its files, this room could be enough for them and the case
    // would not test a full disk.
    EXPECT_LT(free, unpacked);
    return "DOSPC_FREE_C=" + std::to_string(free);
}

// The number of blocks a copy of the file takes.
long long blocks_of(const std::string& path) {
    // Rounded up, as the last block may be short: 16384 bytes take one block, 16385 take two, and
    // an empty file takes none.
    return (size_of(path) + 16383) / 16384;
}

} // namespace

// The three runs share one DisketteRun, so each starts from the disk the one before it left. The
// records are deleted in between, since an old record could otherwise pass for one written by the
// new run.
TEST(CopyDistribution, WholeDisketteInstallationThenReinstallationAndAgain) {
    DisketteRun run;
    // A megabyte of data that does not compress: the halves take many blocks.
    Options big;
    big.generator = {"--size", "1"};
    install(run, big);
    ASSERT_EQ(run.result.status, 0) << run.result.err << run.last_text();
    expect_archive_unpacked(run);
    expect_no_leftovers(run);
    EXPECT_EQ(run.file("kelv/kelv.bat"), KELV_BAT);
    EXPECT_EQ(run.file("kelv/hardcopy.bat"), HARDCOPY_BAT);
    EXPECT_EQ(run.file("kelv/display.bat"), DISPLAY_BAT);
    EXPECT_EQ(run.file("kelv/packages/init.k"), INIT_K);
    EXPECT_EQ(run.unpacker_record(), UNPACKER_RECORD);
    EXPECT_EQ(run.cfig_record(), CFIG_FRESH);
    EXPECT_NE(run.find(" Copying from distribution diskettes complete."), nullptr);
    EXPECT_NE(run.find(" Please remove Disk 2 and insert Disk 1."), nullptr)
        << "Disk 2 was in when the unpacker was looked for";

    // A reinstallation over it: no drive question, nothing copied or made,
    // and the stored switches cleared first.
    fs::remove(run.scratch + "/cfig.rec");
    // With the old record gone, the empty record expected below can only mean that this run did
    // not start the unpacker.
    fs::remove(run.scratch + "/unpack.rec");
    // One installed file is taken away, so that an unpacking would show by bringing it back.
    fs::remove(find_host(run.drive_c, "kelv/packages/algebra.k"));
    start(run, with_keys(Keys::reinstall().all()));
    ASSERT_EQ(run.result.status, 0) << run.result.err << run.last_text();
    EXPECT_EQ(run.find("Installation Drive."), nullptr);
    EXPECT_EQ(run.find("Copy Kelvara to the Hard Disk"), nullptr);
    EXPECT_EQ(run.unpacker_record(), "");
    EXPECT_FALSE(run.exists("kelv/packages/algebra.k")) << "nothing was unpacked";
    EXPECT_EQ(run.cfig_record(), CFIG_AGAIN);
    EXPECT_EQ(run.file("kelv/kelv.bat"), KELV_BAT);

    // A second diskette installation over the first replaces its files.
    fs::remove(run.scratch + "/cfig.rec");
    start(run, {});
    ASSERT_EQ(run.result.status, 0) << run.result.err << run.last_text();
    expect_archive_unpacked(run);
    expect_no_leftovers(run);
    // There is no -clear here although the directory existed before: the kernel was unpacked again
    // and holds no stored switches.
    EXPECT_EQ(run.cfig_record(), CFIG_FRESH);
}

// The two cases lie on either side of the first half's limit. With exactly part0 + 1024 bytes free
// both halves are copied and the join is refused, as it needs part0 + part1 + 1024; with one byte
// less the run stops before the first half.
TEST(CopyDistribution, FreeSpaceIsTheSizePlus1024) {
    DisketteRun run;
    prepare(run, {});
    const long long part0 = size_of(run.dist + "/disk1/KELVZIP0");
    const long long part1 = size_of(run.dist + "/disk2/KELVZIP1");
    // For a half made of whole 512-byte sectors, the plain size and the size rounded up to sectors
    // are the same, so the expected figures hold either way.
    ASSERT_EQ(part0 % 512, 0);
    struct Case {
        const char* name;
        long long free;
        long long shown; // the requirement on the screen
        bool for_part;   // the copy's screen, with " to install this part"
        // A file that must still exist after the refusal; null when the case has none to look for.
        const char* left;
    } cases[] = {
        {"exactly the first part's need: it passes, the join is refused", part0 + 1024,
         part0 + part1 + 1024, false, "kelv/kelvzip1"},
        {"one byte less: the first part is refused with its whole need", part0 + 1023, part0 + 1024,
         true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases use the same drive, so the halves left by the first must be gone before the
        // second starts.
        fs::remove_all(run.drive_c + "/kelv");
        start(run, with_keys(Keys().all(), {"DOSPC_FREE_C=" + std::to_string(c.free)}));
        EXPECT_EQ(run.result.status, 1);
        const Screen* screen = run.find("Insufficient Space");
        ASSERT_NE(screen, nullptr) << run.last_text();
        const std::string need =
            " You need to clear off at least " + std::to_string(c.shown) + " more bytes of space";
        EXPECT_TRUE(screen->shows(need)) << screen->text();
        EXPECT_EQ(screen->shows(" to install this part"), c.for_part);
        EXPECT_NE(run.find(" Installation is not yet complete."), nullptr);
        if (c.left) {
            EXPECT_TRUE(run.exists(c.left));
        }
        // In both cases the run ends before the join, so there must be no archive.
        EXPECT_FALSE(run.exists("kelv/kelv.zip"));
    }
}

// Each status of the unpacker has its own reason on the fatal screen, a status without a text is
// shown by its number, and an unpacker that cannot be started has a reason of its own. Every case
// must end with status 1, keep the joined archive and write no batch file.
TEST(CopyDistribution, UnpackerStatusesEndOnTheFatalScreen) {
    struct Case {
        const char* name;
        std::vector<std::string> settings;
        const char* reason;
        // Changes the prepared diskettes before the run; null when the case leaves them as they
        // are.
        void (*spoil)(const DisketteRun&);
    } cases[] = {
        {"corrupt archive",
         {},
         "zipfile format problem",
         [](const DisketteRun& run) {
             // The replacement is as long as the real half, so copying, space tests and join go as
             // usual and the unpacker is the first to meet the damage.
             test_support::write_file(run.dist + "/disk2/KELVZIP1",
                                      std::string(size_of(run.dist + "/disk2/KELVZIP1"), 'x'));
         }},
        {"room for the archive, not for its files", {}, "disk full", nullptr},
        {"forced 2", {"UNPACK_STANDIN_STATUS=2"}, "out of memory", nullptr},
        {"forced 3", {"UNPACK_STANDIN_STATUS=3"}, "no zipfiles found to extract", nullptr},
        {"forced 4", {"UNPACK_STANDIN_STATUS=4"}, "can't open zipfile", nullptr},
        {"forced 5", {"UNPACK_STANDIN_STATUS=5"}, "read error on zipfile", nullptr},
        {"forced 6", {"UNPACK_STANDIN_STATUS=6"}, "internal table overflow", nullptr},
        {"outside the table", {"UNPACK_STANDIN_STATUS=9"}, "pkunzip error 9", nullptr},
        {"a DOS program cannot start",
         {},
         "cannot start pkunzip",
         [](const DisketteRun& run) {
             // The file exists, so the search for the unpacker succeeds and the failure comes at
             // its start: behind the MZ mark of a DOS program there are only zeros.
             test_support::write_file(run.dist + "/disk1/PKUNZIP.EXE",
                                      "MZ" + std::string(600, '\0'));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own diskettes, since spoil may change them.
        DisketteRun run;
        prepare(run, {});
        if (c.spoil) c.spoil(run);
        std::vector<std::string> settings = c.settings;
        // This setting depends on the size of the prepared archive, so it cannot stand in the
        // table; the case is recognised by its reason.
        if (std::string(c.reason) == "disk full") settings.push_back(room_for_archive_only(run));
        start(run, with_keys(Keys().all(), settings));
        EXPECT_EQ(run.result.status, 1);
        EXPECT_TRUE(run.last().shows("A Fatal Error has occurred for the following reason:"));
        // The blank behind the reason makes the match exact at its end: "pkunzip error 9" would
        // otherwise also be found in "pkunzip error 90".
        EXPECT_TRUE(run.last().shows(std::string(" ") + c.reason + " ")) << run.last_text();
        EXPECT_TRUE(run.exists("kelv/kelv.zip")) << "kept until it was unpacked";
        EXPECT_FALSE(run.exists("kelv/kelv.bat"));
    }
}

TEST(CopyDistribution, MissingDiskettes) {
    struct Case {
        const char* name;
        // Replaces only the answers of the copying stage, where <Swap> changes the diskette; the
        // other answers keep their defaults.
        std::string copy_keys;
        bool remove_unpacker;
        const char* shown;
        const char* left;
    } cases[] = {
        {"Disk 2 never inserted", "<Enter><Enter>", false, " problem opening source file",
         "kelv/kelvzip0"},
        {"no unpacker on either disk: asked for Disk 1 until ESC",
         "<Enter><Swap><Enter><Swap><Enter><Enter><Esc>", true,
         " Installation is not yet complete.", "kelv/kelv.zip"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DisketteRun run;
        prepare(run, {});
        if (c.remove_unpacker) fs::remove(run.dist + "/disk1/PKUNZIP.EXE");
        Keys keys;
        keys.copy = c.copy_keys;
        start(run, with_keys(keys.all()));
        EXPECT_EQ(run.result.status, 1);
        EXPECT_NE(run.find(c.shown), nullptr) << run.last_text();
        // What was finished before the stop stays on the disk: the first half when Disk 2 is
        // missing, the joined archive when the unpacker is.
        EXPECT_TRUE(run.exists(c.left));
        // The archive is already joined here, so the only thing the run still wants from a
        // diskette is the unpacker. The empty record shows that it was never started.
        if (c.remove_unpacker) {
            const Screen* asked = run.find(" Please remove Disk 2 and insert Disk 1.");
            ASSERT_NE(asked, nullptr);
            EXPECT_NE(asked->text().find(" Press any key when ready."), std::string::npos);
            EXPECT_EQ(run.unpacker_record(), "");
        }
    }
}

// The current drive is D: when the run starts. Anything written relative to the starting directory
// would turn up there, so D: must still be empty at the end while the main directory on C: is
// complete.
TEST(CopyDistribution, StartedFromAnotherHardDiskUnpacksInTheMainDirectory) {
    DisketteRun run;
    prepare(run, {});
    fs::create_directories(run.scratch + "/d");
    start(run, with_keys(Keys().all(), {"DOSPC_DRIVE_D=" + run.scratch + "/d", "DOSPC_CWD=D:\\"}));
    ASSERT_EQ(run.result.status, 0) << run.last_text();
    expect_archive_unpacked(run);
    expect_no_leftovers(run);
    EXPECT_TRUE(fs::is_empty(run.scratch + "/d"));
}

TEST(CopyDistribution, OutputGoesToNulBeforeTheFirstCopy) {
    // A failed duplicate is reported and passed over; the report comes
    // even when the copy stops before the unpacker runs.
    DisketteRun run;
    Keys keys;
    keys.copy = "<Enter><Enter>"; // Disk 2 never inserted
    // Function 45h of DOS duplicates a file handle, and the fault makes that call fail.
    install(run, with_keys(keys.all(), {"DOSPC_FAULT=dos:45"}));
    EXPECT_EQ(run.result.status, 1);
    EXPECT_NE(run.result.err.find("dup error: "), std::string::npos) << run.result.err;
    EXPECT_NE(run.find(" problem opening source file"), nullptr);
}

// Copying ends with Disk 2 in the drive. As the unpacker is on that diskette too, the run finds it
// at once, and the keys hold a single <Swap>.
TEST(CopyDistribution, UnpackerOnBothDisksNeedsNoSwapBack) {
    DisketteRun run;
    prepare(run, {});
    fs::copy_file(run.dist + "/disk1/PKUNZIP.EXE", run.dist + "/disk2/PKUNZIP.EXE");
    Keys keys;
    keys.copy = "<Enter><Swap><Enter><Enter>";
    start(run, with_keys(keys.all()));
    ASSERT_EQ(run.result.status, 0) << run.last_text();
    EXPECT_EQ(run.find(" Please remove Disk 2 and insert Disk 1."), nullptr);
    EXPECT_EQ(run.unpacker_record(), UNPACKER_RECORD);
    expect_no_leftovers(run);
}

// Answering no ends the run like a break does: status 1, the not-complete screen, and no half
// copied.
TEST(CopyDistribution, OkToContinueAnsweredNoEndsNotComplete) {
    DisketteRun run;
    Keys keys;
    keys.copy = "n<Enter>";
    install(run, with_keys(keys.all()));
    EXPECT_EQ(run.result.status, 1);
    EXPECT_NE(run.find(" Installation is not yet complete."), nullptr);
    EXPECT_FALSE(run.exists("kelv/kelvzip0"));
}

// Each break must end the run with status 1 and keep the files already finished. The second run
// uses the same drives and the default keys, and has to succeed over whatever the first one left.
TEST(CopyDistribution, BreaksEndNotCompleteAndARerunFinishes) {
    struct Case {
        const char* name;
        void (*spoil)(Keys&);
        // Files finished before the break, and names that only a later step would have made.
        std::vector<const char*> kept, absent;
    } cases[] = {
        {"at the directory question", [](Keys& k) { k.directory = "<Ctrl-C>"; }, {}, {"kelv"}},
        {"at the Disk 2 wait",
         [](Keys& k) { k.copy = "<Enter><Ctrl-C>"; },
         {"kelv/kelvzip0"},
         {"kelv/kelvzip1"}},
        {"at the printer question",
         [](Keys& k) { k.printer = "<Ctrl-C>"; },
         {"kelv/kelv.bat", "kelv/display.bat"},
         {"kelv/hardcopy.bat"}},
        {"at the memory question",
         [](Keys& k) { k.memory = "<Ctrl-C>"; },
         {"kelv/hardcopy.bat", "kelv/packages/init.k"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DisketteRun run;
        Keys keys;
        c.spoil(keys);
        install(run, with_keys(keys.all()));
        EXPECT_EQ(run.result.status, 1);
        EXPECT_TRUE(run.last().blank()) << "the not-complete screen is cleared after its key";
        EXPECT_NE(run.find(" Installation is not yet complete."), nullptr);
        // Even the latest of these breaks, at the memory question, comes before the configuration
        // program is started.
        EXPECT_EQ(run.cfig_record(), "");
        for (const char* name : c.kept) EXPECT_TRUE(run.exists(name)) << name;
        for (const char* name : c.absent) EXPECT_FALSE(run.exists(name)) << name;
        start(run, {});
        EXPECT_EQ(run.result.status, 0) << run.last_text();
        expect_no_leftovers(run);
    }
}

// A fault names a DOS function by its hexadecimal number and, after a second colon, the call that
// fails: 3C creates a file, 3F reads and 40 writes. The file being written must be gone
// afterwards, while halves that were complete before a failed join stay.
TEST(CopyDistribution, FailedReadsAndWritesLeaveNoPartialFile) {
    struct Case {
        const char* name;
        // A function and not a string, because the join's fault depends on the sizes of the
        // halves, which are known only after prepare.
        std::string (*fault)(const DisketteRun&);
        const char* reason;
        std::vector<const char*> absent, kept;
    } cases[] = {
        {"the second block of part 1 not written",
         [](const DisketteRun&) { return std::string("dos:40:2"); },
         "problem writing output file",
         {"kelv/kelvzip0"},
         {}},
        {"the first read of part 1 fails",
         [](const DisketteRun&) { return std::string("dos:3F"); },
         "problem reading source file",
         {"kelv/kelvzip0"},
         {}},
        {"the join's first write",
         [](const DisketteRun& run) {
             // Copying the halves takes one write for each block, so the write after those is the
             // join's first: halves of 3 and 2 blocks give dos:40:6.
             return "dos:40:" + std::to_string(blocks_of(run.dist + "/disk1/KELVZIP0") +
                                               blocks_of(run.dist + "/disk2/KELVZIP1") + 1);
         },
         "problem writing output file",
         {"kelv/kelv.zip"},
         {"kelv/kelvzip0", "kelv/kelvzip1"}},
        {"the copy cannot be created",
         [](const DisketteRun&) { return std::string("dos:3C"); },
         "problem creating output file",
         {"kelv/kelvzip0"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DisketteRun run;
        Options big;
        // The halves must be longer than one block, or the fault at the second write would not
        // fall within part 1.
        big.generator = {"--size", "1"};
        prepare(run, big);
        start(run, with_keys(Keys().all(), {"DOSPC_FAULT=" + c.fault(run)}));
        EXPECT_EQ(run.result.status, 1);
        EXPECT_TRUE(run.last().shows(std::string(" ") + c.reason + " ")) << run.last_text();
        for (const char* name : c.absent) EXPECT_FALSE(run.exists(name)) << name;
        for (const char* name : c.kept) EXPECT_TRUE(run.exists(name)) << name;
    }
}

// A main directory at the diskette's root would have each half copied onto
// itself: the run ends before the half is touched.
TEST(CopyDistribution, MainDirectoryOnTheDisketteLeavesItsHalfAlone) {
    // Three ways to write the same directory, the root of the diskette. The lone backslash belongs
    // here because the diskette is the current drive.
    struct Case {
        const char* name;
        std::string answer;
    } cases[] = {
        {"the drive alone", "a:"},
        {"its root", "A:\\"},
        {"the current drive's root", "\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DisketteRun run;
        prepare(run, {});
        const std::string half = run.dist + "/disk1/KELVZIP0";
        // Read before the run, since creating the output over its own source would empty the file.
        const std::string bytes = test_support::read_file(half);
        Keys keys;
        keys.directory = c.answer + "<Enter><Enter>";
        start(run, with_keys(keys.all()));
        EXPECT_EQ(run.result.status, 1);
        EXPECT_TRUE(run.last().shows(" problem creating output file ")) << run.last_text();
        // Tested first, so that a deleted half is reported as missing and not as one with other
        // contents.
        ASSERT_TRUE(fs::exists(half));
        EXPECT_EQ(test_support::read_file(half), bytes);
    }
}
