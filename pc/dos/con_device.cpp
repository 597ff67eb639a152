// The console device CON over the text screen and the keyboard.
#include "pc/dos/con_device.h"

#include <string>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include "pc/base/end_signals.h"
#include "pc/dos/dos_keys.h"
#include "pc/keys/breaks.h"
#include "pc/terminal/terminal.h"
#include "pc/terminal/terminal_view.h"
#include "pc/text/bios_video.h"
#include "pc/text/text_settings.h"

namespace pc {

// The cooked line a handle read from CON hands out, and the terminal modes
// a child runs in.
struct ConDevice {
    std::string line;
    size_t line_next;
    bool have_normal_modes;
    termios normal_modes;
    bool child_raw;
    termios raw_modes;
};

static ConDevice con;

size_t con_write(const char* data, size_t n) {
    end_signal_take();
    break_check();
    for (size_t i = 0; i < n; ++i) video_tty(static_cast<uint8_t>(data[i]));
    return n;
}

// DOS reads a whole line (up to 127 characters and Enter) and hands it out
// with CR LF; the LF is echoed when the line is taken.
size_t con_read(char* data, size_t n) {
    end_signal_take();
    if (n == 0) return 0;
    if (con.line_next >= con.line.size()) {
        uint8_t buffer[2 + 128] = {128};
        dos_line_input(buffer);
        con.line.assign(reinterpret_cast<const char*>(buffer + 2), buffer[1]);
        con.line += "\r\n";
        con.line_next = 0;
        video_tty('\n');
    }
    size_t count = 0;
    while (count < n && con.line_next < con.line.size()) data[count++] = con.line[con.line_next++];
    return count;
}

uint8_t con_read_key() {
    end_signal_take();
    return dos_read_key(true);
}

void con_line_input(uint8_t* buffer) {
    end_signal_take();
    dos_line_input(buffer);
}

bool con_on_terminal(int host_fd) {
    if (text_display() != TEXT_DISPLAY_TERMINAL || !isatty(host_fd) || !isatty(STDOUT_FILENO))
        return false;
    struct stat a {
    }, b{};
    if (fstat(host_fd, &a) != 0 || fstat(STDOUT_FILENO, &b) != 0) return false;
    return a.st_rdev == b.st_rdev;
}

void con_service_start() {
    end_signal_take();
    text_view_flush();
}

void con_reset() {
    con = ConDevice{};
}

// Keeps the terminal's modes as the program found them, for children.
void con_note_normal_modes() {
    if (con.have_normal_modes || !terminal_is_tty()) return;
    con.have_normal_modes = tcgetattr(STDIN_FILENO, &con.normal_modes) == 0;
}

void con_child_begin() {
    text_view_child_start();
    con.child_raw = false;
    if (con.have_normal_modes && terminal_in_raw_mode() &&
        tcgetattr(STDIN_FILENO, &con.raw_modes) == 0)
        con.child_raw = tcsetattr(STDIN_FILENO, TCSADRAIN, &con.normal_modes) == 0;
}

void con_child_end() {
    if (con.child_raw) tcsetattr(STDIN_FILENO, TCSADRAIN, &con.raw_modes);
    con.child_raw = false;
    text_view_child_end();
    end_signal_take();
}

} // namespace pc
