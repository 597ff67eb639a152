// The animation run: every picture of a list file drawn in turn, each screen
// stored as a frame of the animation file that replaces the list.
#pragma once

// Runs the whole animation mode; called instead of interpreting one file.
void animation_run();
