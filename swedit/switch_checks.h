// The checks of the switch form's values. Each verdict routine judges a
// value; each check routine is a field's validation routine: it beeps and
// shows the message of a rejection, and returns 1 to have the field edited
// again, 0 to accept it.
#pragma once

struct form_field;

enum verdict {
    ACCEPT,
    REJECT,          // a beep and, where the check has one, its message
    REJECT_RANGE,    // real memory out of range
    REJECT_MULTIPLE, // real memory not a multiple of 16
};

verdict yes_no_verdict(const char* value);
verdict digits_verdict(const char* value);
verdict stack_size_verdict(const char* value);
verdict buffer_count_verdict(const char* value);
verdict real_memory_verdict(const char* value);
verdict drive_verdict(const char* value);

// The number a value reads as: leading blanks and a sign skipped, digits of
// base up to the first other character, saturated at [low, high] rather
// than wrapped.
long long read_number(const char* value, int base, long long low, long long high);

int check_yes_no(form_field* field);
int check_confirm(form_field* field);
int check_digits(form_field* field);
int check_stack_size(form_field* field);
int check_real_memory(form_field* field);
int check_buffer_count(form_field* field);
int check_drive(form_field* field);
