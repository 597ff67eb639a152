// Machine settings: the DOSPC_* environment variables that describe the
// virtual PC's hardware. Only pc/ reads them.
#pragma once

namespace pc {

// The value of a setting, or null when it is not set.
const char* setting(const char* name);

// Ends the program with one line naming the setting and status 2.
[[noreturn]] void setting_error(const char* name, const char* value, const char* expected);

// DOSPC_FAULT is a ","-separated list of items "what" or "what:N" (for
// example "driver", "initgraph:-3", "dos:40:2"). Returns true when an item
// starts with `what`; the rest after "what:" is copied to rest (size bytes).
bool fault_item(const char* what, char* rest = nullptr, int size = 0);

} // namespace pc
