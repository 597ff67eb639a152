// One target executable of the switch editor: where it is, its open stream,
// the blocks read from it, its switch values and its window; and the
// editor's globals.
#pragma once

#include <cstdint>

namespace pc {
struct DosStream;
}
struct KVW_SCRN;

constexpr int NAME_FIELD = 81; // 80 characters and NUL
constexpr int EXE_HDR_SIZE = 30;
constexpr int CFGBLK_SIZE = 472;
constexpr int SWBLK_SIZE = 514;
constexpr int SWITCH_TEXT = 512; // the text area of the switch block, from offset 2
constexpr int ERR_TEXT = 512;
constexpr int FLAG_FIELD = 3;
constexpr int VALUE_FIELD = 12;
constexpr int SWD_FIELD = 10;

struct target_file {
    char path[NAME_FIELD];  // the file that is opened; empty until located
    char name[NAME_FIELD];  // file name: searched along PATH, the window title
    char given[NAME_FIELD]; // name from the command line, or empty
    pc::DosStream* fp;      // the open file, or null
    uint16_t file_time;     // DOS time as read at open (0xFFFF: unreadable)
    uint16_t file_date;
    uint8_t exe_hdr[EXE_HDR_SIZE];
    uint8_t cfgblk[CFGBLK_SIZE];
    uint8_t swblk[SWBLK_SIZE];
    char new_text[SWITCH_TEXT];
    KVW_SCRN* win;
    int16_t err_code; // 0, or the failure that stopped this target (1 to 5)
    char err_text[ERR_TEXT];
    // The switch values.
    char weitek[FLAG_FIELD];
    char a20[FLAG_FIELD];
    char b0[FLAG_FIELD];
    char cemm[FLAG_FIELD];
    char extlow[VALUE_FIELD];
    char exthigh[VALUE_FIELD];
    char istk[VALUE_FIELD];
    char minreal[VALUE_FIELD];
    char maxreal[VALUE_FIELD];
    char ni[VALUE_FIELD];
    char nobim[FLAG_FIELD];
    char nopage[FLAG_FIELD];
    char swd[SWD_FIELD];
    char confirm[FLAG_FIELD];
    char vdisk[FLAG_FIELD];
    // A name given for this target that does not fit its field: it is
    // refused (the target cannot be opened), never cut. Null when none.
    const char* refused;
};

// The four targets, in the order the exit step follows.
enum target_index { FLICK, KELVEXE, OTHER, LPTPS, TARGET_COUNT };
extern target_file targets[TARGET_COUNT];

// The directory given with -p, ending in "\" when not empty.
extern char path_prefix[NAME_FIELD];
// A -p value that did not fit path_prefix, or null: every target that would
// be looked for there is refused.
extern const char* prefix_refused;
// 1 after a failure that ends the run in error: no version line at exit.
extern int16_t error_exit;

// All bytes zero, then the default name.
void target_init(target_file* target, const char* default_name);
// The switch values to their defaults; new_text and err_text all zero.
void switches_reset(target_file* target);
// Named, confirmed with "y", read without error and still open.
bool target_writable(const target_file* target);

// Copies text into a field of size bytes; false (the field untouched) when
// it does not fit.
bool copy_field(char* field, int size, const char* text);

// Every global of the editor as at program start: the four targets zeroed
// with their default names, no prefix, error_exit 0.
void swedit_state_reset();
