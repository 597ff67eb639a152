// A small program on the virtual PC for the terminal tests: it draws a test
// screen through the BIOS video service and the console routines, then acts
// on keys read through DOS (function 08h, so breaks are noticed):
//   q  ends normally (status 0)        f  ends at once with status 1
//   b  block cursor   u  underline      h  hidden cursor
//   l  reads a line (capacity 8) and shows it on row 16
//   k  reads a BIOS key and shows its word on row 22
//   d  shows the first line of A:\DISK.TXT on row 19 (the diskette in A:)
//   any other key is shown on row 20.
//   c  runs the child program named by the argument "child:PATH" and shows
//      its status on row 19
// With the argument "handler" a Ctrl-C handler is installed that writes
// "handler ran N" on row 23 and returns.
#include <cstdio>
#include <cstring>

#include "pc/dos/dos_exec.h"
#include "pc/dos/dos_handles.h"
#include "pc/dos/dos_keys.h"
#include "pc/keys/breaks.h"
#include "pc/keys/keyboard.h"
#include "pc/machine.h"
#include "pc/text/bios_video.h"
#include "pc/text/conio.h"

using namespace pc;

static int handler_runs = 0;
static const char* child_path = nullptr;

static void on_break() {
    gotoxy(1, 23);
    cprintf("handler ran %d", ++handler_runs);
}

static void write_at(int row, int col, const char* text, uint8_t attr) {
    for (int i = 0; text[i]; ++i) {
        video_set_cursor(row, col + i, 0);
        video_write_ca(static_cast<uint8_t>(text[i]), attr, 1, 0);
    }
}

// A double frame in yellow on red around "PROBE", a bright background line.
static void draw_screen() {
    textattr(0x1F);
    clrscr();
    const uint8_t frame = 0x4E;
    video_set_cursor(1, 2, 0);
    video_write_ca(0xC9, frame, 1, 0);
    video_set_cursor(1, 3, 0);
    video_write_ca(0xCD, frame, 10, 0);
    video_set_cursor(1, 13, 0);
    video_write_ca(0xBB, frame, 1, 0);
    write_at(2, 2, "\xBA  PROBE   \xBA", frame);
    video_set_cursor(3, 2, 0);
    video_write_ca(0xC8, frame, 1, 0);
    video_set_cursor(3, 3, 0);
    video_write_ca(0xCD, frame, 10, 0);
    video_set_cursor(3, 13, 0);
    video_write_ca(0xBC, frame, 1, 0);
    write_at(5, 2, "bright background", 0x9F);
    gotoxy(1, 25);
    cputs("last row");
    video_set_cursor(10, 20, 0);
}

static void read_line() {
    gotoxy(1, 16);
    cputs("line: ");
    uint8_t buffer[2 + 8] = {8};
    dos_line_input(buffer);
    gotoxy(1, 17);
    cprintf("[%.*s]", buffer[1], reinterpret_cast<char*>(buffer + 2));
}

static void show_disk() {
    char text[41] = {};
    const int handle = dos_open("A:\\DISK.TXT", 0);
    if (handle >= 0) {
        const long got = dos_read(handle, text, sizeof text - 1);
        text[got > 0 ? got : 0] = '\0';
        dos_close(handle);
        if (char* end = std::strpbrk(text, "\r\n")) *end = '\0';
    }
    gotoxy(1, 20);
    cprintf("disk: %-30s", handle >= 0 ? text : "none");
}

int main(int argc, char** argv) {
    pc_start();
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "handler") == 0) set_break_handler(on_break);
        if (std::strncmp(argv[i], "child:", 6) == 0) child_path = argv[i] + 6;
    }
    draw_screen();
    for (;;) {
        const int key = getch();
        switch (key) {
        case 'q': pc_exit(0);
        case 'f':
            gotoxy(1, 24);
            cputs("fatal end");
            pc_exit(1);
        case 'b': video_set_shape(0, 7); break;
        case 'u': video_set_shape(6, 7); break;
        case 'h': video_set_shape(0x26, 7); break;
        case 'l': read_line(); break;
        case 'd': show_disk(); break;
        case 'c':
            if (child_path) {
                const int status = dos_exec(child_path, "child", "");
                gotoxy(1, 19);
                cprintf("child status %d", status);
            }
            break;
        case 'k':
            gotoxy(1, 22);
            cprintf("bios %04X", bios_read_key());
            break;
        default:
            gotoxy(1, 21);
            cprintf("key %02X", key);
            break;
        }
        video_set_cursor(10, 20, 0);
    }
}
