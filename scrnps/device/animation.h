// The animation run: every picture of a list file drawn in turn, each screen
// stored as a frame of the animation file that replaces the list.
#pragma once

namespace pc {
struct DosStream;
}

// Runs the whole animation mode; called instead of interpreting one file.
void animation_run();

// Appends one frame of the first display page to the file; returns the plane
// size the header reports, or -1 when the adapter has no frame dump.
long dump_frame(int driver, int mode, pc::DosStream* file);
