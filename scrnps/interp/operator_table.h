// The vocabulary known at start: every built-in name with its routine.
#pragma once

#include "scrnps/interp/ps_object.h"

struct OperatorEntry {
    const char* name;
    OperatorRoutine routine;
};

constexpr int OPERATOR_COUNT = 86;
extern const OperatorEntry OPERATOR_TABLE[OPERATOR_COUNT];

// Creates the name table and registers every name of the table.
void register_operators();
