// The machine: it knows every part of the virtual PC, joins the lower parts to
// the higher ones they serve, and checks every part's settings at the start.
#include "pc/machine.h"

#include "pc/base/end_signals.h"
#include "pc/display/present.h"
#include "pc/display/window.h"
#include "pc/dos/con_device.h"
#include "pc/dos/dos_drive_table.h"
#include "pc/dos/dos_environment.h"
#include "pc/dos/dos_errors.h"
#include "pc/dos/dos_exec.h"
#include "pc/dos/dos_faults.h"
#include "pc/dos/dos_handle_table.h"
#include "pc/dos/dos_keys.h"
#include "pc/dos/dos_memory.h"
#include "pc/dos/dos_settings.h"
#include "pc/dos/dos_stream_state.h"
#include "pc/keys/breaks.h"
#include "pc/keys/key_hooks.h"
#include "pc/keys/keyboard.h"
#include "pc/terminal/terminal.h"
#include "pc/terminal/terminal_input.h"
#include "pc/terminal/terminal_view.h"
#include "pc/text/text_dump.h"
#include "pc/text/text_hooks.h"
#include "pc/text/text_page.h"
#include "pc/text/text_settings.h"
#include "pc/video/adapter_hooks.h"
#include "pc/video/adapter_state.h"
#include "pc/video/graphics.h"

namespace pc {

// The lower parts reach the higher ones only through these routines.
static void connect_parts() {
    end_signal_hooks = {.restore_terminal = terminal_restore, .answer_resize = text_view_poll};
    adapter_hooks = {.leaving_graphics = screen_presenter_leaving_graphics};
    text_hooks = {.page_changed = text_view_tick,
                  .sound = text_view_bell,
                  .read_key = dos_read_key,
                  .key_waiting = dos_key_waiting};
    key_hooks = {.swap_diskettes = dos_swap_diskettes,
                 .window_open = window_is_open,
                 .window_serve = screen_present_poll,
                 .picture_wait = screen_present_wait,
                 .input_live = terminal_input_live,
                 .input_read = terminal_input_read,
                 .bios_wait = text_bios_key_wait,
                 .message = text_view_message};
}

void pc_start() {
    connect_parts();
    exit_steps_install();
    graphics_settings_check();
    screen_settings_check();
    keyboard_settings_check();
    text_settings_check();
    // The terminal's modes as the program found them, kept for its children
    // before anything sets raw mode.
    con_note_normal_modes();
    dos_settings_check();
}

// From the top down: a part lets go of what it holds (streams flushed
// through their handles, the view printing the page) before the parts under
// it start over.
void pc_reset() {
    dos_streams_reset();
    dos_handles_reset();
    dos_exec_reset();
    con_reset();
    dos_keys_reset();
    dos_environment_reset();
    dos_faults_reset();
    dos_memory_reset();
    dos_errors_reset();
    dos_drives_reset();
    text_view_reset();
    terminal_input_reset();
    terminal_reset();
    presenter_reset();
    keyboard_reset();
    breaks_reset();
    text_dump_reset();
    conio_reset();
    text_settings_forget();
    text_page_forget();
    adapter_modes_reset();
    video_memory_reset();
    palette_forget();
    text_settings_reset();
    adapter_settings_forget();
    end_signals_reset();
    connect_parts();
}

} // namespace pc
