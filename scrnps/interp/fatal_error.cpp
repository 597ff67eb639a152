// The one way a run ends on an error: a single line on standard error naming
// the error and the command being executed, then exit status 1 through the
// machine's exit steps (which still save what was drawn).
#include <cstddef>

#include "pc/dos/dos_stream.h"
#include "pc/machine.h"
#include "scrnps/interp/ps_object.h"

const char* current_command = nullptr;

void current_command_reset() {
    current_command = nullptr;
}

namespace {

constexpr size_t COMMAND_SHOWN = 2048; // characters of the command that are reported

// The command as the report shows it: line breaks as spaces, every other
// control character in caret notation (^[ for escape, ^? for delete), so a
// binary or hostile file cannot send control sequences to the user's
// terminal. Bytes 128 to 255 stay as they are. Each character takes at most
// two places, which the buffer allows for.
const char* printable_command(const char* text) {
    static char shown[2 * COMMAND_SHOWN + 1];
    size_t out = 0;
    for (size_t i = 0; i < COMMAND_SHOWN && text[i]; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n' || c == '\r') {
            shown[out++] = ' ';
        } else if (c < 0x20 || c == 0x7F) {
            shown[out++] = '^';
            shown[out++] = static_cast<char>(c ^ 0x40);
        } else {
            shown[out++] = static_cast<char>(c);
        }
    }
    shown[out] = '\0';
    return shown;
}

} // namespace

void fatal_error(const char* error_name) {
    const char* command = printable_command(current_command ? current_command : "(null)");
    pc::dos_fprintf(pc::dos_stderr(), "%%%%[ Error: %s; OffendingCommand: %s ]%%%%\n", error_name,
                    command);
    pc::dos_fflush(pc::dos_stderr());
    pc::pc_exit(1);
}
