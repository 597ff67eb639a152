// DOS handles: numbering, the null device, duplicates, bad handles and
// counts, seeking, and planned failures.
#include <gtest/gtest.h>

#include <vector>

#include "dos_test_support.h"
#include "pc/dos/dos_errors.h"
#include "pc/dos/dos_handles.h"
#include "pc/dos/dos_int21.h"
#include "pc/dos/dos_stream.h"
#include "pc/dos/dos_time.h"

namespace {

// Puts a ten-byte file on C: whose digits equal their own offsets, so the text a read returns
// shows where it began.
class DosHandles : public DosDrives {
  protected:
    // This override replaces the base SetUp, so it must call it first: make_file needs the drive
    // folders to be there.
    void SetUp() override {
        DosDrives::SetUp();
        make_file("c/data.bin", "0123456789");
    }
};

TEST_F(DosHandles, LowestFreeFirstAndTwentyAtMost) {
    std::vector<int> opened;
    // Handles 0 to 4 are taken, so fifteen opens get 5 to 19 and fill the table of twenty.
    for (int i = 0; i < 15; ++i) opened.push_back(pc::dos_open("data.bin", 0));
    EXPECT_EQ(opened.front(), 5) << "3 and 4 are taken by the null device";
    EXPECT_EQ(opened.back(), 19);
    // Failures come back as the negated DOS error code: -4 is error 4, too many open files. A
    // duplicate needs a free handle just as an open does.
    EXPECT_EQ(pc::dos_open("data.bin", 0), -4);
    EXPECT_EQ(pc::dos_dup(5), -4);
    ASSERT_EQ(pc::dos_close(7), 0);
    EXPECT_EQ(pc::dos_open("data.bin", 0), 7);
    // The null device's own handles can be closed too, and 3 is then the lowest free number.
    ASSERT_EQ(pc::dos_close(3), 0);
    EXPECT_EQ(pc::dos_dup(5), 3);
}

TEST_F(DosHandles, NullDeviceOnThreeAndFour) {
    char buf[4];
    // The null device reports the whole count as written and answers a read with 0, the end of the
    // file.
    EXPECT_EQ(pc::dos_write(3, "abc", 3), 3);
    EXPECT_EQ(pc::dos_read(4, buf, sizeof buf), 0);
    int nul = pc::dos_open("\\DEV\\NUL", 1);
    ASSERT_EQ(nul, 5);
    EXPECT_EQ(pc::dos_write(nul, "abc", 3), 3);
    EXPECT_TRUE(pc::dos_handle_is_device(nul));
}

TEST_F(DosHandles, DuplicatesSharePositionAndForceDuplicateRedirects) {
    int h = pc::dos_open("data.bin", 2);
    int d = pc::dos_dup(h);
    char buf[4] = {};
    ASSERT_EQ(pc::dos_read(h, buf, 3), 3);
    // The first read left the shared position at 3, so the duplicate goes on with "345"; a
    // position of its own would give "012".
    ASSERT_EQ(pc::dos_read(d, buf, 3), 3);
    EXPECT_EQ(std::string(buf, 3), "345");
    ASSERT_EQ(pc::dos_close(h), 0);
    EXPECT_EQ(pc::dos_read(d, buf, 2), 2) << "the duplicate outlives the original";

    int out = pc::dos_create("out.txt", 0);
    // Handle 1 has to be duplicated before it is redirected, or nothing would be left to restore
    // it from.
    int saved = pc::dos_dup(1);
    ASSERT_EQ(pc::dos_force_dup(out, 1), 0);
    EXPECT_EQ(pc::dos_write(1, "via 1", 5), 5);
    // Putting the saved handle back on 1 also releases the file there, so closing out below drops
    // the last handle to it before its contents are checked.
    ASSERT_EQ(pc::dos_force_dup(saved, 1), 0);
    pc::dos_close(saved);
    pc::dos_close(out);
    EXPECT_EQ(contents("c/out.txt"), "via 1");
    // A handle forced onto itself succeeds, while 20 is one past the last valid number.
    EXPECT_EQ(pc::dos_force_dup(d, d), 0);
    EXPECT_EQ(pc::dos_force_dup(d, 20), -6);
}

TEST_F(DosHandles, BadHandlesAnswerSix) {
    int closed = pc::dos_open("data.bin", 0);
    pc::dos_close(closed);
    char buf[4];
    uint16_t date, time;
    // The numbers lie below the table, just past it, far past it, at -1 as a 16-bit register holds
    // it, and on a handle that was valid until closed.
    for (int h : {-1, 20, 99, 65535, closed}) {
        EXPECT_EQ(pc::dos_read(h, buf, 4), -6) << h;
        EXPECT_EQ(pc::dos_write(h, buf, 4), -6) << h;
        EXPECT_EQ(pc::dos_seek(h, 0, 0), -6) << h;
        EXPECT_EQ(pc::dos_close(h), -6) << h;
        EXPECT_EQ(pc::dos_dup(h), -6) << h;
        // The target, 1, is a good handle, so the error can only come from the source.
        EXPECT_EQ(pc::dos_force_dup(h, 1), -6) << h;
        EXPECT_EQ(pc::dos_get_file_time(h, &date, &time), -6) << h;
        EXPECT_EQ(pc::dos_file_size(h), -6) << h;
    }
}

TEST_F(DosHandles, AccessAndCounts) {
    // Access 0 is read only and 1 is write only. Opening for writing does not cut the file short:
    // all ten bytes are still read below.
    int r = pc::dos_open("data.bin", 0), w = pc::dos_open("data.bin", 1);
    char buf[16];
    EXPECT_EQ(pc::dos_write(r, "x", 1), -5);
    EXPECT_EQ(pc::dos_read(w, buf, 1), -5);
    // A count far beyond the file reads what there is, in one call.
    std::vector<char> big(1 << 20);
    // The count is 1,048,576, more than a 16-bit count register could hold.
    EXPECT_EQ(pc::dos_read(r, big.data(), big.size()), 10);
    EXPECT_EQ(pc::dos_read(r, buf, 4), 0);
    EXPECT_EQ(pc::dos_file_size(r), 10);
    // Stream counts whose product overflows move nothing.
    pc::DosStream* s = pc::dos_fopen("data.bin", "rb");
    // The byte count, size times 2, does not fit in size_t. Had either call moved the position,
    // the getc below would not return the first digit.
    EXPECT_EQ(pc::dos_fread(buf, static_cast<size_t>(-1), 2, s), 0u);
    EXPECT_EQ(pc::dos_fwrite(buf, static_cast<size_t>(-1), 2, s), 0u);
    EXPECT_EQ(pc::dos_getc(s), '0');
    pc::dos_fclose(s);
}

// The origin is 0 for the start, 1 for the current position and 2 for the end; the result is the
// new position or a negated error code.
struct SeekCase {
    const char* label;
    long long offset;
    int origin;
    long long result;
};

TEST_F(DosHandles, Seek) {
    int h = pc::dos_open("data.bin", 0);
    // The cases share one handle, so their order matters: "from here" adds 2 to the 4 left by the
    // first case. "beyond 4 GB" counts from the current position, and any position above 0 takes
    // the sum past 32 bits.
    const SeekCase cases[] = {
        {"from the start", 4, 0, 4},      {"from here", 2, 1, 6},
        {"from the end", -3, 2, 7},       {"past the end", 100, 2, 110},
        {"before the start", -1, 0, -13}, {"before the start from the end", -11, 2, -13},
        {"bad origin", 0, 3, -1},         {"beyond 4 GB", 0xFFFFFFFFLL, 1, -13},
    };
    for (const SeekCase& c : cases)
        EXPECT_EQ(pc::dos_seek(h, c.offset, c.origin), c.result) << c.label;
    pc::Registers regs = {};
    // AH 42h is the seek and AL 2 its origin, the end, so the new position is 10 - 2 = 8, returned
    // with its high half in DX and its low half in AX.
    regs.ax = 0x4202;
    regs.bx = static_cast<uint16_t>(h);
    regs.cx = 0xFFFF; // CX:DX = -2
    regs.dx = 0xFFFE;
    pc::dos_int21(regs);
    EXPECT_FALSE(regs.carry);
    EXPECT_EQ(regs.ax, 8);
    EXPECT_EQ(regs.dx, 0);
}

struct FaultCase {
    const char* fault;
    int (*call)();
    int first, second; // results of the first two calls
};

TEST_F(DosHandles, PlannedFailures) {
    // A plan names a service in hex, optionally with its AL value, then which matching call fails,
    // the first if no number is given. So dos:3D02 spares an open with access 0, and dos:3D:2 lets
    // one open through. Opens are reduced to 0 or -1 because the handle number does not matter. A
    // write planned to fail answers 0 bytes, not a negative code.
    const FaultCase cases[] = {
        {"dos:3D", [] { return pc::dos_open("data.bin", 0) < 0 ? -1 : 0; }, -1, 0},
        {"dos:3D:2", [] { return pc::dos_open("data.bin", 0) < 0 ? -1 : 0; }, 0, -1},
        {"dos:3D02", [] { return pc::dos_open("data.bin", 2) < 0 ? -1 : 0; }, -1, 0},
        {"dos:3D02", [] { return pc::dos_open("data.bin", 0) < 0 ? -1 : 0; }, 0, 0},
        {"driver,dos:40:2", [] { return static_cast<int>(pc::dos_write(3, "ab", 2)); }, 2, 0},
        {"dos:42", [] { return static_cast<int>(pc::dos_seek(3, 0, 0)); }, -1, 0},
        {"dos:46", [] { return pc::dos_force_dup(3, 4); }, -6, 0},
        {"dos:5700:1,dos:5701",
         [] {
             uint16_t date, time;
             return pc::dos_get_file_time(3, &date, &time);
         },
         -6, 0},
    };
    for (const FaultCase& c : cases) {
        // The plan must be in the environment before restart(), which makes it take effect for the
        // two calls that follow.
        setenv("DOSPC_FAULT", c.fault, 1);
        restart();
        EXPECT_EQ(c.call(), c.first) << c.fault;
        EXPECT_EQ(c.call(), c.second) << c.fault;
    }
}

} // namespace
