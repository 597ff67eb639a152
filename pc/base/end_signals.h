// SIGINT, SIGTERM and SIGHUP end a program on the virtual PC through its exit
// path: the signal is noted, and the program ends at its next call of a pc/
// service with status 128 + the signal's number; a second signal before
// then ends it at once (the terminal still put back).
#pragma once

namespace pc {

void end_signals_install();
// The signal noted and not yet taken, else 0.
int end_signal_pending();
// Ends the program (status 128 + n) when a signal is pending. Every service
// entry and every wait calls it (a resize of the terminal is answered here
// too, so the page is drawn anew while a program waits).
void end_signal_take();

} // namespace pc
