// The display step: detects the graphics adapter, proposes the previewer's
// device for it, lets the user pick an alternative mode and the background,
// and writes DISPLAY.BAT into the main directory.
#pragma once

#include <string>

// Driver numbers as the adapter detection reports them.
constexpr int DRIVER_NONE = -2; // no graphics hardware

struct DetectedAdapter {
    int driver;
    const char* name;
    const char* resolution;
    const char* colours;
};

DetectedAdapter detect_adapter();

constexpr int DISPLAY_MODE_COUNT = 11;
constexpr int MAX_ALTERNATIVES = 7;

struct DisplayMode {
    const char* description;
    const char* device; // the previewer's word after "-device "
    int alternative_count;
    int alternatives[MAX_ALTERNATIVES]; // indexes into display_modes
};

extern const DisplayMode display_modes[DISPLAY_MODE_COUNT];

// The record proposed for a driver number, or -1 when none exists.
int proposed_mode(int driver);

// The previewer command for a device word, without the batch parameters.
std::string display_command(const std::string& device, bool black_background);

// The text of DISPLAY.BAT, lines ending in "\n" (stored as CR LF), no final
// line end.
std::string display_batch_text(const std::string& command, bool dos33);

// Runs the display screens, writes DISPLAY.BAT and sets display_command.
void select_display();
