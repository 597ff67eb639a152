// Settings of the text display: how the text page is shown (DOSPC_TEXT) and
// its width (DOSPC_TEXTMODE).
#pragma once

namespace pc {

enum TextDisplay : int { TEXT_DISPLAY_NONE, TEXT_DISPLAY_TERMINAL, TEXT_DISPLAY_DUMP };

// Reads and checks both settings (pc_start calls it); a bad value, or a dump
// file that cannot be created, ends the program with status 2.
void text_settings_check();
// Both settings forgotten: they are read again at the next use.
void text_settings_forget();

TextDisplay text_display();
const char* text_dump_path(); // the FILE of dump:FILE, else ""
int text_mode_columns();      // 80 or 40

} // namespace pc
