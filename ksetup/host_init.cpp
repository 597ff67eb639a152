// init.k in the packages directory: the Hardcopy (or HardcopyF) command and
// the display function, both of which write a picture to the temporary file
// and run the printer interpreter or the previewer on it.
#include "ksetup/host_init.h"

#include "ksetup/dialogue.h"
#include "ksetup/dos_path.h"
#include "ksetup/dos_text_file.h"
#include "ksetup/install_answers.h"
#include "ksetup/install_steps.h"
#include "ksetup/start_batch.h"

// The definition to a file, then the one to the printer; each takes the
// temporary drive, the printer command and the temporary file, in order.
static const char* const HARDCOPY_TO_FILE =
    "HardcopyF::usage =\n\"HardcopyF[graphics,filename] processes graphics and puts the output "
    "in filename.\"\n\nHardcopyF[g_,f_] := \n\tBlock[{},\n\t\tDisplay[\"%s\\\\tempfile\",g]; "
    "\n\t\tRun[\"%s\\\\tempfile -file \",f];\n\t\tRun[\"del %s\"];\n\t\tg\n\t]\n";
static const char* const HARDCOPY_TO_PRINTER =
    "Hardcopy::usage =\n\"Hardcopy[graphics] sends graphics to the default hardcopy "
    "device.\"\n\nHardcopy[g_] := \n\tBlock[{},\n\t\tDisplay[\"%s\\\\tempfile\",g]; "
    "\n\t\tRun[\"%s\\\\tempfile\"];\n\t\tRun[\"del %s\"];\n\t\tg\n\t]\n";
// Takes the temporary drive, the display command and the temporary drive twice.
static const char* const DISPLAY_FUNCTION =
    "$DisplayFunction := (Display[\"%s\\\\tempfile\",#]; Run[\"%s %s\\\\tempfile\"]; "
    "Run[\"del %s\\\\tempfile\"]; #)&\n";

std::string host_init_text(const std::string& ps_temp_drive, const std::string& display_command,
                           const std::string& printer_command, bool print_to_file) {
    const std::string t = escape_backslashes(ps_temp_drive);
    const std::string d = escape_backslashes(display_command);
    const std::string p = escape_backslashes(printer_command) + t;
    const std::string f = t + "\\\\tempfile";
    const std::string definition = format_string(
        print_to_file ? HARDCOPY_TO_FILE : HARDCOPY_TO_PRINTER, t.c_str(), p.c_str(), f.c_str());
    const std::string display =
        format_string(DISPLAY_FUNCTION, t.c_str(), d.c_str(), t.c_str(), t.c_str());
    return definition + "\n\n" + display;
}

void write_host_init() {
    const std::string path = join_dos_path(install_answers.packages_dir, "init.k");
    // The text follows whatever the printer step left on the screen, and
    // the pause comes before the file exists.
    put_format("\r\n Now writing file: %s\r\n", path.c_str());
    pause_or_quit();
    const int handle = create_text_file(path);
    finish_text_file(handle, path,
                     host_init_text(install_answers.ps_temp_drive, install_answers.display_command,
                                    install_answers.printer_command,
                                    install_answers.print_to_file));
}
