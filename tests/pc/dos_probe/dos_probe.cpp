// dos_probe: runs DOS services on the virtual PC for the tests, one command
// after another, and reports each result on standard error:
//
//   cd DIR                      change directory        -> "cd RESULT"
//   close HANDLE                close a handle          -> "close RESULT"
//   exec PROGRAM OWN TAIL       start a child           -> "exec STATUS ERROR"
//   quiet PROGRAM OWN ARG       the same with standard output sent to NUL,
//                               then given back         -> "quiet STATUS"
//   key NAME                    wait for one key, then try to open NAME
//                                                       -> "key found" or "key missing ERROR"
//   lines NAME TEXT             TEXT on standard output and standard error
//                               and into the new DOS text file NAME
//
// Started as a child itself (DOSPC_COMMAND_TAIL is set) it prints its own
// argv[0] on standard output and ends.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "pc/dos/dos_errors.h"
#include "pc/dos/dos_exec.h"
#include "pc/dos/dos_files.h"
#include "pc/dos/dos_handles.h"
#include "pc/dos/dos_stream.h"
#include "pc/keys/keyboard.h"
#include "pc/machine.h"

namespace {

// Part of the installer's way of running a program quietly.
int run_quietly(const char* program, const char* own, const char* arg) {
    int saved = pc::dos_dup(1);
    int nul = pc::dos_open("\\DEV\\NUL", 1);
    if (pc::dos_force_dup(nul, 1) < 0) pc::dos_perror("cdup error");
    const char* args[] = {own, arg, nullptr};
    int status = pc::dos_spawn(program, args);
    pc::dos_force_dup(saved, 1);
    pc::dos_close(saved);
    pc::dos_close(nul);
    return status;
}

// The same text through the three kinds of text stream: standard output,
// standard error and a file on a DOS drive.
void write_lines(const char* name, const char* text) {
    pc::dos_fputs(text, pc::dos_stdout());
    pc::dos_fflush(pc::dos_stdout());
    pc::dos_fputs(text, pc::dos_stderr());
    pc::DosStream* file = pc::dos_fopen(name, "w");
    if (!file || pc::dos_fputs(text, file) != 0 || pc::dos_fclose(file) != 0) pc::dos_perror(name);
}

int run(int argc, char** argv) {
    pc::DosStream* report = pc::dos_stderr();
    for (int i = 1; i < argc; ++i) {
        std::string command = argv[i];
        if (command == "cd" && i + 1 < argc) {
            pc::dos_fprintf(report, "cd %d\n", pc::dos_change_directory(argv[++i]));
        } else if (command == "close" && i + 1 < argc) {
            pc::dos_fprintf(report, "close %d\n", pc::dos_close(std::atoi(argv[++i])));
        } else if (command == "exec" && i + 3 < argc) {
            int status = pc::dos_exec(argv[i + 1], argv[i + 2], argv[i + 3]);
            pc::dos_fprintf(report, "exec %d %d\n", status, status < 0 ? pc::dos_last_error() : 0);
            i += 3;
        } else if (command == "quiet" && i + 3 < argc) {
            pc::dos_fprintf(report, "quiet %d\n",
                            run_quietly(argv[i + 1], argv[i + 2], argv[i + 3]));
            i += 3;
        } else if (command == "key" && i + 1 < argc) {
            pc::bios_read_key();
            int h = pc::dos_open(argv[++i], 0);
            if (h >= 0)
                pc::dos_fprintf(report, "key found\n");
            else
                pc::dos_fprintf(report, "key missing %d\n", -h);
        } else if (command == "lines" && i + 2 < argc) {
            write_lines(argv[i + 1], argv[i + 2]);
            i += 2;
        } else {
            pc::dos_fprintf(report, "unknown command %s\n", argv[i]);
            return 2;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (std::getenv("DOSPC_COMMAND_TAIL")) {
        std::printf("argv0=%s\n", argv[0]);
        return 0;
    }
    pc::pc_start();
    pc::pc_exit(run(argc, argv));
}
