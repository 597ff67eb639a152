// SIGINT, SIGTERM and SIGHUP end a program on the virtual PC through its exit
// path: the signal is noted, and the program ends at its next call of a pc/
// service with status 128 + the signal's number; a second signal before
// then ends it at once (the terminal still put back).
#pragma once

namespace pc {

// What the end of a program needs from the terminal above: putting its modes
// back at a second signal (from the signal handler, so async-signal-safe),
// and answering a resize while the program waits. The machine registers them
// when it starts; null is no terminal to look after.
struct EndSignalHooks {
    void (*restore_terminal)();
    void (*answer_resize)();
};

extern EndSignalHooks end_signal_hooks;

void end_signals_install();
// No signal noted (the handlers stay installed).
void end_signals_reset();
// The signal noted and not yet taken, else 0.
int end_signal_pending();
// Ends the program (status 128 + n) when a signal is pending. Every service
// entry and every wait calls it (a resize of the terminal is answered here
// too, so the page is drawn anew while a program waits).
void end_signal_take();

} // namespace pc
