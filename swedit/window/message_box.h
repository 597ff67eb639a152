// Message boxes and the wait for a key after a message.
#pragma once

// Shows the message in a box and returns the low byte of the key pressed.
// Without memory for the box the message goes to the DOS console.
int ask_key(const char* message);
// Writes the message ("Strike a key when ready..." for null) at the cursor
// and waits for a key; returns its code.
int wait_key(const char* message);
