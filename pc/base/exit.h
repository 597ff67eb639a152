// The one way out of a program on the virtual PC: exit steps that run exactly
// once whichever way the program ends. Every part of pc/ may use it; programs
// reach it through pc/machine.h.
#pragma once

namespace pc {

// Registers an exit step of the program; program steps run before the virtual
// PC's own (screen output, terminal restore), each exactly once, on every way
// out: pc_exit, a return from main, std::exit, SIGINT, SIGTERM and SIGHUP.
// Steps run latest registered first. Registering the same step twice keeps one.
void pc_at_exit(void (*step)());

// Registers an exit step of the virtual PC itself (the parts in pc/); these
// run after all program steps, latest registered first.
void pc_at_exit_machine(void (*step)());

// Ends the program through the exit steps.
[[noreturn]] void pc_exit(int status);

// A host that runs a program many times in one process (the fuzz target) has
// pc_exit call the hook instead of ending: no exit step runs, the standard
// streams are flushed, and the hook must not return (it throws back to the
// host). Null removes it. A hook that returns lets the program end as usual.
void pc_set_exit_hook(void (*hook)(int status));

// Installs the end-of-program handling (atexit and the end signals) once.
void exit_steps_install();

} // namespace pc
