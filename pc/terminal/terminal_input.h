// Standard input as a source of the keyboard queue: a terminal is read in raw
// mode and its bytes decoded into PC keys, anything else is read as plain
// characters. Bytes are read only while the queue has room, so no typed-ahead
// or piped key is lost.
#pragma once

namespace pc {

// True while standard input may still deliver keys (it has not ended, or
// bytes read from it are not keys yet).
bool terminal_input_live();

// Turns the bytes read so far into keys while the queue has room, and reads
// more, waiting up to timeout_ms for them.
void terminal_input_read(int timeout_ms);

// Nothing read yet: standard input is looked at afresh at the next read.
void terminal_input_reset();

} // namespace pc
