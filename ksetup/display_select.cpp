// The graphics display and background screens and DISPLAY.BAT.
#include "ksetup/display_select.h"

#include "ksetup/dialogue.h"
#include "ksetup/dos_path.h"
#include "ksetup/dos_text_file.h"
#include "ksetup/install_answers.h"

// With no graphics hardware there is no record to propose: the previewer
// then looks for an adapter itself on each run.
static const char* const DEVICE_WHEN_NONE = "detect";

// The list of alternatives and the mode question. The chosen record, or -1
// after an invalid answer (the message is shown and the pause taken).
static int ask_alternative(const DisplayMode& proposed) {
    start_screen("Select Non-Default Video Mode.\r\n\r\n");
    put_text(" The following modes are supported\r\n");
    for (int i = 0; i < proposed.alternative_count; ++i)
        put_format("%d    %s\r\n", i, display_modes[proposed.alternatives[i]].description);
    const std::string answer = ask_text(" Give the mode you wish to use: ", "0", 2);
    // The answer is one character (an empty line gives the default); its code
    // is taken unsigned so that bytes above 127 are out of range whatever the
    // signedness of char.
    const int value = static_cast<unsigned char>(first_char(answer)) - '0';
    if (value >= 0 && value < proposed.alternative_count) return proposed.alternatives[value];
    put_format(" %s is an invalid choice, try again.\r\n", answer.c_str());
    pause_or_quit();
    return -1;
}

// The graphics display screen, repeated whole after an invalid mode. The
// device word of the record chosen or proposed.
static std::string choose_device() {
    for (;;) {
        start_screen("Select Graphics Display.\r\n\r\n");
        const DetectedAdapter adapter = detect_adapter();
        put_text(" With your present computer configuration, Kelvara\r\n");
        put_format(" will use the %s graphics display with %s resolution and %s colors.\r\n\r\n",
                   adapter.name, adapter.resolution, adapter.colours);
        const int proposed = proposed_mode(adapter.driver);
        if (proposed < 0) return DEVICE_WHEN_NONE;
        const DisplayMode& record = display_modes[proposed];
        if (record.alternative_count == 0) return record.device;
        if (!ask_yes_no("Do you wish to wish to change this default? ", false))
            return record.device;
        const int chosen = ask_alternative(record);
        if (chosen >= 0) return display_modes[chosen].device;
    }
}

static bool ask_black_background() {
    start_screen("Background Color.\r\n\r\n");
    put_text(" Kelvara will produce graphics on a white background.\r\n\r\n");
    return ask_yes_no("Do you want to use a black background instead? ", false);
}

std::string display_command(const std::string& device, bool black_background) {
    std::string command = "scrnps -monitor 1 ";
    if (black_background) command += "-reverse ";
    return command + "-device " + device;
}

std::string display_batch_text(const std::string& command, bool dos33) {
    return std::string(dos33 ? "@echo off\n" : "echo off\n") + command + " %1 %2 %3 %4";
}

void select_display() {
    const std::string device = choose_device();
    const bool black = ask_black_background();
    install_answers.display_command = display_command(device, black);
    const std::string path = join_dos_path(install_answers.main_dir, "DISPLAY.BAT");
    put_format("\r\n\r\n Now writing file: %s\r\n", path.c_str());
    finish_text_file(create_text_file(path), path,
                     display_batch_text(install_answers.display_command, install_answers.dos33));
    pause_or_quit();
}
