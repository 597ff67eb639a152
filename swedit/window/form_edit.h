// Forms: a sequence of fields edited with labels, help, validation and
// movement between fields.
#pragma once

#include "swedit/window/form_field.h"

// Runs the form; returns the key that ended it (Esc when the user aborted).
int form_edit(form_field* fields);
// The index of the next field after a field left with key; last + 1 when
// the form ends.
int next_field(int key, int index, int last);
