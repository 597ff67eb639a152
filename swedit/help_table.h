// The help entries shown below the switch form while a field is edited.
#pragma once

constexpr int HELP_ENTRIES = 16;
constexpr int HELP_LINES = 5;

struct help_entry {
    const char* name; // at most 23 characters; empty in the end marker
    const char* lines[HELP_LINES];
};

// The sixteen entries, then an entry with an empty name.
extern const help_entry help_table[HELP_ENTRIES + 1];
