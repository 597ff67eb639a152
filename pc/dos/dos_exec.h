// Public header of the virtual PC: programs include it (the list is in README).
// Starting a child program (DOS 4Bh) and its exit status (4Dh). The program
// file is looked up where its name says (unchanged, then with ".COM", then
// ".EXE"); the first existing file must be a host executable (execute
// permission, and ELF or "#!") and runs without a shell: argv[0] the own
// name given, then the command tail split at blanks; in the DOS current
// directory, with DOS handles 0 to 2 as its standard files, and the host
// environment plus DOSPC_COMMAND_TAIL (the exact tail).
#pragma once

#include <cstdint>

namespace pc {

// The parameter block of 4Bh: the command tail as DOS keeps it (a length
// byte, the characters, CR) and the name the child gets as its own.
struct DosExecBlock {
    uint16_t environment; // unused: the child gets the host environment
    const uint8_t* command_tail;
    const char* own_name;
};

// The child's exit status (low 8 bits; 128+n after signal n), or -1 with
// the last error 2 or 3 (not found), 11 (not a host executable; a DOS "MZ"
// file also gets a note at exit), 13 (a tail over 126 characters).
int dos_exec(const char* program, const char* own_name, const char* tail);

// Whether the exec service would find a program file for the name (as named,
// then with ".COM", then ".EXE"), whether or not it could start it.
bool dos_program_exists(const char* program);

// As the C library's spawn: args[0] is the own name, the tail is the further
// arguments each after one blank; args ends with a null.
int dos_spawn(const char* program, const char* const* args);

// 4Dh: the last child's status in AL (AH 0), then 0 until the next child.
uint16_t dos_child_status();

// Gives the notes gathered for the end of the run to standard error, after
// the terminal is put back.
void dos_exit_notes();
// No child status and no notes, as before the first child.
void dos_exec_reset();

} // namespace pc
