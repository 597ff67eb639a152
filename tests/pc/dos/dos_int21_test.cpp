// The service entry: registers in and out as a program's interrupt call
// fills and reads them.
#include <gtest/gtest.h>

#include <cstring>

#include "dos_test_support.h"
#include "pc/dos/dos_exec.h"
#include "pc/dos/dos_int21.h"

namespace {

using DosServiceEntry = DosDrives;

// Runs one service on registers that start at zero and returns them as the service left them.
// Buffers travel in memory as host pointers, named after the register pair that would address
// them, because 16-bit registers cannot hold them.
pc::Registers call(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0,
                   const pc::DosMemory& memory = {}) {
    pc::Registers r = {};
    r.ax = ax;
    r.bx = bx;
    r.cx = cx;
    r.dx = dx;
    pc::dos_int21(r, memory);
    return r;
}

TEST_F(DosServiceEntry, FilesThroughRegisters) {
    char name[] = "C:\\NOTE.TXT";
    pc::Registers r = call(0x3C00, 0, 0, 0, {.ds_dx = name});
    ASSERT_FALSE(r.carry);
    uint16_t h = r.ax;
    EXPECT_EQ(h, 5);
    char text[] = "hello";
    r = call(0x4000, h, 5, 0, {.ds_dx = text});
    EXPECT_FALSE(r.carry);
    EXPECT_EQ(r.ax, 5);
    // CX:DX is the offset and AL 0 counts from the start, so the read below begins at the "e" and
    // gets 4 of the 8 bytes asked for. The zeroed buffer ends the string.
    r = call(0x4200, h, 0, 1);
    EXPECT_EQ(r.ax, 1);
    char back[8] = {};
    r = call(0x3F00, h, 8, 0, {.ds_dx = back});
    EXPECT_EQ(r.ax, 4);
    EXPECT_STREQ(back, "ello");
    EXPECT_FALSE(call(0x3E00, h).carry);
    r = call(0x3E00, h);
    EXPECT_TRUE(r.carry);
    EXPECT_EQ(r.ax, 6);
    // A new name given all in upper case is stored in lower case on the host.
    EXPECT_EQ(contents("c/note.txt"), "hello");
    r = call(0x3D00, 0, 0, 0, {.ds_dx = nullptr});
    EXPECT_TRUE(r.carry) << "no name at DS:DX";
}

TEST_F(DosServiceEntry, DirectoriesDrivesAndUnknownFunctions) {
    char dir[] = "\\Kelv", bad[] = "\\none";
    EXPECT_FALSE(call(0x3900, 0, 0, 0, {.ds_dx = dir}).carry);
    EXPECT_FALSE(call(0x3B00, 0, 0, 0, {.ds_dx = dir}).carry);
    pc::Registers r = call(0x3B00, 0, 0, 0, {.ds_dx = bad});
    EXPECT_TRUE(r.carry);
    EXPECT_EQ(r.ax, 3);
    char cwd[64];
    // The filler shows that the service writes the terminating zero itself.
    std::memset(cwd, 'x', sizeof cwd);
    r = call(0x4700, 0, 0, 0, {.ds_si = cwd});
    EXPECT_FALSE(r.carry);
    EXPECT_STREQ(cwd, "KELV");
    // This service counts drives from 1, so 17 is Q:, which is not mounted. Services 19h and 0Eh
    // below count from 0, where 2 is C: and 3 is D:.
    r = call(0x4700, 0, 0, 17, {.ds_si = cwd});
    EXPECT_TRUE(r.carry);
    EXPECT_EQ(r.ax, 15);
    EXPECT_EQ(call(0x1900).ax & 0xFF, 2);
    // Selecting a drive answers with the number of drives, not with the drive selected.
    EXPECT_EQ(call(0x0E00, 0, 0, 3).ax & 0xFF, 5);
    EXPECT_EQ(call(0x1900).ax & 0xFF, 3);
    r = call(0x9900);
    EXPECT_TRUE(r.carry);
    EXPECT_EQ(r.ax, 1);
    r = call(0x5702, 5);
    EXPECT_TRUE(r.carry);
}

TEST_F(DosServiceEntry, ExecAndReturnCode) {
    make_file("c/seven", "#!/bin/sh\nexit 7\n", 0755);
    char program[] = "SEVEN";
    // The first byte counts the three characters of " ab"; the closing carriage return is not
    // counted.
    const uint8_t tail[] = {3, ' ', 'a', 'b', '\r'};
    pc::DosExecBlock block = {0, tail, "seven"};
    pc::Registers r = call(0x4B00, 0, 0, 0, {.ds_dx = program, .es_bx = &block});
    EXPECT_FALSE(r.carry);
    EXPECT_EQ(call(0x4D00).ax, 7);
    EXPECT_EQ(call(0x4D00).ax, 0) << "the code is read once";
    char missing[] = "none";
    r = call(0x4B00, 0, 0, 0, {.ds_dx = missing, .es_bx = &block});
    EXPECT_TRUE(r.carry);
    EXPECT_EQ(r.ax, 2);
}

} // namespace
