// The one way a run ends on an error: a single line on standard error naming
// the error and the command being executed, then exit status 1 through the
// machine's exit steps (which still save what was drawn).
#include "pc/dos_stream.h"
#include "pc/machine.h"
#include "scrnps/interp/ps_object.h"

const char* current_command = nullptr;

void fatal_error(const char* error_name) {
    pc::dos_fprintf(pc::dos_stderr(), "%%%%[ Error: %s; OffendingCommand: %s ]%%%%\n", error_name,
                    current_command ? current_command : "(null)");
    pc::dos_fflush(pc::dos_stderr());
    pc::pc_exit(1);
}
