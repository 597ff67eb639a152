// The installer's three endings: not yet complete, fatal error, complete.
#include "ksetup/dialogue.h"
#include "ksetup/install_answers.h"
#include "pc/machine.h"
#include "pc/text/conio.h"

// Row 25 in the highlight colours, then one key from the BIOS (so a Ctrl-C
// here is just the key), the start-up attribute back and a clear screen.
[[noreturn]] static void exit_after_key(int status) {
    bottom_line_key("Hit any key to exit...");
    pc::normvideo();
    clear_screen();
    pc::pc_exit(status);
}

void quit_incomplete() {
    start_plain_screen();
    put_text(" Installation is not yet complete.\r\n");
    put_text(" Rerun KSETUP to continue installation.\r\n");
    exit_after_key(1);
}

void fatal_screen(const std::string& reason) {
    start_screen("Fatal Error");
    put_format("\r\n\r\nA Fatal Error has occurred for the following reason:\r\n %s\r\n",
               reason.c_str());
    pc::normvideo();
    pc::pc_exit(1);
}

static void show_path_advice(const char* dir) {
    put_format("\r\n Remember to put the directory %s on your path.\r\n\r\n", dir);
    put_text(" You can have the directory automatically put on your\r\n");
    put_text(" path by entering it in your AUTOEXEC.BAT file.\r\n\r\n");
    put_text(" If you already have a line in AUTOEXEC.BAT starting\r\n");
    put_format(" path=..., then simply add ...;%s to the end of the line.\r\n\r\n", dir);
    put_text(" If you do not have a line starting path=..., then add the line\r\n");
    put_format(" path=%s\r\n\r\n", dir);
    put_text(" Rerun AUTOEXEC.BAT to install the new path\r\n\r\n");
}

void complete_installation() {
    start_screen("Installation Complete.\r\n\r\n");
    if (install_answers.dir_not_on_path) show_path_advice(install_answers.main_dir.c_str());
    put_text(" After the path is correct, to run Kelvara, type KELV\r\n");
    put_text("\r\n You can change the way Kelvara is installed by re-running this\r\n"
             " installation program.\r\n");
    exit_after_key(0);
}
