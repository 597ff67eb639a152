// Executing names, records and procedures.
#pragma once

#include "scrnps/interp/ps_object.h"

// How deep procedures may run inside one another; one level deeper ends the
// run with "limitcheck" instead of exhausting the machine's stack.
constexpr int MAX_PROCEDURE_DEPTH = 10000;

// Starts the interpreter afresh for another run in the same process: no
// procedure is running, and at most `procedure_runs` procedure runs follow
// before the run ends with "limitcheck". Ordinary runs are not bounded; a host
// that must end every run soon (the fuzz target) bounds them so.
void interpreter_restart(uint64_t procedure_runs);
// As a fresh program has it: no procedure running, runs not bounded.
void interpreter_reset();
// Ends the run at its next procedure run with "limitcheck". Safe to call from
// another thread while the run goes on (a host's watchdog).
void interpreter_stop();
// Ends the run with "limitcheck" when it has been stopped or has used up its
// procedure runs. Drawing calls it for every thing it draws, so that a stopped
// run also ends in the middle of one long stroke or fill.
void interpreter_check_stop();

// Looks the name up and executes its value; "undefined" when it has none.
void execute_name(const char* name);
// Operators run, executable names are executed, procedures run, and any
// other record is pushed.
void execute_object(const PsObject& record);
// Executes the name record's text (made by make_name): its value acts.
void execute_name_record(const char* name);
// Runs the elements in order; a procedure element is pushed, not run. Stops
// before the next element once the exit flag is set.
void run_procedure(const ArrayHeader* procedure);
