// One field of a form; a form is an array of them ending with a field whose
// value is null.
#pragma once

#include <cstdint>

struct KVW_SCRN;

struct form_field {
    KVW_SCRN* win;     // the window that holds the field
    const char* label; // shown at the label position at form start, or null
    uint8_t label_row, label_col;
    char* value; // the value's buffer, size bytes
    uint8_t value_row, value_col;
    int16_t size;                            // size - 1 characters can be typed
    int16_t* last_key;                       // receives the key that ended the last edit
    uint8_t start_at_end;                    // the cursor starts behind the value
    uint8_t clear_first;                     // the first key that is not an exit key empties it
    uint8_t show_value;                      // the value is shown at form start
    uint8_t has_help;                        // 1: help is called
    const char* help_name;                   // the help entry's name, for help
    KVW_SCRN* help_win;                      // a window help keeps open during the edit, or null
    void (*help)(form_field* field, int on); // on before the edit, off after
    void (*after)(form_field* field);        // after an accepted value
    void (*before)(form_field* field);       // before the field is entered
    int (*validate)(form_field* field);      // 1: edit the field again
};
