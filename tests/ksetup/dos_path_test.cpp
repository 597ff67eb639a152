// Path texts: the whole name of the file a path gives, against DOS's
// current drive and directories on real drives.
#include <gtest/gtest.h>

#include "ksetup/dos_path.h"
#include "pc/dos/dos_drives.h"
#include "pc/dos/dos_files.h"
#include "tests/pc/dos/dos_test_support.h"

using DosFullName = DosDrives;

// The cases work because C: and D: each keep a current directory of their own: C:\WORK comes from
// the start-up setting and D:\SUB from a later directory change.
TEST_F(DosFullName, SameFileGivesTheSameText) {
    make_dir("c/work");
    make_dir("d/sub");
    struct Case {
        const char* name;
        const char* path;
        const char* full;
    } cases[] = {
        {"absolute, any case", "c:\\Work\\kelvzip0", "C:\\WORK\\KELVZIP0"},
        {"relative to the current directory", "kelvzip0", "C:\\WORK\\KELVZIP0"},
        {"from the root of the current drive", "\\kelvzip0", "C:\\KELVZIP0"},
        {"relative to another drive's directory", "d:kelvzip0", "D:\\SUB\\KELVZIP0"},
        {"the drive alone is its current directory", "d:", "D:\\SUB"},
        {"a root", "d:\\", "D:\\"},
        {"dots, doubled and forward slashes", "C:\\work\\.\\..//work\\\\x", "C:\\WORK\\X"},
        {"never above the root", "c:\\..\\..\\x", "C:\\X"},
    };
    // Set ahead of restart() so that the restarted drives begin in C:\WORK.
    setenv("DOSPC_CWD", "C:\\WORK", 1);
    restart();
    // Changes D:'s directory but not the current drive, so "d:kelvzip0" gives D:\SUB\KELVZIP0
    // while "kelvzip0" still gives C:\WORK\KELVZIP0.
    ASSERT_EQ(pc::dos_change_directory("D:\\SUB"), 0);
    for (const auto& c : cases) EXPECT_EQ(dos_full_name(c.path), c.full) << c.name;
}
