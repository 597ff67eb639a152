// The kernel's host start-up file init.k.
#pragma once

#include <string>

// The text of init.k (LF line ends, before translation) for the answers.
std::string host_init_text(const std::string& ps_temp_drive, const std::string& display_command,
                           const std::string& printer_command, bool print_to_file);
