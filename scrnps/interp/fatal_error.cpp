// The one way a run ends on an error: a single line on standard error naming
// the error and the command being executed, then exit status 1 through the
// machine's exit steps (which still save what was drawn).
#include <cstring>

#include "pc/dos/dos_stream.h"
#include "pc/machine.h"
#include "scrnps/interp/ps_object.h"

const char* current_command = nullptr;

void current_command_reset() {
    current_command = nullptr;
}

void fatal_error(const char* error_name) {
    // The command may be the text of a string literal; its line breaks are
    // written as spaces so that the report stays one line.
    static char command[2048 + 1];
    std::strncpy(command, current_command ? current_command : "(null)", sizeof command - 1);
    for (char* c = command; *c; ++c) {
        if (*c == '\n' || *c == '\r') *c = ' ';
    }
    pc::dos_fprintf(pc::dos_stderr(), "%%%%[ Error: %s; OffendingCommand: %s ]%%%%\n", error_name,
                    command);
    pc::dos_fflush(pc::dos_stderr());
    pc::pc_exit(1);
}
