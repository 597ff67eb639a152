// Planned failures of DOS services and of the allocation routine, from the
// DOSPC_FAULT items "dos:FN[:N]" (the Nth call of DOS function FN, in hex
// like 40, 42 or 5700, fails) and "alloc:N" (the Nth allocation fails).
#pragma once

namespace pc {

// Reads the items anew and restarts the counts; a bad item ends the program
// with status 2. Items of other parts of the machine are left alone.
void dos_faults_setup();
void dos_faults_reset(); // no fault planned, nothing counted

// Counts one call of DOS function `function` (with subfunction sub, the AL
// value, or -1 for a function without one) and tells whether this is the
// call that is to fail.
bool dos_fault(int function, int sub = -1);

// Counts one allocation request; true when it is to fail.
bool alloc_fault();

} // namespace pc
