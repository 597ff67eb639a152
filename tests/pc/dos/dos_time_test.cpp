// File date and time against the host modification time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

#include "dos_test_support.h"
#include "pc/dos/dos_handles.h"
#include "pc/dos/dos_int21.h"
#include "pc/dos/dos_stream.h"
#include "pc/dos/dos_time.h"

namespace {

// Checks the conversion between host times and packed DOS date and time stamps, and that a stamp
// set on an open file outlasts later writes and the close. The fixture switches local time to UTC,
// so the host seconds in the tables match the calendar fields, and puts the old zone back
// afterwards. Stamps are set and read through handles or interrupt registers, then compared with
// the host's modification time.
constexpr uint16_t stamp_date(int y, int m, int d) {
    // The year since 1980 takes the top 7 bits, the month 4 and the day 5. February 3, 2001 gives
    // 21 << 9 | 2 << 5 | 3 = 10819.
    return ((y - 1980) << 9) | (m << 5) | d;
}
constexpr uint16_t stamp_time(int h, int m, int s) {
    // Seconds are kept in steps of two, so 59 is stored as 29 and reads back as 58.
    return (h << 11) | (m << 5) | (s / 2);
}

// Local time is UTC in these tests.
class DosTime : public DosDrives {
  protected:
    std::string old_tz;
    bool had_tz = false;
    void SetUp() override {
        DosDrives::SetUp();
        // The flag tells an unset TZ from an empty one, as the two must be put back differently.
        if (const char* tz = getenv("TZ")) old_tz = tz, had_tz = true;
        setenv("TZ", "UTC0", 1);
        tzset();
        make_file("c/file.bin", "0123456789");
    }
    void TearDown() override {
        if (had_tz)
            setenv("TZ", old_tz.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        DosDrives::TearDown();
    }
    struct timespec mtime() const {
        struct stat info;
        stat(host("c/file.bin").c_str(), &info);
        return info.st_mtim;
    }
};

struct StampCase {
    const char* label;
    time_t host;
    uint16_t date, time;
};

TEST_F(DosTime, HostTimesAsDosStamps) {
    // Seven bits of year reach 1980 + 127 = 2107, so host times outside 1980 to 2107 are held at
    // the nearest end.
    const StampCase cases[] = {
        {"first moment", 315532800, stamp_date(1980, 1, 1), 0},
        {"before 1980 clamps", 296870400, stamp_date(1980, 1, 1), 0},
        {"odd second rounds down", 946684799, stamp_date(1999, 12, 31), stamp_time(23, 59, 58)},
        {"leap day", 1709210096, stamp_date(2024, 2, 29), stamp_time(12, 34, 56)},
        {"last moment", 4354819199, stamp_date(2107, 12, 31), stamp_time(23, 59, 58)},
        {"after 2107 clamps", 7258118400, stamp_date(2107, 12, 31), stamp_time(23, 59, 58)},
    };
    for (const StampCase& c : cases) {
        uint16_t date, time;
        pc::dos_stamp_of_time(c.host, &date, &time);
        EXPECT_EQ(date, c.date) << c.label;
        EXPECT_EQ(time, c.time) << c.label;
    }
    time_t back;
    // The way back is exact here because 56 is an even second.
    ASSERT_EQ(pc::dos_time_of_stamp(stamp_date(2024, 2, 29), stamp_time(12, 34, 56), &back), 0);
    EXPECT_EQ(back, 1709210096);
}

TEST_F(DosTime, ImpossibleStampsAreBadData) {
    // The bit fields have room for all of these values: 4 bits allow month 13, 5 bits hour 24, and
    // a seconds field of 30 means 60. The conversion therefore has to check the calendar itself.
    const struct {
        const char* label;
        uint16_t date, time;
    } cases[] = {
        {"month 0", stamp_date(2000, 0, 1), 0},
        {"month 13", stamp_date(2000, 13, 1), 0},
        {"day 0", stamp_date(2000, 1, 0), 0},
        {"February 29 of 2021", stamp_date(2021, 2, 29), 0},
        {"April 31", stamp_date(2000, 4, 31), 0},
        {"hour 24", stamp_date(2000, 1, 1), 24 << 11},
        {"minute 60", stamp_date(2000, 1, 1), 60 << 5},
        {"second 60", stamp_date(2000, 1, 1), 30},
    };
    int h = pc::dos_open("file.bin", 2);
    for (const auto& c : cases) {
        time_t t;
        // The conversion returns the error as a positive number, while the handle call returns it
        // negated.
        EXPECT_EQ(pc::dos_time_of_stamp(c.date, c.time, &t), 13) << c.label;
        EXPECT_EQ(pc::dos_set_file_time(h, c.date, c.time), -13) << c.label;
        EXPECT_EQ(pc::dos_set_file_time(3, c.date, c.time), -13) << c.label << " on a device";
    }
}

TEST_F(DosTime, SetTimeSurvivesBufferedWrites) {
    pc::DosStream* s = pc::dos_fopen("file.bin", "rb+");
    ASSERT_NE(s, nullptr);
    pc::dos_fwrite("AB", 1, 2, s); // still in the buffer
    pc::Registers regs = {};
    // Function 57h sets the stamp with AL = 1 and reads it with AL = 0, using BX for the handle,
    // CX for the time and DX for the date.
    regs.ax = 0x5701;
    regs.bx = static_cast<uint16_t>(pc::dos_fileno(s));
    regs.dx = stamp_date(2001, 2, 3);
    regs.cx = stamp_time(4, 5, 6);
    pc::dos_int21(regs);
    ASSERT_FALSE(regs.carry);
    EXPECT_EQ(contents("c/file.bin"), "AB23456789") << "setting flushes the stream";
    pc::dos_fwrite("CD", 1, 2, s); // written out at close, after the time was set
    regs = {};
    regs.ax = 0x5700;
    regs.bx = static_cast<uint16_t>(pc::dos_fileno(s));
    pc::dos_int21(regs);
    EXPECT_EQ(regs.dx, stamp_date(2001, 2, 3));
    EXPECT_EQ(regs.cx, stamp_time(4, 5, 6));
    ASSERT_EQ(pc::dos_fclose(s), 0);
    EXPECT_EQ(contents("c/file.bin"), "ABCD456789");
    // 981173106 is 04:05:06 on February 3, 2001 in UTC. Writing CD at close would otherwise have
    // left the current time.
    EXPECT_EQ(mtime().tv_sec, 981173106);
}

TEST_F(DosTime, SettingBackWhatWasReadRestoresTheHostTime) {
    // The access time is left alone. The modification time has an odd second and a fraction,
    // neither of which a DOS stamp can hold, so converting the stamp back could not give it.
    struct timespec original[2] = {{0, UTIME_OMIT}, {1600000001, 123456789}};
    ASSERT_EQ(utimensat(AT_FDCWD, host("c/file.bin").c_str(), original, 0), 0);
    int h = pc::dos_open("file.bin", 2);
    uint16_t date, time;
    ASSERT_EQ(pc::dos_get_file_time(h, &date, &time), 0);
    ASSERT_EQ(pc::dos_write(h, "xyz", 3), 3);
    // Gives back the very stamp read before the write. The full host time must return, and the
    // write that follows must not disturb it.
    ASSERT_EQ(pc::dos_set_file_time(h, date, time), 0);
    ASSERT_EQ(pc::dos_write(h, "more", 4), 4);
    ASSERT_EQ(pc::dos_close(h), 0);
    EXPECT_EQ(mtime().tv_sec, original[1].tv_sec);
    EXPECT_EQ(mtime().tv_nsec, original[1].tv_nsec);
}

} // namespace
