// The extender switches the editor knows, and their text form in the switch
// block: parsed into a target's switch values and rebuilt from them.
#pragma once

#include <cstddef>

#include "swedit/target_file.h"

enum switch_kind {
    SW_WEITEK, // "-1167" followed by "ON"
    SW_FLAG,   // present: the flag is "Y"
    SW_VALUE,  // followed by its value
    SW_DRIVE,  // followed by a drive, four characters kept
    SW_CLEAR,  // every value back to its default
};

struct switch_desc {
    const char* text; // as written in the switch text
    switch_kind kind;
    size_t field; // offset of the value in target_file
    int size;     // the value's field, NUL included
    int typed;    // characters a parsed value keeps: what the form takes, but 4 for -SWD
};

// In the order the rebuilt text lists them; "-CLEAR" last, never rebuilt.
constexpr int SWITCH_COUNT = 15;
extern const switch_desc switch_set[SWITCH_COUNT];

char* switch_value(target_file* target, const switch_desc& desc);
// The switch a token names, without regard to case; null when none.
const switch_desc* find_switch(const char* token);
// A flag is set when its value starts with "Y" or "y".
bool flag_set(const char* value);

// The switch text of the block -> the switch values; unknown tokens are
// reported on standard output and dropped.
void switches_parse(target_file* target);
// The switch values -> new_text -> the text area of the switch block (the
// block's first word is left as it is).
void switches_build(target_file* target);
