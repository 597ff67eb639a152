// The BIOS video wrappers: each fills a register block and raises interrupt
// 10h through the one general service.
#include "swedit/window/video.h"

#include "pc/text/bios_video.h"

using pc::Registers;

namespace {

uint16_t word(int high, int low) {
    return static_cast<uint16_t>((high & 0xFF) << 8 | (low & 0xFF));
}

Registers call(int ah, int al, int bx, int cx, int dx) {
    Registers r{};
    r.ax = word(ah, al);
    r.bx = static_cast<uint16_t>(bx);
    r.cx = static_cast<uint16_t>(cx);
    r.dx = static_cast<uint16_t>(dx);
    return vid_service(r);
}

// CX holds 16 bits: a negative count is no cells, a huge one stops at the
// service's limit (and the service stops at the last cell of the screen).
int cx_count(int count) {
    return count < 0 ? 0 : count > 0xFFFF ? 0xFFFF : count;
}

} // namespace

Registers vid_service(Registers in) {
    pc::bios_video_service(in);
    return in;
}

void vid_set_shape(int start, int end) {
    call(0x01, 0, 0, word(start & 0x7F, end), 0);
}

void vid_set_cursor(int row, int col, int page) {
    call(0x02, 0, word(page, 0), 0, word(row, col));
}

int vid_get_cursor(int page) {
    return call(0x03, 0, word(page, 0), 0, 0).dx;
}

void vid_restore_cursor(int rowcol, int page) {
    vid_set_cursor(rowcol >> 8 & 0xFF, rowcol & 0xFF, page);
}

int vid_get_shape(int page) {
    return call(0x03, 0, word(page, 0), 0, 0).cx;
}

void vid_hide_cursor(int page) {
    const int shape = vid_get_shape(page);
    call(0x01, 0, 0, (shape & 0xFFFF) | 0x2000, 0);
}

void vid_show_cursor(int page) {
    const int shape = vid_get_shape(page);
    call(0x01, 0, 0, shape & 0x1FFF, 0);
}

void vid_scroll(int top, int left, int bottom, int right, int lines, int attribute) {
    const int ah = lines >= 0 ? 0x06 : 0x07;
    // Widened first: the most negative int has no negative in int.
    const long long count = lines >= 0 ? lines : -static_cast<long long>(lines);
    // AL holds 8 bits: a count beyond them blanks the rectangle, as any count
    // of at least its height does.
    const int al = count > 0xFF ? 0 : static_cast<int>(count);
    call(ah, al, word(attribute, 0), word(top, left), word(bottom, right));
}

int vid_read_ca(int page) {
    return call(0x08, 0, word(page, 0), 0, 0).ax;
}

void vid_write_ca(int ch, int count, int attribute, int page) {
    call(0x09, ch, word(page, attribute), cx_count(count), 0);
}

void vid_write_c(int ch, int count, int page) {
    if (count < 1) return;
    call(0x0A, ch, word(page, 0), cx_count(count), 0);
}

void vid_tty(int ch) {
    call(0x0E, ch, 0x0007, 0, 0);
}

void vid_state(int* mode, int* columns, int* page) {
    const Registers r = call(0x0F, 0, 0, 0, 0);
    if (mode) *mode = pc::lo(r.ax);
    if (columns) *columns = pc::hi(r.ax);
    if (page) *page = pc::hi(r.bx);
}
