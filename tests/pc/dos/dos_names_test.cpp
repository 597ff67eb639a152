// DOS names on real drives: lookup, case, links, devices, and the error codes
// of the services that take names.
#include <gtest/gtest.h>

#include "dos_test_support.h"
#include "pc/dos/dos_errors.h"
#include "pc/dos/dos_files.h"
#include "pc/dos/dos_handles.h"
#include "pc/dos/dos_names.h"

namespace {

// Builds a tree with the awkward cases of name lookup: host names in mixed case, a long name, a
// read-only file, two diskettes for A:, and symbolic links. The host file system must tell upper
// from lower case, since two of the files differ only in that.
class DosNames : public DosDrives {
  protected:
    void SetUp() override {
        DosDrives::SetUp();
        make_dir("c/Work");
        make_dir("c/Work/sub");
        make_file("c/Work/file.txt", "x");
        make_file("c/Work/a_rather_long_host_file_name.text", "");
        make_file("c/kelvexe", "");
        // Both names match DUP. "D" is byte 0x44 and "d" is 0x64, so the lookup settles on Dup.
        make_file("c/dUP", "");
        make_file("c/Dup", "");
        make_file("c/ro.txt", "r", 0444);
        make_file("a1/disk1.txt", "one");
        make_file("a2/disk2.txt", "two");
        // A relative link target counts from the link's own folder, c: this one stays on the
        // drive, and the next climbs out of it into the folder of D:.
        ASSERT_EQ(symlink("Work", host("c/link_in").c_str()), 0);
        ASSERT_EQ(symlink("../d", host("c/link_out").c_str()), 0);
        ASSERT_EQ(symlink("nowhere", host("c/dangling").c_str()), 0);
    }
};

// A code of 0 means the name was parsed; otherwise it is a positive DOS error, 2 or 3 here, and
// the remaining fields are not compared.
struct NameCase {
    const char* label;
    const char* name;
    int code;
    pc::NameKind kind;
    bool exists;
    const char* host; // below the test root; null when not checked
};

TEST_F(DosNames, LookUp) {
    // A missing last part is no error: the code is 0, exists is false and host tells where the
    // file would be created. A missing directory on the way gives 3. New names wholly in upper
    // case become lower case, as DISPLAY.BAT becomes display.bat, but mixed case such as Kelv.Bat
    // is kept. Device names win over directories and extensions, so nul.txt is the null device and
    // CON is found even below a directory that does not exist.
    const NameCase cases[] = {
        {"exact", "C:\\Work\\file.txt", 0, pc::NAME_FILE, true, "c/Work/file.txt"},
        {"any case, doubled separators", "c:/WORK//FILE.TXT", 0, pc::NAME_FILE, true,
         "c/Work/file.txt"},
        {"relative to the current directory", "Work\\file.txt", 0, pc::NAME_FILE, true,
         "c/Work/file.txt"},
        {"trailing dot for no extension", "KELVEXE.", 0, pc::NAME_FILE, true, "c/kelvexe"},
        {"dot and dot-dot", "\\Work\\.\\sub\\..\\file.txt", 0, pc::NAME_FILE, true,
         "c/Work/file.txt"},
        {"long host name", "\\work\\A_Rather_Long_Host_File_Name.text", 0, pc::NAME_FILE, true,
         "c/Work/a_rather_long_host_file_name.text"},
        {"several matches: first in byte order", "\\DUP", 0, pc::NAME_FILE, true, "c/Dup"},
        {"missing final part", "\\Work\\new.txt", 0, pc::NAME_FILE, false, "c/Work/new.txt"},
        {"new name in upper case", "\\Work\\DISPLAY.BAT", 0, pc::NAME_FILE, false,
         "c/Work/display.bat"},
        {"new name in mixed case", "\\Work\\Kelv.Bat", 0, pc::NAME_FILE, false, "c/Work/Kelv.Bat"},
        {"other drive, its own directory", "D:x", 0, pc::NAME_FILE, false, "d/x"},
        {"inserted diskette", "a:DISK1.TXT", 0, pc::NAME_FILE, true, "a1/disk1.txt"},
        {"link inside the mount", "\\link_in\\file.txt", 0, pc::NAME_FILE, true,
         "c/link_in/file.txt"},
        {"dot-dot at a root", "\\..\\x", 3, pc::NAME_FILE, false, nullptr},
        {"missing directory", "\\nodir\\x", 3, pc::NAME_FILE, false, nullptr},
        {"file used as directory", "\\Work\\file.txt\\x", 3, pc::NAME_FILE, false, nullptr},
        {"unmounted drive", "Q:\\x", 3, pc::NAME_FILE, false, nullptr},
        {"link out of the mount", "\\link_out\\x", 3, pc::NAME_FILE, false, nullptr},
        {"wildcard", "\\Work\\*.txt", 2, pc::NAME_FILE, false, nullptr},
        {"control byte in a directory", "\\Wo\x01rk\\x", 3, pc::NAME_FILE, false, nullptr},
        {"only dots", "\\...", 3, pc::NAME_FILE, false, nullptr},
        {"empty", "", 3, pc::NAME_FILE, false, nullptr},
        {"NUL in any directory", "\\DEV\\NUL", 0, pc::NAME_NUL, true, nullptr},
        {"NUL with an extension", "nul.txt", 0, pc::NAME_NUL, true, nullptr},
        {"CON below a missing directory", "C:\\nodir\\con", 0, pc::NAME_CON, true, nullptr},
        {"a longer base is no device", "\\CONFIG.SYS", 0, pc::NAME_FILE, false, nullptr},
    };
    for (const NameCase& c : cases) {
        pc::DosName n;
        EXPECT_EQ(pc::dos_parse_name(c.name, &n), c.code) << c.label;
        // A refused name has no result to compare.
        if (c.code) continue;
        EXPECT_EQ(n.kind, c.kind) << c.label;
        EXPECT_EQ(n.exists, c.exists) << c.label;
        if (c.host) {
            EXPECT_EQ(n.host, host(c.host)) << c.label;
        }
    }
}

// A link in the last part still parses with code 0 and is only marked blocked; the services then
// refuse it, open as if the file were missing and create as access denied. A link out of the mount
// in the middle of a name already fails in the parse with 3, as LookUp shows.
TEST_F(DosNames, LinksLeavingTheMountAreNotFollowed) {
    pc::DosName n;
    for (const char* name : {"\\link_out", "\\dangling"}) {
        ASSERT_EQ(pc::dos_parse_name(name, &n), 0) << name;
        EXPECT_TRUE(n.blocked) << name;
        EXPECT_EQ(pc::dos_open(name, 0), -2) << name;
        EXPECT_EQ(pc::dos_create(name, 0), -5) << name;
    }
    EXPECT_FALSE(exists("nowhere"));
}

struct ServiceCase {
    const char* label;
    int (*call)();
    int result;
};

TEST_F(DosNames, ServiceErrors) {
    // The cases run in order on one tree, so a refused call must leave it as it was for those
    // after it. The less common codes are -12 for a bad access code, -17 for a rename across
    // drives and -80 for a file that already exists.
    const ServiceCase cases[] = {
        {"open missing", [] { return pc::dos_open("\\Work\\none", 0); }, -2},
        {"open a directory", [] { return pc::dos_open("\\Work", 0); }, -5},
        {"open read-only for writing", [] { return pc::dos_open("ro.txt", 2); }, -5},
        {"open on an unmounted drive", [] { return pc::dos_open("Q:x", 0); }, -3},
        {"open with a bad access code", [] { return pc::dos_open("ro.txt", 3); }, -12},
        {"create over read-only", [] { return pc::dos_create("RO.TXT", 0); }, -5},
        {"create over a directory", [] { return pc::dos_create("\\work", 0); }, -5},
        {"create in a missing directory", [] { return pc::dos_create("\\no\\x", 0); }, -3},
        {"create new over a file", [] { return pc::dos_create_new("kelvexe", 0); }, -80},
        {"mkdir existing", [] { return pc::dos_make_directory("\\WORK"); }, -5},
        {"mkdir missing parent", [] { return pc::dos_make_directory("\\no\\kelv"); }, -3},
        {"mkdir over a device", [] { return pc::dos_make_directory("\\nul"); }, -5},
        {"chdir missing", [] { return pc::dos_change_directory("\\nodir"); }, -3},
        {"chdir to a file", [] { return pc::dos_change_directory("\\kelvexe"); }, -3},
        {"chdir to an unmounted drive", [] { return pc::dos_change_directory("Q:\\"); }, -3},
        {"delete missing", [] { return pc::dos_delete("\\none"); }, -2},
        {"delete a directory", [] { return pc::dos_delete("\\Work"); }, -5},
        {"delete read-only", [] { return pc::dos_delete("ro.txt"); }, -5},
        {"rename missing", [] { return pc::dos_rename_file("\\none", "\\x"); }, -2},
        {"rename to another drive", [] { return pc::dos_rename_file("kelvexe", "D:\\k"); }, -17},
        {"rename onto a file", [] { return pc::dos_rename_file("kelvexe", "ro.txt"); }, -5},
        {"rename into a missing directory",
         [] { return pc::dos_rename_file("kelvexe", "\\no\\k"); }, -3},
    };
    for (const ServiceCase& c : cases) {
        EXPECT_EQ(c.call(), c.result) << c.label;
        if (c.result < 0) {
            // The last error keeps the positive form of the code that the call returned negated.
            EXPECT_EQ(pc::dos_last_error(), -c.result) << c.label;
        }
    }
    // A create that emptied the file before noticing it was read-only would return the right code
    // and still fail here.
    EXPECT_EQ(contents("c/ro.txt"), "r");
}

TEST_F(DosNames, NewNamesAndRenames) {
    ASSERT_EQ(pc::dos_make_directory("C:\\KELV"), 0);
    EXPECT_TRUE(exists("c/kelv"));
    int h = pc::dos_create("\\KELV\\DISPLAY.BAT", 0);
    ASSERT_GE(h, 0);
    pc::dos_close(h);
    EXPECT_TRUE(exists("c/kelv/display.bat"));
    // The new name is in mixed case, so the host keeps it as given.
    ASSERT_EQ(pc::dos_rename_file("\\kelv\\display.bat", "\\kelv\\Shown.Bat"), 0);
    EXPECT_TRUE(exists("c/kelv/Shown.Bat"));
    // Only the case changes, so looking up the new name finds the very file being renamed. That
    // must not count as a rename onto an existing file, which ServiceErrors expects to fail with
    // -5. The new name is all upper case and is stored in lower case.
    ASSERT_EQ(pc::dos_rename_file("\\kelv\\shown.bat", "\\kelv\\SHOWN.BAT"), 0);
    EXPECT_TRUE(exists("c/kelv/shown.bat"));
    ASSERT_EQ(pc::dos_delete("\\KELV\\SHOWN.BAT"), 0);
    EXPECT_FALSE(exists("c/kelv/shown.bat"));
}

TEST_F(DosNames, CurrentDirectoriesAndDrives) {
    std::string dir;
    ASSERT_EQ(pc::dos_change_directory("work\\SUB"), 0);
    // Drive 0 means the current drive here, while 1 is A: and 3 is C:. The answer is in upper
    // case, with no drive letter or leading backslash, and is empty at a root.
    ASSERT_EQ(pc::dos_current_directory(0, &dir), 0);
    EXPECT_EQ(dir, "WORK\\SUB");
    ASSERT_EQ(pc::dos_change_directory(".."), 0);
    ASSERT_EQ(pc::dos_current_directory(3, &dir), 0); // C:
    EXPECT_EQ(dir, "WORK");
    ASSERT_EQ(pc::dos_change_directory("A:\\"), 0); // A:'s, not the current drive
    // The current drive is counted from 0, unlike the drive given to dos_current_directory, so 2
    // is C:.
    EXPECT_EQ(pc::dos_current_drive(), 2);
    ASSERT_EQ(pc::dos_current_directory(1, &dir), 0);
    EXPECT_EQ(dir, "");
    EXPECT_EQ(pc::dos_current_directory(17, &dir), -15); // Q:
    // Selecting returns the number of drives even when the drive asked for is not mounted, so only
    // the check of the current drive below shows that the selection was ignored.
    EXPECT_EQ(pc::dos_select_drive(16), 5);              // Q: is ignored
    EXPECT_EQ(pc::dos_current_drive(), 2);
    EXPECT_EQ(pc::dos_select_drive(3), 5);
    EXPECT_EQ(pc::dos_current_drive(), 3);
    // Mounting Z: raises the number of drives to 26, the place of Z in the alphabet. The variable
    // is set before restart() so that the new mount is seen.
    setenv("DOSPC_DRIVE_Z", host("d").c_str(), 1);
    restart();
    EXPECT_EQ(pc::dos_select_drive(2), 26);
}

TEST_F(DosNames, SwapInsertsTheNextDiskette) {
    // A: is moved off its root first, or the return to the root after the swap could not be told
    // from no change at all.
    ASSERT_EQ(pc::dos_make_directory("A:\\SUB"), 0);
    ASSERT_EQ(pc::dos_change_directory("A:SUB"), 0);
    ASSERT_EQ(pc::dos_change_directory("\\Work"), 0);
    // This handle is opened before the swap and read after it, to show that it stays tied to the
    // first diskette.
    int h = pc::dos_open("A:\\disk1.txt", 0);
    ASSERT_GE(h, 0);
    pc::dos_swap_diskettes();
    std::string dir;
    pc::dos_current_directory(1, &dir);
    EXPECT_EQ(dir, "") << "the swapped drive is back at its root";
    pc::dos_current_directory(3, &dir);
    EXPECT_EQ(dir, "WORK") << "a drive with one diskette is left alone";
    // The name is relative and A: is back at its root, so this looks in the second diskette's
    // root, which has no disk1.txt.
    EXPECT_EQ(pc::dos_open("A:disk1.txt", 0), -2);
    int h2 = pc::dos_open("A:disk2.txt", 0);
    EXPECT_GE(h2, 0);
    char buf[8] = {};
    EXPECT_EQ(pc::dos_read(h, buf, sizeof buf), 3) << "an open file stays with its diskette";
    EXPECT_STREQ(buf, "one");
    pc::dos_close(h);
    pc::dos_close(h2);
    // A: has two diskettes, so a second swap brings back the first.
    pc::dos_swap_diskettes();
    EXPECT_GE(pc::dos_open("A:disk1.txt", 0), 0) << "the swap wraps round";
}

// Names of any bytes never crash or hang; each service answers a handle, 0
// or one of the codes a name can earn.
TEST_F(DosNames, AnyNameBytes) {
    // The pieces mix drive letters, separators, dots, wildcards, a control byte, a byte above 127
    // and the letters of a device name. A hex escape takes in every hex digit after it, so a piece
    // added behind \xe9 must not begin with one.
    static constexpr char PIECES[] = "aB.\\/:*?\x01\xe9~ NUL";
    // The fixed seed makes every run try the same names, so a failure can be repeated.
    unsigned seed = 12345;
    // The low bits of such a generator repeat after a short cycle, so only the upper ones are
    // used. Unsigned overflow wraps and is well defined.
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int round = 0; round < 2000; ++round) {
        std::string name;
        // Names have 0 to 11 pieces, so the empty name comes up too. The - 1 leaves out the
        // array's terminating zero.
        for (unsigned n = next() % 12; n > 0; --n) name += PIECES[next() % (sizeof PIECES - 1)];
        // About one round in fifty tries a single part of 5000 bytes instead, far longer than a
        // host file name may be.
        if (next() % 50 == 0) name.assign(5000, 'a');
        const char* text = name.c_str();
        pc::DosName parsed;
        int code = pc::dos_parse_name(text, &parsed);
        // The parser gives its codes as positive numbers; the services below return them negated.
        EXPECT_TRUE(code == 0 || code == 2 || code == 3) << name;
        // A braced list is evaluated from left to right, so all six services run in this order
        // before any result is checked. The delete can therefore meet what the two calls before it
        // made, while a handle from the open or the create is still open.
        for (int result : {pc::dos_open(text, 0), pc::dos_create_new(text, 0),
                           pc::dos_make_directory(text), pc::dos_delete(text),
                           pc::dos_rename_file(text, "renamed"), pc::dos_change_directory(text)}) {
            // Only the open and the create can return a positive number, a handle. It is closed at
            // once, since 2000 rounds would soon use up the twenty handles.
            if (result > 0) {
                pc::dos_close(result);
                continue;
            }
            EXPECT_TRUE(result == 0 || result == -2 || result == -3 || result == -5 ||
                        result == -80)
                << name << " gave " << result;
        }
        pc::dos_delete("renamed");
        // A name may have been a valid directory, so C: goes back to its root and relative names
        // in the next round start from there.
        pc::dos_change_directory("C:\\");
    }
}

TEST(DosErrors, EveryCodeHasADescription) {
    // A code without a text of its own would get the fallback and fail here.
    for (int code : {1, 2, 3, 4, 5, 6, 8, 11, 12, 13, 15, 17, 80})
        EXPECT_STRNE(pc::dos_error_text(code), "unknown error") << code;
    // Pins the fallback's wording: if it changed, the loop above would compare with a text no
    // longer in use and pass for codes that have no description.
    EXPECT_STREQ(pc::dos_error_text(99), "unknown error");
}

} // namespace
