// The DOS settings, free space, extended memory, PATH and allocation.
#include <gtest/gtest.h>

#include <string>

#include "dos_test_support.h"
#include "pc/dos/dos_environment.h"
#include "pc/dos/dos_int21.h"
#include "pc/dos/dos_memory.h"

namespace {

// Checks the DOS settings taken from environment variables and the services that report them: free
// space, start directory, PATH, extended memory and allocation. The free-space count is tested as
// a plain function; the other tests use the temporary drives, change a variable and call restart()
// so that set-up reads it before a service is asked. Services answer in the registers they were
// called with, so these are loaded again before a further call.
struct FreeCase {
    const char* label;
    long long bytes;
    uint16_t sectors, clusters;
};

TEST(DosFreeSpace, CountsInSixteenBits) {
    // 33553920 bytes are 65535 sectors of 512, the largest count 16 bits hold. One byte more moves
    // to clusters of two sectors, and 33553921 / 1024 rounds down to 32767. The ceiling is 65535 *
    // 64 * 512 = 2147450880, which is also reported for more space.
    const FreeCase cases[] = {
        {"nothing", 0, 1, 0},
        {"exact in single sectors", 102400, 1, 200},
        {"part of a sector rounds down", 1023, 1, 1},
        {"65535 sectors", 33553920, 1, 65535},
        {"one byte more takes two-sector clusters", 33553921, 2, 32767},
        {"largest", 2147450880, 64, 65535},
        {"beyond caps", 10000000000000, 64, 65535},
    };
    for (const FreeCase& c : cases) {
        pc::DiskFree f = pc::disk_free_counts(c.bytes, 0);
        EXPECT_EQ(f.bytes_per_sector, 512) << c.label;
        EXPECT_EQ(f.sectors_per_cluster, c.sectors) << c.label;
        EXPECT_EQ(f.free_clusters, c.clusters) << c.label;
        // The second argument is 0 in these calls, yet the total must not come out below the free
        // count.
        EXPECT_GE(f.total_clusters, f.free_clusters) << c.label;
        long long product = static_cast<long long>(f.free_clusters) * f.sectors_per_cluster * 512;
        EXPECT_LE(product, c.bytes) << c.label;
        EXPECT_LE(product, 2147483647LL) << c.label;
    }
}

using DosSettings = DosDrives;

TEST_F(DosSettings, FreeSpaceService) {
    setenv("DOSPC_FREE_C", "102400", 1);
    restart();
    pc::Registers regs = {};
    regs.ax = 0x3600;
    regs.dx = 0; // the current drive, C:
    pc::dos_int21(regs);
    // Sectors per cluster, free clusters and bytes per sector multiply back to the setting: 1 *
    // 200 * 512.
    EXPECT_EQ(static_cast<long>(regs.ax) * regs.bx * regs.cx, 102400);
    regs = {};
    regs.ax = 0x3600;
    // Drives count from A = 1 here, and a drive that is not mounted answers FFFFh in AX.
    regs.dx = 17; // Q:
    pc::dos_int21(regs);
    EXPECT_EQ(regs.ax, 0xFFFF);
    regs = {};
    regs.ax = 0x3600;
    regs.dx = 4; // D:, the host's free space
    pc::dos_int21(regs);
    EXPECT_NE(regs.ax, 0xFFFF);
    EXPECT_EQ(regs.cx, 512);
}

TEST_F(DosSettings, StartDirectoryAndPath) {
    make_dir("c/Work");
    make_dir("c/usr");
    make_dir("c/usr/bin");
    // Both letters and directory are given in another case than the host's, and must still find
    // Work.
    setenv("DOSPC_CWD", "c:\\WORK", 1);
    restart();
    std::string dir;
    pc::dos_current_directory(0, &dir);
    EXPECT_EQ(dir, "WORK");

    // Without this setting the start directory comes from the host's current directory, so the
    // test has to change that of its own process.
    unsetenv("DOSPC_CWD");
    // Copied into a string, since the pointer from getenv may not outlive the setenv below.
    std::string old_path = getenv("PATH") ? getenv("PATH") : "";
    char old_dir[4096] = "/";
    ASSERT_NE(getcwd(old_dir, sizeof old_dir), nullptr);
    setenv("PATH", (host("c/usr/bin") + ":/elsewhere:" + host("d") + ":relative").c_str(), 1);
    ASSERT_EQ(chdir(host("c/usr").c_str()), 0);
    restart();
    // Set-up has read both by now, so they are put back before the checks on the DOS side can end
    // the test early.
    setenv("PATH", old_path.c_str(), 1);
    ASSERT_EQ(chdir(old_dir), 0);
    ASSERT_NE(pc::dos_getenv("PATH"), nullptr);
    EXPECT_STREQ(pc::dos_getenv("PATH"), "C:\\usr\\bin;D:\\")
        << "directories off the mounts are dropped";
    // Drives count from A = 0 here, unlike in the DX register of the free-space service.
    EXPECT_EQ(pc::dos_current_drive(), 2);
    pc::dos_current_directory(0, &dir);
    EXPECT_EQ(dir, "USR") << "the host's directory, on the drive holding it";
    EXPECT_EQ(pc::dos_getenv("HOME"), nullptr) << "PATH is the only variable";

    // An empty setting means no PATH at all, not a return to the host's. A filled one is passed on
    // as written, even though no KELV directory was made.
    setenv("DOSPC_PATH", "", 1);
    restart();
    EXPECT_EQ(pc::dos_getenv("PATH"), nullptr);
    setenv("DOSPC_PATH", "A:\\;C:\\KELV", 1);
    restart();
    EXPECT_STREQ(pc::dos_getenv("PATH"), "A:\\;C:\\KELV");
}

TEST_F(DosSettings, ExtendedMemoryAndAllocation) {
    pc::Registers regs = {};
    regs.ax = 0x8800;
    pc::bios_int15(regs);
    EXPECT_FALSE(regs.carry);
    EXPECT_EQ(regs.ax, 15360);
    setenv("DOSPC_EXTMEM_KB", "3072", 1);
    // Makes the second allocation after the restart fail; the ones before and after it must still
    // succeed.
    setenv("DOSPC_FAULT", "alloc:2", 1);
    restart();
    regs.ax = 0x8800;
    pc::bios_int15(regs);
    EXPECT_EQ(regs.ax, 3072);
    // Function 87h, the block move, is refused with carry set, although function 88h reports
    // memory.
    regs.ax = 0x8700;
    pc::bios_int15(regs);
    EXPECT_TRUE(regs.carry);
    void* first = pc::dos_alloc(16);
    void* second = pc::dos_alloc(16);
    // A request for zero bytes still gives a pointer, so null means failure only.
    void* third = pc::dos_alloc(0);
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(second, nullptr) << "the second request fails";
    EXPECT_NE(third, nullptr);
    EXPECT_EQ(pc::dos_alloc(static_cast<size_t>(-1)), nullptr);
    pc::dos_free(first);
    pc::dos_free(third);
}

struct BadSetting {
    const char* name;
    const char* value;
};

TEST_F(DosSettings, BadValuesEndWithStatusTwo) {
    // A setting can fail by its name as well as its value. 65536 is one more than 16 bits hold, a
    // lone backslash names no drive, and in the diskette list one missing directory is enough.
    const BadSetting cases[] = {
        {"DOSPC_DRIVE_C", "/no/such/directory"},
        {"DOSPC_DRIVE_A", "/tmp;/no/such/directory"},
        {"DOSPC_DRIVE_1", "/tmp"},
        {"DOSPC_DRIVE_CD", "/tmp"},
        {"DOSPC_FREE_C", "12k"},
        {"DOSPC_FREE_c", "12"},
        {"DOSPC_EXTMEM_KB", "65536"},
        {"DOSPC_EXTMEM_KB", "-1"},
        {"DOSPC_CWD", "Q:\\"},
        {"DOSPC_CWD", "C:\\no\\such"},
        {"DOSPC_CWD", "\\"},
        {"DOSPC_FAULT", "dos:99"},
        {"DOSPC_FAULT", "dos:40:0"},
        {"DOSPC_FAULT", "dos:4000"},
        {"DOSPC_FAULT", "alloc:x"},
    };
    for (const BadSetting& c : cases) {
        // The block runs in a child process, so neither the variable nor the exit reaches the next
        // case. The child's error output must contain the name of the setting.
        EXPECT_EXIT(
            {
                setenv(c.name, c.value, 1);
                pc::dos_setup();
            },
            ::testing::ExitedWithCode(2), c.name)
            << c.name << "=" << c.value;
    }
}

} // namespace
