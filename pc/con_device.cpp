// Stand-in for the console device until the text screen takes it over: CON
// output goes to host standard output and input comes from host standard input.
#include "pc/con_device.h"

#include <unistd.h>

#include "pc/keyboard.h"

namespace pc {

size_t con_write(const char* data, size_t n) {
    ssize_t put = ::write(1, data, n);
    return put > 0 ? static_cast<size_t>(put) : 0;
}

size_t con_read(char* data, size_t n) {
    ssize_t got = ::read(0, data, n);
    return got > 0 ? static_cast<size_t>(got) : 0;
}

uint8_t con_read_key() { return static_cast<uint8_t>(bios_read_key() & 0xFF); }

void con_line_input(uint8_t* buffer) {
    int capacity = buffer[0];
    int count = 0;
    for (;;) {
        uint8_t ch = con_read_key();
        if (ch == '\r') break;
        if (count + 1 < capacity) buffer[2 + count++] = ch;
    }
    buffer[1] = static_cast<uint8_t>(count);
    if (capacity > 0) buffer[2 + count] = '\r';
}

bool con_on_terminal(int) { return false; }
void con_service_start() {}
void con_child_begin() {}
void con_child_end() {}

}  // namespace pc
