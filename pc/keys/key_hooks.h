// What the keyboard needs from the parts above it (the window, the terminal
// and its view, the drives), as routines the machine registers when it
// starts; and what those parts use to feed the queue. A routine left null is
// a part that is not there: no window, no standard input, nothing to swap.
#pragma once

#include <cstdint>

namespace pc {

struct KeyHooks {
    void (*swap_diskettes)();           // Ctrl-F4: the diskette drives swap
    bool (*window_open)();              // a window is showing and can deliver keys
    void (*window_serve)();             // the window opened, served and redrawn
    void (*picture_wait)();             // a wait for a key begins: the picture is shown
    bool (*input_live)();               // standard input may still deliver keys
    void (*input_read)(int timeout_ms); // standard input read into the queue
    void (*bios_wait)();                // a BIOS wait for a key begins: the text screen
    void (*message)(const char* line);  // a message of the virtual PC for standard error
};

extern KeyHooks key_hooks;

// True when the queue cannot take another key (the sources stop reading).
bool key_queue_full();

// An empty queue, no insert state, DOSPC_KEYS read again at the next use.
void keyboard_reset();

} // namespace pc
