/*
 * Converts between the switch text of a target and its separate switch values, with switch_set
 * driving both directions. switches_parse splits the text into tokens, looks each one up and
 * stores values through the row's offset. switches_build walks the same table and writes the
 * values that are set. The rebuilt text replaces the old one completely, so parsing has to come
 * first, or switches already in the block would be lost.
 */
#include "swedit/switches.h"

#include <cstddef>
#include <cstring>
#include <strings.h>
#include <vector>

#include "swedit/exe_blocks.h"
#include "swedit/messages.h"

// Supplies two initializers, the offset and the size, so both follow the declaration in
// target_file.
#define FIELD(name) offsetof(target_file, name), sizeof(target_file::name)

const switch_desc switch_set[SWITCH_COUNT] = {
    {"-1167", SW_WEITEK, FIELD(weitek), 1},
    {"-A20", SW_FLAG, FIELD(a20), 1},
    {"-B0", SW_FLAG, FIELD(b0), 1},
    {"-CEMM", SW_FLAG, FIELD(cemm), 1},
    {"-EXTLOW", SW_VALUE, FIELD(extlow), 10},
    {"-EXTHIGH", SW_VALUE, FIELD(exthigh), 10},
    {"-ISTK", SW_VALUE, FIELD(istk), 11},
    {"-MINREAL", SW_VALUE, FIELD(minreal), 10},
    {"-MAXREAL", SW_VALUE, FIELD(maxreal), 10},
    {"-NI", SW_VALUE, FIELD(ni), 11},
    {"-NOBIM", SW_FLAG, FIELD(nobim), 1},
    {"-NOPAGE", SW_FLAG, FIELD(nopage), 1},
    {"-SWD", SW_DRIVE, FIELD(swd), 4},
    {"-VDISK", SW_FLAG, FIELD(vdisk), 1},
    {"-CLEAR", SW_CLEAR, 0, 0, 0},
};

#undef FIELD

char* switch_value(target_file* t, const switch_desc& desc) {
    return reinterpret_cast<char*>(t) + desc.field;
}

bool flag_set(const char* value) {
    return value[0] == 'Y' || value[0] == 'y';
}

const switch_desc* find_switch(const char* token) {
    for (const switch_desc& each : switch_set)
        if (strcasecmp(each.text, token) == 0) return &each;
    return nullptr;
}

// Tokens at blanks; runs of blanks are one separator.
static std::vector<char*> tokens_of(char* text) {
    std::vector<char*> tokens;
    // Blanks are overwritten with NULs and the tokens point into the text itself, so the buffer
    // must outlive the returned list.
    for (char* at = text; *at;) {
        while (*at == ' ') *at++ = '\0';
        if (!*at) break;
        tokens.push_back(at);
        while (*at && *at != ' ') ++at;
    }
    return tokens;
}

// A stored value longer than the switch keeps is cut to that length.
static void set_value(char* field, const switch_desc& desc, const char* token) {
    // strncpy adds no NUL when the token fills the whole count, so the zeros set here end the
    // string. This needs typed to be smaller than size. For -EXTLOW the token "12345678901" is
    // kept as "1234567890".
    std::memset(field, 0, static_cast<size_t>(desc.size));
    std::strncpy(field, token, static_cast<size_t>(desc.typed));
}

void switches_parse(target_file* t) {
    char text[SWITCH_TEXT + 1];
    switch_text(t, text);
    std::vector<char*> tokens = tokens_of(text);
    for (size_t i = 0; i < tokens.size(); ++i) {
        const switch_desc* desc = find_switch(tokens[i]);
        if (!desc) {
            say("unknown switch %s\n", tokens[i]);
            // Only this token is dropped. In "-FOO 5" the "5" is looked up next and reported as
            // well.
            continue;
        }
        // For -CLEAR the offset is only a filler, and its case does not use the pointer.
        char* field = switch_value(t, *desc);
        bool has_next = i + 1 < tokens.size();
        switch (desc->kind) {
        case SW_WEITEK:
            // The token after -1167 is consumed even when it is not ON, so "OFF" leaves the flag
            // alone and is not reported as unknown.
            if (has_next && strcasecmp(tokens[++i], "ON") == 0) set_value(field, *desc, "Y");
            break;
        case SW_FLAG: set_value(field, *desc, "Y"); break;
        // Wipes only what was parsed so far: "-A20 -CLEAR -B0" ends with B0 set and A20 not.
        case SW_CLEAR: switches_reset(t); break;
        case SW_VALUE:
        case SW_DRIVE:
            if (has_next) set_value(field, *desc, tokens[++i]);
            break;
        }
    }
}

static void append(char* text, size_t* length, const char* part) {
    size_t n = std::strlen(part);
    // A part that does not fit is left out whole. The length stays below SWITCH_TEXT, so at least
    // one zero remains at the end.
    if (*length + n >= SWITCH_TEXT) return; // the fields keep the text far below this
    std::memcpy(text + *length, part, n);
    *length += n;
}

void switches_build(target_file* t) {
    // append copies no NUL, so the text relies on these zeros for its end.
    std::memset(t->new_text, 0, SWITCH_TEXT);
    size_t length = 0;
    for (const switch_desc& desc : switch_set) {
        const char* value = switch_value(t, desc);
        if (desc.kind == SW_CLEAR) continue;
        if (desc.kind == SW_WEITEK || desc.kind == SW_FLAG) {
            if (!flag_set(value)) continue;
            append(t->new_text, &length, desc.text);
            // The trailing blank separates the switches: Weitek set and NI at 8 give "-1167 ON -NI
            // 8 ".
            append(t->new_text, &length, desc.kind == SW_WEITEK ? " ON " : " ");
        } else if (value[0]) {
            append(t->new_text, &length, desc.text);
            append(t->new_text, &length, " ");
            append(t->new_text, &length, value);
            append(t->new_text, &length, " ");
        }
    }
    // The full area is copied, zeros included, so nothing of a longer old text survives.
    std::memcpy(t->swblk + 2, t->new_text, SWITCH_TEXT);
}
