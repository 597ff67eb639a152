// Operators whose routines are not built yet: each ends the run with
// "notyetimplemented". A routine's line goes away when the routine is written.
#include "scrnps/interp/operators.h"
#include "scrnps/interp/ps_object.h"
