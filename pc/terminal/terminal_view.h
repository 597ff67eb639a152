// The text page shown on the terminal (DOSPC_TEXT=terminal) and the dump
// snapshots (dump:FILE). The view starts when the page first differs from a
// fresh one, so a program that never uses the text screen leaves the terminal
// alone; from then on the alternate screen shows the page, in raw mode with
// auto-wrap off, until the end, when the terminal is put back and the last
// screen is printed as plain text.
#pragma once

#include <string>

#include "pc/text/text_page.h"

namespace pc {

// The page changed: sent at once unless the last sending was less than a
// thirtieth of a second ago.
void text_view_tick();
// Sends the changes now: before a key wait, a DOS call, a child.
void text_view_flush();
// A program is about to wait for a key (reason "bios-key", "dos-key" or
// "line-input"): the changes are sent and a dump snapshot is taken.
void text_key_request(const char* reason);
// The keyboard calls this at every BIOS wait for a key: the changes are sent,
// and a "bios-key" snapshot is taken unless a DOS read (which took its own)
// is waiting through it.
void text_bios_key_wait();
// Brackets a DOS read or line input that waits through the BIOS.
void text_dos_read(bool reading);
// Called whenever the program is woken from a wait: a resize of the terminal
// is answered at once (the page drawn anew, or the too-small line).
void text_view_poll();
// A message of the virtual PC for standard error: while the view shows the
// page it is kept and printed after the terminal is put back, else at once.
void text_view_message(const char* line);
// A speaker sound: BEL on the terminal.
void text_view_bell();
// Around a child process: the terminal gets its usual modes (cursor shown,
// colours reset, auto-wrap on) and afterwards the whole page is redrawn.
void text_view_child_start();
void text_view_child_end();
// A view still showing ends as at the end of the program (the terminal put
// back, the page printed); then the view is as a fresh program has it.
void text_view_reset();
// The page as the plain text left on the terminal at the end: the rows down
// to the last non-blank one and at least to the row above the cursor, in
// UTF-8, trailing blanks dropped, each ending in "\n".
std::string text_plain_rows(const TextPage& page);

} // namespace pc
