// What a program and its window program say to each other over the socket
// between them: screens one way; the window's opening, its keys and its
// closing the other. Both ends are the same build on the same machine, so
// the records travel in the machine's own byte order.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pc {

// The window program's end of the socket.
constexpr int WINDOW_PROGRAM_FD = 3;

// The window program beside the program, in the same folder.
constexpr const char* WINDOW_PROGRAM_NAME = "pcwindow";

// Program to window: this record, then width * height colour numbers, the
// top row first. Palette entries past the colours in use are black.
struct WindowScreenRecord {
    int32_t width;
    int32_t height;
    int32_t colours; // 1 to 256
    uint8_t palette_rgb[256 * 3];
};
constexpr int32_t WINDOW_SCREEN_MAX_SIDE = 4096;

// Window to program, one record each.
enum WindowReportKind : uint16_t {
    WINDOW_OPENED = 1, // the window shows the first screen
    WINDOW_FAILED = 2, // it could not open: `value` bytes of the reason follow
    WINDOW_KEY = 3,    // value: the key word of a key typed in it
    WINDOW_CLOSED = 4, // its user closed it; the window program ends
};
struct WindowReport {
    uint16_t kind;
    uint16_t value;
};

// Sends all size bytes on the socket fd, waiting up to timeout_ms for room
// for each part (a negative timeout: as long as it takes); false when its
// other end is gone or the time is up.
bool window_send(int fd, const void* data, size_t size, int timeout_ms);
// Receives all size bytes, waiting up to timeout_ms for each part (a
// negative timeout: as long as it takes); false at the end of the socket, on
// an error or when the time is up.
bool window_receive(int fd, void* data, size_t size, int timeout_ms);

} // namespace pc
