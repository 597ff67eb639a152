/*
 * Holds the state the whole editor shares, and the helpers that reset, test and fill it.
 * swedit_state_reset gives the targets their default names and has to run before the options are
 * read, because it wipes the names and refusals they leave.
 */
#include "swedit/target_file.h"

#include <cstring>
#include <initializer_list>

target_file targets[TARGET_COUNT];
char path_prefix[NAME_FIELD];
const char* prefix_refused;
int16_t error_exit;

void target_init(target_file* target, const char* default_name) {
    // This also wipes the file and window handles, so neither may be open when a target is
    // initialized.
    std::memset(target, 0, sizeof *target);
    copy_field(target->name, NAME_FIELD, default_name);
}

static void set_flag(char* field) {
    std::memset(field, 0, FLAG_FIELD);
    field[0] = 'N';
}

// The names, the open file and err_code are kept, so -CLEAR can call this in the middle of a
// parse.
void switches_reset(target_file* t) {
    for (char* flag :
         {t->weitek, t->a20, t->b0, t->cemm, t->nobim, t->nopage, t->confirm, t->vdisk})
        set_flag(flag);
    for (char* value : {t->extlow, t->exthigh, t->istk, t->minreal, t->maxreal, t->ni})
        std::memset(value, 0, VALUE_FIELD);
    std::memset(t->swd, 0, SWD_FIELD);
    std::memset(t->new_text, 0, SWITCH_TEXT);
    std::memset(t->err_text, 0, ERR_TEXT);
}

bool target_writable(const target_file* t) {
    return t->name[0] != '\0' && (t->confirm[0] == 'Y' || t->confirm[0] == 'y') &&
           t->err_code == 0 && t->fp != nullptr;
}

bool copy_field(char* field, int size, const char* text) {
    size_t length = std::strlen(text);
    // On failure the field keeps its old content, so callers that must not use it clear it
    // themselves.
    if (size < 1 || length >= static_cast<size_t>(size)) return false;
    std::memcpy(field, text, length + 1);
    return true;
}

void swedit_state_reset() {
    target_init(&targets[FLICK], "flick.exe");
    target_init(&targets[KELVEXE], "kelvexe.exe");
    target_init(&targets[OTHER], "");
    target_init(&targets[LPTPS], "lptps.exe");
    std::memset(path_prefix, 0, sizeof path_prefix);
    prefix_refused = nullptr;
    error_exit = 0;
}
