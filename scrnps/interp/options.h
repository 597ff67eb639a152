// The settings read from the command line, set once before anything else
// happens and read by the screen set-up, the picture scaling and the
// animation run.
#pragma once

#include <cstdint>

struct Options {
    const char* device_name;    // -device; "" lets the adapter be detected
    const char* monitor;        // -monitor; "" when not given
    bool reverse_video;         // -reverse
    bool animation_mode;        // -animate
    const char* animation_file; // -animate's value; null when not given
    bool icon_size;             // -iconize: 64 by 64 when neither -w nor -h is given
    int16_t image_width;        // -w; 0 when not given
    int16_t image_height;       // -h; 0 when not given
    bool skip_background;       // -n: the screen set-up does not paint the background
    bool equal_scale;           // on unless -d: both plot axes get one scale factor
    const char* input_file;     // the last argument not beginning with "-"; null if none
};
extern Options options;
// Nothing read yet, as before parse_options.
void options_reset();

enum OptionsResult {
    OptionsOk,
    OptionsUsage,     // no argument at all
    OptionsBadOption, // bad_argument names the offending argument
};

// Resets the settings to their defaults and reads argv[1] .. argv[argc-1].
// Prints nothing: the program start reports usage and bad options.
OptionsResult parse_options(int argc, char** argv, const char** bad_argument);

// Writes the usage text to standard error, naming the program as started.
void print_usage(const char* program_name);
