// The installer's console output: straight to the text screen in the
// current colours of the chosen scheme.
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "ksetup/dialogue.h"
#include "ksetup/install_answers.h"
#include "pc/text/bios_video.h"
#include "pc/text/conio.h"

void dialogue_start() {
    // The console takes its start-up attribute at its first use; that is
    // the attribute every ending puts back.
    pc::text_start_attribute();
}

void set_normal_colours() {
    // The scheme is looked up at each call, so a change to monochrome shows from the next colour
    // selection on.
    pc::textattr(install_answers.monochrome ? MONO_NORMAL : COLOUR_NORMAL);
}

void set_highlight_colours() {
    pc::textattr(install_answers.monochrome ? MONO_HIGHLIGHT : COLOUR_HIGHLIGHT);
}

void put_text(const std::string& text) {
    // Without the cast, a byte above 127 would be passed as a negative number where char is
    // signed.
    for (char ch : text) pc::putch(static_cast<unsigned char>(ch));
}

std::string format_text(const char* format, va_list args) {
    va_list again;
    // The measuring pass uses up args, so the second pass needs its own copy, taken beforehand.
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    std::string out;
    if (length > 0) {
        // One extra byte holds the terminating NUL: a 5-character result needs 6 bytes, and only
        // the 5 are kept.
        std::vector<char> text(static_cast<size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, again);
        out.assign(text.data(), static_cast<size_t>(length));
    }
    va_end(again);
    return out;
}

std::string format_string(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string out = format_text(format, args);
    va_end(args);
    return out;
}

void put_format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = format_text(format, args);
    va_end(args);
    // The finished text goes out as plain characters, so a % that came from an argument is not
    // interpreted again.
    put_text(text);
}

void clear_screen() {
    pc::clrscr();
}

void move_cursor(int row, int column) {
    // gotoxy takes the column first: row 25, column 1 becomes gotoxy(1, 25).
    pc::gotoxy(column, row);
}

int screen_columns() {
    int mode = 0, columns = 0, page = 0;
    pc::video_state(&mode, &columns, &page);
    return columns;
}

void start_plain_screen() {
    clear_screen();
    set_normal_colours();
}

void start_screen(const std::string& heading) {
    start_plain_screen();
    show_heading(heading);
}

void show_heading(const std::string& text) {
    set_highlight_colours();
    put_text(text);
    set_normal_colours();
}
