// Public header of the virtual PC: programs include it (the list is in README).
// The window that shows the visible page (only when built with SDL2).
#pragma once

#include <cstdint>
#include <string>

namespace pc {

// True when this build has a window and a display to open it on.
bool window_built_in();
bool window_display_available();

// Opens the window for the current visible page; false with a reason.
bool window_open(std::string& error);
void window_close();
bool window_is_open();
// The window closed and forgotten, as a fresh program has it.
void window_reset();

// Handles the window's events (its keys go to the keyboard queue; closing it
// counts as Esc and closes it) and redraws when the picture changed, at most
// every 30 ms unless redraw_now.
void window_serve(bool redraw_now);

// The key word of a key pressed in the window, from the window system's key
// code and modifier state; 0 when the key gives a character that arrives as
// text (or no key at all).
uint16_t window_key_word(int32_t keycode, uint16_t modifiers);

} // namespace pc
