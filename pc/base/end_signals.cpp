// The deferred end on a signal.
#include "pc/base/end_signals.h"

#include <csignal>
#include <initializer_list>
#include <unistd.h>

#include "pc/base/exit.h"

namespace pc {

EndSignalHooks end_signal_hooks;

// Shared between the handler and the main code, hence volatile sig_atomic_t, which a signal cannot
// catch half written.
static volatile sig_atomic_t pending_signal = 0;
static volatile sig_atomic_t ending = 0;

// Only async-signal-safe calls here: the terminal restore writes and sets
// modes.
static void on_end_signal(int sig) {
    // A signal during the ending counts as a second one. _exit skips the exit steps, so the
    // terminal is restored here first.
    if (pending_signal != 0 || ending) {
        if (end_signal_hooks.restore_terminal) end_signal_hooks.restore_terminal();
        _exit(128 + sig);
    }
    pending_signal = sig;
}

void end_signals_install() {
    struct sigaction action = {};
    action.sa_handler = on_end_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaction(sig, &action, nullptr);
}

void end_signals_reset() {
    pending_signal = 0;
    ending = 0;
}

int end_signal_pending() {
    return pending_signal;
}

void end_signal_take() {
    if (end_signal_hooks.answer_resize) end_signal_hooks.answer_resize();
    const int sig = pending_signal;
    if (sig == 0 || ending) return;
    // Set before pc_exit, so an exit step that calls a service returns above instead of starting
    // another exit. SIGINT, number 2, gives status 130.
    ending = 1;
    pc_exit(128 + sig);
}

} // namespace pc
