// The previewer's records back to a fresh start, module by module. The
// graphics state goes first (it frees its dash patterns, which live outside
// the heap, and reads its levels from the heap), the heap last.
#include "scrnps/device/colour.h"
#include "scrnps/device/device_profile.h"
#include "scrnps/device/screen.h"
#include "scrnps/graphics/gstate.h"
#include "scrnps/graphics/path_buffer.h"
#include "scrnps/interp/interpreter.h"
#include "scrnps/interp/options.h"
#include "scrnps/interp/program_start.h"
#include "scrnps/interp/ps_object.h"
#include "scrnps/interp/scanner.h"
#include "scrnps/picture/picture_scale.h"

void scrnps_reset() {
    gstate_reset();
    path_reset();
    stack_reset();
    dict_reset();
    scanner_reset();
    interpreter_reset();
    current_command_reset();
    options_reset();
    device_profile_reset();
    colour_reset();
    picture_reset();
    screen_reset();
    heap_reset();
}
