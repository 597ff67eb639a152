// DOSPC_TEXT (terminal, dump:FILE or none) and DOSPC_TEXTMODE (80 or 40).
#include "pc/text/text_settings.h"

#include <cstring>
#include <string>
#include <unistd.h>

#include "pc/base/settings.h"
#include "pc/text/text_dump.h"

namespace pc {

// Turns the two text settings into one cached record. Each getter first runs read_text_settings,
// which parses once and afterwards returns at once, so callers need no set-up order.
// text_settings_check does that reading early and also opens the dump file, which the getters do
// not do. text_settings_forget clears the record, so the next call parses again.
struct TextSettings {
    bool read;
    TextDisplay display;
    std::string dump_path;
    int columns;
};

static TextSettings text_settings;

static void read_text_settings() {
    if (text_settings.read) return;
    text_settings.read = true;
    text_settings.columns = 80;
    if (const char* mode = setting("DOSPC_TEXTMODE")) {
        if (std::strcmp(mode, "40") == 0)
            text_settings.columns = 40;
        else if (std::strcmp(mode, "80") != 0)
            setting_error("DOSPC_TEXTMODE", mode, "80 or 40");
    }
    const char* text = setting("DOSPC_TEXT");
    if (!text) {
        // With nothing set, the terminal display is chosen only when standard output is a
        // terminal; redirected to a file or pipe, it is none.
        text_settings.display = isatty(STDOUT_FILENO) ? TEXT_DISPLAY_TERMINAL : TEXT_DISPLAY_NONE;
    } else if (std::strcmp(text, "terminal") == 0) {
        text_settings.display = TEXT_DISPLAY_TERMINAL;
    } else if (std::strcmp(text, "none") == 0) {
        text_settings.display = TEXT_DISPLAY_NONE;
    } else if (std::strncmp(text, "dump:", 5) == 0 && text[5] != '\0') {
        text_settings.display = TEXT_DISPLAY_DUMP;
        // Skips the five characters of the prefix: dump:a.txt gives a.txt.
        text_settings.dump_path = text + 5;
    } else {
        setting_error("DOSPC_TEXT", text, "terminal, dump:FILE or none");
    }
}

void text_settings_forget() {
    text_settings = TextSettings{};
}

void text_settings_check() {
    read_text_settings();
    if (text_settings.display == TEXT_DISPLAY_DUMP && !text_dump_open(text_dump_path()))
        setting_error("DOSPC_TEXT", setting("DOSPC_TEXT"), "a dump file that can be written");
}

TextDisplay text_display() {
    read_text_settings();
    return text_settings.display;
}

// The pointer belongs to the cached string and must not be kept across text_settings_forget.
const char* text_dump_path() {
    read_text_settings();
    return text_settings.dump_path.c_str();
}

int text_mode_columns() {
    read_text_settings();
    return text_settings.columns;
}

} // namespace pc
