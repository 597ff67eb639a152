// Presenting the adapter's visible page on the host: in a window, as a PNG
// file, or not at all (DOSPC_SCREEN).
#pragma once

#include <cstdint>

namespace pc {

// The adapter calls this at the start of closegraph, while the picture is
// still there: the PNG is written once more and the window closes.
void screen_presenter_leaving_graphics();

// Reads and checks DOSPC_SCREEN (pc_start calls it); a bad value ends the
// program with status 2.
void screen_settings_check();

// The keyboard calls these: at a wait for a key (the PNG is written when the
// picture changed since the last one), and while waiting or testing for a key
// (the window is opened, served and redrawn, at most every 30 ms).
void screen_present_wait();
void screen_present_poll();

// The presenter and the window as a fresh program has them: the window
// closed, DOSPC_SCREEN read again at the next use, nothing written yet.
void presenter_reset();

} // namespace pc
