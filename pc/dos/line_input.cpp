// The DOS line editor. Keys beyond capacity - 1 characters sound; Backspace
// and Left erase the last character; Esc echoes "\" and starts the line again
// on a new line under where it began; Enter ends it, echoing CR only. Tab is
// kept and echoed as blanks to the next multiple of 8 columns; other control
// characters are kept and echoed as "^" and a letter; extended keys other
// than Left are ignored.
#include <cstring>

#include "pc/dos/dos_keys.h"
#include "pc/keys/breaks.h"
#include "pc/terminal/terminal_view.h"
#include "pc/text/bios_video.h"
#include "pc/text/text_page.h"

namespace pc {

constexpr uint8_t SCAN_LEFT = 0x4B;

static void echo(const char* text) {
    for (; *text; ++text) video_tty(static_cast<uint8_t>(*text));
}

void line_editor_start(LineEditor& editor, uint8_t* buffer) {
    text_ready();
    editor.buffer = buffer;
    editor.capacity = buffer[0];
    editor.count = 0;
    editor.start_col = text_page.col;
    editor.done = editor.capacity == 0;
    buffer[1] = 0;
}

static void erase_last(LineEditor& editor) {
    if (editor.count == 0) return;
    const int width = editor.widths[--editor.count];
    for (int i = 0; i < width; ++i) echo("\b \b");
}

static void restart(LineEditor& editor) {
    echo("\\\r\n");
    for (int i = 0; i < editor.start_col; ++i) video_tty(' ');
    editor.count = 0;
}

static void store(LineEditor& editor, uint8_t ch) {
    if (editor.count + 1 >= editor.capacity) {
        video_tty(0x07);
        return;
    }
    int width = 1;
    text_ready();
    if (ch == '\t') {
        width = 8 - text_page.col % 8;
        for (int i = 0; i < width; ++i) video_tty(' ');
    } else if (ch < 0x20) {
        width = 2;
        video_tty('^');
        video_tty(static_cast<uint8_t>(ch + 0x40));
    } else {
        video_tty(ch);
    }
    editor.buffer[2 + editor.count] = ch;
    editor.widths[editor.count++] = static_cast<uint8_t>(width);
}

void line_editor_key(LineEditor& editor, uint16_t word) {
    if (editor.done) return;
    const uint8_t ch = word & 0xFF, scan = word >> 8;
    const bool extended = ch == 0x00 || (ch == 0xE0 && scan != 0);
    if (extended) {
        if (scan == SCAN_LEFT) erase_last(editor);
        return;
    }
    switch (ch) {
    case 0x08:
    case 0x7F: erase_last(editor); break;
    case 0x1B: restart(editor); break;
    case 0x0D:
        editor.buffer[2 + editor.count] = '\r';
        editor.buffer[1] = static_cast<uint8_t>(editor.count);
        video_tty('\r');
        editor.done = true;
        break;
    default: store(editor, ch); break;
    }
}

// A break echoes "^C" and a new line; when the handler returns, the line is
// read again from there. A Ctrl-Break typed since the last check (say while
// a program read the BIOS keyboard) breaks before the first key.
void dos_line_input(uint8_t* buffer) {
    LineEditor editor;
    line_editor_start(editor, buffer);
    if (editor.done) return;
    text_key_request("line-input");
    break_check();
    line_editor_start(editor, buffer);
    while (!editor.done) {
        const uint16_t word = dos_wait_key();
        if (key_is_break(word)) {
            break_raise();
            line_editor_start(editor, buffer);
            continue;
        }
        line_editor_key(editor, word);
    }
}

} // namespace pc
