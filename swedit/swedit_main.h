// The switch editor's run: options, the stages over the target list, and the
// exit step that runs at every end of the program.
#pragma once

// Runs the editor; returns the exit status of a normal end.
int swedit_main(int argc, char** argv);

// The exit step: closes every open target (its date and time set back),
// closes the windows, writes the version line while error_exit is 0, and
// puts the cursor at row 23.
void exit_cleanup();
