// The previewer's program: returns the exit status.
#pragma once

int scrnps_main(int argc, char** argv);

// Puts every record of the previewer back as a fresh process has it, giving
// back what a run that ended early still holds (dash patterns, heap chunks),
// so that the next scrnps_main runs as a new program. The virtual PC under it
// has its own reset (pc_reset); a host that runs the program again calls both.
void scrnps_reset();
