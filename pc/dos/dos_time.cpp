/*
 * Converts between host times and packed DOS date and time words, and reads or sets the stamp of
 * an open handle. Both handle calls share the stamp fields of the OpenFile record: a read stores
 * the words it reported with the exact host time behind them, and a later set compares its words
 * with those. A time once set is also kept there and takes precedence over the file's own in later
 * reads.
 */
#include "pc/dos/dos_time.h"

#include <sys/stat.h>

#include "pc/dos/dos_drive_table.h"
#include "pc/dos/dos_errors.h"
#include "pc/dos/dos_faults.h"
#include "pc/dos/dos_handle_table.h"
#include "pc/dos/dos_stream.h"

namespace pc {

static bool leap(int year) {
    // The century rule matters here: 2100 is within the DOS range and has no 29 February.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

static int days_in_month(int year, int month) {
    static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leap(year) ? 29 : DAYS[month - 1];
}

static void set_clock(struct tm* t, int year, int month, int day, int hour, int minute, int sec) {
    t->tm_year = year - 1900;
    t->tm_mon = month - 1;
    t->tm_mday = day;
    t->tm_hour = hour;
    t->tm_min = minute;
    t->tm_sec = sec;
}

// Packs the year since 1980, month and day into 7, 4 and 5 bits: 5 March 2024 becomes 44 * 512 + 3
// * 32 + 5 = 22629.
void dos_stamp_of_time(time_t t, uint16_t* date, uint16_t* time) {
    struct tm local = {};
    // A time that localtime_r cannot express gets the year 1900 or 2200, so that the clamps below
    // pick the nearer end.
    if (!localtime_r(&t, &local)) local.tm_year = t < 0 ? 0 : 300;
    int year = local.tm_year + 1900;
    if (year < 1980) set_clock(&local, 1980, 1, 1, 0, 0, 0);
    if (year > 2107) set_clock(&local, 2107, 12, 31, 23, 59, 58);
    *date = static_cast<uint16_t>(((local.tm_year - 80) << 9) | ((local.tm_mon + 1) << 5) |
                                  local.tm_mday);
    *time = static_cast<uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) |
                                  (local.tm_sec > 59 ? 29 : local.tm_sec / 2));
}

int dos_time_of_stamp(uint16_t date, uint16_t time, time_t* out) {
    int year = 1980 + (date >> 9), month = (date >> 5) & 15, day = date & 31;
    int hour = time >> 11, minute = (time >> 5) & 63, seconds = (time & 31) * 2;
    // The month is checked before days_in_month uses it as an index. A date word of 0 fails here,
    // as its month is 0.
    if (month < 1 || month > 12 || day < 1 || day > days_in_month(year, month) || hour > 23 ||
        minute > 59 || seconds > 58)
        return DOS_BAD_DATA;
    struct tm local = {};
    set_clock(&local, year, month, day, hour, minute, seconds);
    // Lets mktime work out whether daylight saving applies on that date.
    local.tm_isdst = -1;
    *out = mktime(&local);
    // The value -1 is a moment in 1969, before any DOS date, so it can only mean failure.
    return *out == static_cast<time_t>(-1) ? DOS_BAD_DATA : 0;
}

int dos_get_file_time(int handle, uint16_t* date, uint16_t* time) {
    dos_enter();
    *date = *time = 0;
    if (dos_fault(0x57, 0)) return dos_fail(DOS_BAD_HANDLE);
    OpenFile* f = handle_file(handle);
    if (!f) return dos_fail(DOS_BAD_HANDLE);
    struct stat info;
    struct timespec host = {std::time(nullptr), 0};
    // The set time comes first because later writes change the file's own time. Handles that are
    // not host files report the current time.
    if (f->stamp_set)
        host = f->set_time;
    else if (f->kind == FILE_HOST && fstat(f->fd, &info) == 0)
        host = info.st_mtim;
    dos_stamp_of_time(host.tv_sec, date, time);
    f->stamp_read = true;
    f->read_date = *date;
    f->read_time = *time;
    f->read_host = host;
    return 0;
}

int dos_set_file_time(int handle, uint16_t date, uint16_t time) {
    dos_enter();
    if (dos_fault(0x57, 1)) return dos_fail(DOS_BAD_HANDLE);
    OpenFile* f = handle_file(handle);
    if (!f) return dos_fail(DOS_BAD_HANDLE);
    time_t t;
    if (int code = dos_time_of_stamp(date, time, &t)) return dos_fail(code);
    if (f->kind != FILE_HOST) return 0;
    // Bytes still buffered would change the modification time when written later, so they go out
    // before the stamp is applied.
    dos_flush_handle_streams(handle);
    bool as_read = f->stamp_read && f->read_date == date && f->read_time == time;
    // A host time of 12:00:01.5 is reported as 12:00:00; setting those same words back restores
    // 12:00:01.5.
    f->set_time = as_read ? f->read_host : timespec{t, 0};
    f->stamp_set = true;
    // UTIME_OMIT leaves the access time as it is.
    struct timespec times[2] = {{0, UTIME_OMIT}, f->set_time};
    futimens(f->fd, times);
    return 0;
}

} // namespace pc
