// The one record of answers that the installer's steps fill in order and
// later steps read. Texts are held whole.
#pragma once

#include <string>

struct InstallAnswers {
    bool monochrome = false;     // option "m": monochrome colour scheme
    bool dos33 = true;           // MS-DOS 3.3 or later: batch files start "@echo off"
    bool from_diskettes = true;  // installing from the distribution diskettes
    std::string install_drive;   // "A:" and the like
    std::string main_dir;        // absolute main directory, upper case
    std::string packages_dir;    // main_dir + "\packages", letter case as typed
    std::string fonts_dir;       // main_dir + "\fonts", letter case as typed
    std::string swap_drive;      // ends in ":"
    std::string ps_temp_drive;   // ends in ":"
    std::string display_command; // the previewer command without batch parameters
    std::string printer_command;
    bool print_to_file = false;
    bool dir_not_on_path = false;
};

extern InstallAnswers install_answers;

// Empties the record, as at program start.
void install_answers_reset();
