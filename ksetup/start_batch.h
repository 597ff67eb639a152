// The start-up batch file kelv.bat and the helpers the start-up files share.
#pragma once

#include <string>

// True when PATH holds the directory as one of its ";"-separated entries,
// compared without regard to ASCII case and with one trailing "\" of
// either ignored. C:\KELV is not found in C:\KELVOLD.
bool path_contains(const char* search_path, const std::string& directory);

// The text with every backslash doubled, as the kernel's strings need it.
std::string escape_backslashes(const std::string& text);

// The two lines of kelv.bat (LF line ends, before translation).
std::string start_batch_first_line(bool dos33);
std::string start_batch_second_line(const std::string& main_dir);

// The ending for a batch file whose command DOS could not take: the screen
// cleared, `formed` (the message that shows the command), the advice to
// re-install with a shorter path, the pause and the not-yet-complete ending.
[[noreturn]] void end_command_too_long(const std::string& formed);

// kelv.bat's second line, counted with its line feed, may hold this much.
constexpr size_t BATCH_LINE_LIMIT = 128;
