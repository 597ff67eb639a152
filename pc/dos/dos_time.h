// Public header of the virtual PC: programs include it (the list is in README).
// File date and time (DOS 57h) against the host modification time: local
// time in 2-second steps, clamped to 1980-2107. A date and time set on a
// handle hold until it is closed, whatever is written meanwhile; setting
// back what the same handle read restores the host time exactly.
#pragma once

#include <cstdint>
#include <ctime>

namespace pc {

// The DOS date and time of a host time (local), clamped to 1980-2107.
void dos_stamp_of_time(time_t t, uint16_t* date, uint16_t* time);
// The host time of a DOS date and time; 0, or 13 for an impossible value.
int dos_time_of_stamp(uint16_t date, uint16_t time, time_t* out);

// 57h subfunction 0 and 1: 0, or -code.
int dos_get_file_time(int handle, uint16_t* date, uint16_t* time);
int dos_set_file_time(int handle, uint16_t date, uint16_t time);

} // namespace pc
