// The questions and the pause: the prompt with its default in angle
// brackets over the DOS line input, yes/no answers, and the bottom-line pause
// read from the BIOS keyboard.
#include <cstdint>
#include <vector>

#include "ksetup/dialogue.h"
#include "ksetup/dos_path.h"
#include "pc/dos/dos_keys.h"
#include "pc/keys/keyboard.h"
#include "pc/text/conio.h"

// DOS line input keeps the capacity in one byte.
constexpr int MAX_CAPACITY = 255;

std::string ask_text(const std::string& prompt, const std::string& default_answer, int capacity) {
    if (capacity < 1) capacity = 1;
    if (capacity > MAX_CAPACITY) capacity = MAX_CAPACITY;
    const std::string default_text = dos_upper(default_answer);
    std::vector<uint8_t> buffer(static_cast<size_t>(capacity) + 2);
    for (;;) {
        set_normal_colours();
        put_text(prompt);
        put_text("<");
        put_text(default_text);
        put_text(">: ");
        buffer[0] = static_cast<uint8_t>(capacity);
        buffer[1] = 0;
        pc::dos_line_input(buffer.data());
        const int count = buffer[1];
        // The line editor never reports more than it can hold; kept as the
        // guard against a buffer overrun all the same.
        if (count > capacity) {
            put_text("\r\nERROR --- Input line too long\r\n");
            continue;
        }
        if (count == 0) return default_text;
        return std::string(reinterpret_cast<const char*>(buffer.data() + 2),
                           static_cast<size_t>(count));
    }
}

char first_char(const std::string& answer) {
    return answer.empty() ? '\0' : answer[0];
}

bool ask_yes_no(const std::string& prompt, bool default_yes) {
    for (;;) {
        const char first = first_char(ask_text(prompt, default_yes ? "Y" : "N", 4));
        if (first == 'y' || first == 'Y') return true;
        if (first == 'n' || first == 'N') return false;
        put_text(" Invalid response. Try y or n.\r\n\r\n");
    }
}

std::string ask_drive(const char* heading, const char* explanation, const char* prompt,
                      const char* default_drive, bool (*valid)(const std::string&)) {
    for (;;) {
        start_screen(heading);
        put_text(explanation);
        const std::string answer = ask_text(prompt, default_drive, 3);
        if (valid(answer)) return answer;
        put_text(" Invalid drive name.  Try again.\r\n");
        pause_or_quit();
    }
}

bool ends_in_colon(const std::string& answer) {
    return !answer.empty() && answer.back() == ':';
}

int bottom_line_key(const char* text) {
    move_cursor(25, 1);
    set_highlight_colours();
    put_text(text);
    set_normal_colours();
    return pc::bios_read_key();
}

void pause_or_quit() {
    const int column = pc::wherex(), row = pc::wherey();
    if (bottom_line_key("Hit ESC to quit or any other key to continue...") == pc::KEY_ESC)
        quit_incomplete();
    move_cursor(row, column);
}
