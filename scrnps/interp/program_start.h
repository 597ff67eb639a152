// The previewer's program: returns the exit status.
#pragma once

int scrnps_main(int argc, char** argv);
