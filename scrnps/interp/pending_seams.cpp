// Start-up steps whose owners have not written them yet: each does nothing.
// A step's line goes away when the step is written.
#include "scrnps/device/screen.h"
