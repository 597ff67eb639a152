// The main directory question: the answer made absolute, and the packages
// and fonts directories derived from it.
#pragma once

#include <string>

struct MainDirectories {
    std::string main_dir;     // upper case
    std::string packages_dir; // letter case as typed
    std::string fonts_dir;
};

// The directories for an answer to the question, made absolute against the
// current drive and directories as DOS reports them now.
MainDirectories main_directories_of(const std::string& answer);
