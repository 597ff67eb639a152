// The batch file screen: whether the main directory is on the DOS PATH,
// and kelv.bat, which starts the kernel with the package search path.
// Also the PostScript temporary files drive.
#include "ksetup/start_batch.h"

#include "ksetup/dialogue.h"
#include "ksetup/dos_path.h"
#include "ksetup/dos_text_file.h"
#include "ksetup/install_answers.h"
#include "ksetup/install_steps.h"
#include "pc/dos/dos_environment.h"
#include "pc/dos/dos_handles.h"

static std::string without_trailing_backslash(const std::string& text) {
    if (!text.empty() && text.back() == '\\') return text.substr(0, text.size() - 1);
    return text;
}

bool path_contains(const char* search_path, const std::string& directory) {
    const std::string wanted = dos_upper(without_trailing_backslash(directory));
    for (const std::string& entry : pc::search_path_entries(search_path))
        if (dos_upper(without_trailing_backslash(entry)) == wanted) return true;
    return false;
}

std::string escape_backslashes(const std::string& text) {
    std::string out;
    for (char ch : text) {
        // The extra backslash goes in ahead of the original, so C:\KELV\packages becomes
        // C:\\KELV\\packages.
        if (ch == '\\') out += '\\';
        out += ch;
    }
    return out;
}

// From DOS 3.3 a leading "@" keeps a batch line from being echoed. Earlier versions do not know
// it, so a blank takes its place.
std::string start_batch_first_line(bool dos33) {
    return std::string(dos33 ? "@" : " ") + "echo off\n";
}

std::string start_batch_second_line(const std::string& main_dir) {
    // $Path={\".\",\"C:\\KELV\\packages\"}: the kernel's own string quoting.
    const std::string search =
        "$Path={\\\".\\\",\\\"" + escape_backslashes(join_dos_path(main_dir, "packages")) + "\\\"}";
    // For C:\KELV the line is: kelvexe -run "$Path={\".\",\"C:\\KELV\\packages\"}" %1 %2 %3 %4.
    // The backslashes before the inner quotes keep them inside the one quoted argument, and %1 to
    // %4 pass on the user's own arguments.
    return "kelvexe -run \"" + search + "\" %1 %2 %3 %4\n";
}

// Only advises the user; AUTOEXEC.BAT is not touched here.
static void tell_not_on_path(const std::string& main_dir) {
    put_format("\r\n The directory %s you specified is not on the current path.\r\n",
               main_dir.c_str());
    put_text(" After you have finished running this installation program,\r\n");
    put_text(" you may want to change your AUTOEXEC.BAT file to include the\r\n");
    put_text(" directory in your PATH setting.\r\n");
}

// Must not return: write_start_batch has closed its file handle by then and would go on to write
// through it.
void end_command_too_long(const std::string& formed) {
    start_plain_screen();
    put_text(formed);
    put_text(" Remove the created directories and re-install, this time using a shorter path "
             "name.\r\n");
    pause_or_quit();
    quit_incomplete();
}

void write_start_batch() {
    const std::string& main_dir = install_answers.main_dir;
    start_screen("Creating Batch Files.\r\n\r\n");
    put_text(" Kelvara is executed from a batch file.\r\n\r\n");
    put_text(" This batch file will be created in the main Kelvara directory.\r\r\n");
    put_text(" This directory must be included in your current MS-DOS PATH.\r\n");
    const char* search_path = pc::dos_getenv("PATH");
    // A null search_path is shown as empty text, because %s needs a string.
    put_format("\r\n Your current PATH is %s.\r\n", search_path ? search_path : "");
    install_answers.dir_not_on_path = !path_contains(search_path, main_dir);
    if (install_answers.dir_not_on_path) tell_not_on_path(main_dir);

    const std::string path = join_dos_path(main_dir, "kelv.bat");
    put_format("\r\n Creating batch file %s.\r\n", path.c_str());
    const int handle = create_text_file(path);
    const std::string second = start_batch_second_line(main_dir);
    // Exactly 128 still passes. The fixed parts take 46 characters, line feed included, so the
    // escaped packages path may have 82; C:\\KELV\\packages has 18, which makes 64. Doubled
    // backslashes count twice.
    if (second.size() > BATCH_LINE_LIMIT) {
        // The file stays, empty, as the message says to start again.
        pc::dos_close(handle);
        end_command_too_long(format_string(
            " The command line formed\r\n%s\r\nis to long to be processed by MS-DOS.\r\n",
            second.c_str()));
    }
    finish_text_file(handle, path, start_batch_first_line(install_answers.dos33) + second);
    pause_or_quit();
}

void ask_ps_temp_drive() {
    install_answers.ps_temp_drive =
        ask_drive("PostScript Temporary Files.\r\n\r\n",
                  " You now need to specify where to put temporary PostScript files \r\n"
                  " containing Kelvara graphics.\r\n\r\n"
                  " For efficiency, you should, if possible, put these on a virtual disk.\r\n\r\n",
                  "Give the drive for PostScript temporary files ", "d:", ends_in_colon);
}
