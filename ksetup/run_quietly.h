// Runs an outside program with its standard output sent to the NUL device.
#pragma once

#include <string>
#include <vector>

// Standard output saved and sent to the NUL device, each failure reported
// on standard error ("dup error", "open NULL error", "cdup error") and
// passed over. Nothing happens while it is there already, so a caller can
// silence output early and run the child later.
void quiet_output();

// Starts `program_path` (tried as named, then with ".COM", then ".EXE"; the
// PATH is never searched) with `child_name` as the child's own name and
// `arguments` as its command tail, each after one blank, with standard
// output on NUL (quiet_output first). Returns the child's exit status, or
// -1 when it cannot be started. Standard output stays on the NUL device
// until run_quietly_restore is called; callers call it only after a status
// of 0 and go to fatal_screen otherwise.
int run_quietly(const std::string& program_path, const std::string& child_name,
                const std::vector<std::string>& arguments);

// Points standard output back at the saved handle and closes the copies.
void run_quietly_restore();
