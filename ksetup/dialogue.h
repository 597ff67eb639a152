// The installer's console conventions: colour schemes, headings, the prompt
// with its default in angle brackets, yes/no answers, the bottom-line pause
// and the two ends that never return.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>

// Text attributes of the two schemes (background << 4 | foreground).
constexpr std::uint8_t COLOUR_NORMAL = 0x1F;    // white on blue
constexpr std::uint8_t COLOUR_HIGHLIGHT = 0x4E; // yellow on red
constexpr std::uint8_t MONO_NORMAL = 0x0F;      // white on black
constexpr std::uint8_t MONO_HIGHLIGHT = 0x70;   // black on light grey

// Remembers the text attribute in force at start, restored by every end.
void dialogue_start();

void set_normal_colours();
void set_highlight_colours();

// Console output in the current colours, straight to the text screen.
// put_text writes a text as it is; put_format takes a fixed format and
// arguments (outside text always goes in as an argument, never the format).
void put_text(const std::string& text);
[[gnu::format(printf, 1, 2)]] void put_format(const char* format, ...);
// The text a fixed format makes of its arguments, of any length ("" when the
// format cannot be formatted).
[[gnu::format(printf, 1, 0)]] std::string format_text(const char* format, va_list args);
[[gnu::format(printf, 1, 2)]] std::string format_string(const char* format, ...);
void clear_screen();
// Rows and columns count from 1; row 25 is the bottom line.
void move_cursor(int row, int column);
// Columns of the text screen as the BIOS reports them.
int screen_columns();

// Clears the screen (in the colours in force until then) and selects the
// normal colours: how a screen without a heading starts.
void start_plain_screen();
// start_plain_screen, then the heading in the highlight colours: how every
// step's screen starts.
void start_screen(const std::string& heading);
// Writes the text in the highlight colours, then selects the normal colours.
void show_heading(const std::string& text);

// Prompt, "<", the default upper-cased, ">: ", then one DOS line of at most
// capacity - 1 characters. ENTER alone returns the upper-cased default;
// anything else comes back exactly as typed.
std::string ask_text(const std::string& prompt, const std::string& default_answer, int capacity);
// The first character of an answer, '\0' for an empty one: the character
// the one-letter questions judge.
char first_char(const std::string& answer);
// y/Y yes, n/N no, anything else is asked again.
bool ask_yes_no(const std::string& prompt, bool default_yes);

// A drive question on a screen of its own: the heading, the explanation,
// then the prompt with the default. An answer `valid` refuses gets
// " Invalid drive name.  Try again." and the pause, and the screen comes
// back whole.
std::string ask_drive(const char* heading, const char* explanation, const char* prompt,
                      const char* default_drive, bool (*valid)(const std::string&));
// A drive answer ending in ":".
bool ends_in_colon(const std::string& answer);

// Writes the text at the start of the bottom line in the highlight colours,
// selects the normal colours and returns the next key from the BIOS.
int bottom_line_key(const char* text);

// The bottom-line pause: returns when a key other than ESC is pressed, with
// the cursor back where it was; ESC ends through quit_incomplete.
void pause_or_quit();

// The not-yet-complete ending: exit code 1 after one key.
[[noreturn]] void quit_incomplete();
// The fatal-error ending: reason shown, exit code 1 at once, screen kept.
[[noreturn]] void fatal_screen(const std::string& reason);
// The completion ending: exit code 0 after one key.
[[noreturn]] void complete_installation();
