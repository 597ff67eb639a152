/*
 * Draws the opening screens of the installation and turns two yes/no questions into flags in
 * install_answers. The title lines are placed by cursor position, while the text below them flows
 * from wherever the cursor was left. The two answers must be in before the later steps run, since
 * those choose their work and the text of the batch file by them.
 */
#include "ksetup/install_screens.h"

#include <string>

#include "ksetup/dialogue.h"
#include "ksetup/install_answers.h"

// Free space the installation needs, in megabytes.
constexpr int MEGABYTES_NEEDED = 8;

// One line centred for the width the BIOS reports; rows count from 1.
static void centre(int row, const std::string& text) {
    // On 80 columns "KSETUP" gives (80 - 6) / 2 = 37. The cast keeps the subtraction signed, so a
    // text wider than the screen cannot wrap to a huge column.
    int column = (screen_columns() - static_cast<int>(text.size())) / 2;
    move_cursor(row, column);
    put_text(text);
}

void show_title_lines() {
    centre(1, "KSETUP");
    centre(3, "MS-DOS 386 Kelvara");
    centre(4, "Installation Program Version 2.0");
}

void show_title() {
    start_plain_screen();
    show_title_lines();
    // The last centred line leaves the cursor on row 4, so the running text needs its own start.
    move_cursor(7, 1);
    put_text(" You can use this program both to install Kelvara for the\r\n");
    put_text(" first time from distribution diskettes, or to reinstall Kelvara\r\n");
    put_text(" once it is on your hard disk.\r\n\r\n");
    put_format(" To install Kelvara you will need at least %d megabytes of free\r\n"
               " hard disk space.\r\n\r\n",
               MEGABYTES_NEEDED);
    put_text(" This installation program has a number of steps.\r\n");
    put_text(" At each step, it will give a screen of instructions.\r\n");
    put_text(" You can always quit by pressing ESC.\r\n");
    put_text(" You can then redo the installation by running this program again.\r\n\r\n");
    put_text(" Each time there is a question, a default answer is shown in angle brackets.\r\n");
    put_text(" If you press ENTER, the default answer is used.\r\n");
    put_text(" If you give an explicit answer, press ENTER when you have finished.\r\n");
}

void ask_dos_version() {
    start_screen("MS-DOS Version\r\n\r\n");
    put_text(" You must specify whether or not the version of MS-DOS you are\r\n");
    put_text(" running is release 3.3 or later.  You can run Kelvara under\r\n");
    put_text(" any version of MS-DOS above 3.0.\r\n\r\n");
    install_answers.dos33 = ask_yes_no("Are you running MS-DOS version 3.3 or later? ", true);
}

void ask_installation_kind() {
    start_screen("Installation or reinstallation?\r\n\r\n");
    // This flag decides whether the diskette drive is asked for, the main directory created and
    // the distribution copied.
    install_answers.from_diskettes =
        ask_yes_no("Are you installing Kelvara from distribution diskettes? ", true);
}
