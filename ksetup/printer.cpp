// The printer selection screen, the HP resolution screen, the output file
// or port, and hardcopy.bat in the main directory.
#include "ksetup/printer.h"

#include "ksetup/dialogue.h"
#include "ksetup/dos_path.h"
#include "ksetup/dos_text_file.h"
#include "ksetup/install_answers.h"
#include "ksetup/install_steps.h"
#include "ksetup/start_batch.h"

// The order must match the menu in ask_printer_row, row 1 being the first entry. Entries end in a
// space so that the next words can follow directly, except "-printer hplj.", which the resolution
// completes.
static const char* const PRINTER_WORDS[] = {
    "-printer ps ",       "-printer hplj.",    "-printer toshp3 ",
    "-printer fx ",       "-printer ibmpro ",  "-printer ibmpro24 ",
    "-printer ibmq5204 ", "-printer epsonlq ", "-printer eps ",
};
// These two rows get special treatment, so they must move along with the table and the menu.
constexpr int HP_ROW = 2;
constexpr int EPS_ROW = 9;

// Joined to the printer words without a gap: choice 3 makes "-printer hplj.150 ".
static const char* const HP_RESOLUTIONS[] = {"75 ", "100 ", "150 ", "300 "};

const char* printer_words(int row) {
    // Row 0 and anything past 9 give an empty text instead of reading outside the table.
    return row >= 1 && row <= 9 ? PRINTER_WORDS[row - 1] : "";
}

// The two command texts the step builds side by side: hardcopy's also
// names the output file when there is one.
struct PrinterCommands {
    std::string printer = "lptps ";
    std::string hardcopy = "lptps ";
    // Words common to both commands go through here, which keeps the two equal apart from the
    // output file.
    void append(const std::string& words) {
        printer += words;
        hardcopy += words;
    }
};

// The row chosen, 0 to 9; invalid answers show the message, pause, and
// bring the screen back.
static int ask_printer_row() {
    for (;;) {
        start_screen("Printer Selection.\r\n\r\n");
        put_text("Printers supported:\r\n\r\n0:     No Printer\r\n1:     PostScript\r\n2:     HP "
                 "Laserjet Series II\r\n3:     Toshiba P series\r\n4:     Epson FX series\r\n5:  "
                 "   IBM Proprinter, Proprinter II, Proprinter XL\r\n6:     IBM Proprinter24, "
                 "Proprinter24 XL\r\n7:     IBM Quickwriter 5204 and 5202\r\n8:     Epson LQ "
                 "series printers\r\n9:     Encapsulated PostScript File\r\n");
        const char first = first_char(ask_text("\r\n Specify your printer: ", "1", 2));
        // Only the first character counts, so "12" selects row 1. The range test also makes the
        // subtraction give 0 to 9.
        if (first >= '0' && first <= '9') return first - '0';
        put_text("Invalid choice\r\n");
        pause_or_quit();
    }
}

static const char* ask_hp_resolution() {
    for (;;) {
        start_plain_screen();
        put_text(" Pick your HP resolution:\r\n\r\n");
        put_text("Resolutions supported:\r\n\r\n1:     75 x 75 dpi\r\n2:     100 x 100 dpi\r\n3:  "
                 "   150 x 150 dpi\r\n4:     300 x 300 dpi\r\n");
        put_text("\r\n\r\n Note: 300 DPI resolution requires an HP Laserjet with\r\n");
        put_text(" at least 1 megabyte of memory\r\n\r\n");
        const char first = first_char(ask_text(" Resolution choice ", "3", 2));
        // The test keeps the index within the four resolutions, "1" being index 0.
        if (first >= '1' && first <= '4') return HP_RESOLUTIONS[first - '1'];
        put_text(" Invalid choice\r\n");
        pause_or_quit();
    }
}

// Output to a file (hardcopy names it) or to a port (one trailing ":" off).
static void ask_destination(int row, PrinterCommands* commands) {
    // Encapsulated PostScript always goes to a file, so the question is skipped for it.
    bool to_file = row == EPS_ROW;
    if (!to_file) {
        const char first =
            first_char(ask_text("\n\r Printer output to file or port (F/P)? ", "P", 2));
        // Any answer other than one starting with F or f means a port.
        to_file = first == 'F' || first == 'f';
    }
    if (to_file) {
        // %2 is the second parameter of hardcopy.bat. The printer command leaves the file out
        // because the HardcopyF definition in init.k adds its own "-file ".
        commands->hardcopy += "-file %2 ";
        install_answers.print_to_file = true;
        return;
    }
    std::string port = ask_text(" \n\r Printer is connected to port ", "LPT1", 5);
    // "LPT1:" and "LPT1" both end up as "-dev LPT1 ".
    if (ends_in_colon(port)) port.pop_back();
    commands->append("-dev " + port + " ");
}

// The closing %1 is the batch file's first parameter, the input file, and no line end follows it.
std::string hardcopy_batch_text(bool dos33, const std::string& hardcopy_command) {
    // The first line ends "\r\n" before translation, so it is stored CR CR LF.
    return std::string(dos33 ? "@echo off\r\n" : "echo off\r\n") + hardcopy_command + " %1";
}

static void show_hardcopy_usage() {
    start_screen("Hardcopy Command.\r\n\r\n");
    put_text(" The HARDCOPY.BAT file has been created for use with a\r\n");
    put_text(" user specified output file.\r\n\r\n");
    put_text(" usage: HARDCOPY <inputfile> <outputfile>\r\n\r\n");
    put_text(" where:\r\n");
    put_text(" <inputfile>  is the name of the input PostScript file.\r\n");
    put_text(" <outputfile> is the name of the output printer file.\r\n\r\n");
    put_text(" After HARDCOPY has been run, send the output file to the\r\n");
    put_text(" printer with the command:\r\n\r\n");
    put_text(" COPY <outputfile> <printerport>/B.\r\n\r\n");
    put_text(" where:\r\n");
    put_text(" <printerport> is the name of the port to which the printer\r\n");
    put_text(" is connected.\r\n");
}

void select_printer() {
    PrinterCommands commands;
    // Stored before the question so that choosing no printer still leaves "lptps " for init.k and
    // printing to a file off; ask_destination only ever turns that flag on. No hardcopy.bat is
    // written in that case.
    install_answers.printer_command = commands.printer;
    install_answers.print_to_file = false;
    const int row = ask_printer_row();
    if (row == 0) return;
    commands.append(printer_words(row));
    if (row == HP_ROW) commands.append(ask_hp_resolution());
    ask_destination(row, &commands);
    // Needs fonts_dir from the main directory step. With c:\kelv, an HP at 150 dpi and LPT1, both
    // commands are now "lptps -printer hplj.150 -dev LPT1 -fonts c:\kelv\fonts ".
    commands.append("-fonts " + install_answers.fonts_dir + " ");
    install_answers.printer_command = commands.printer;

    const std::string text = hardcopy_batch_text(install_answers.dos33, commands.hardcopy);
    // The echo line and " %1" count too: with "@echo off" they take 11 and 3 characters, leaving
    // 114 for the command. A text of exactly 128 is accepted.
    if (text.size() > HARDCOPY_TEXT_LIMIT)
        end_command_too_long(format_string(
            " The command line formed %s is to long to be processed by MS-DOS.\r\n", text.c_str()));
    const std::string path = join_dos_path(install_answers.main_dir, "hardcopy.bat");
    put_format("\r\n\r\n Now writing file: %s\r\n", path.c_str());
    finish_text_file(create_text_file(path), path, text);
    // The usage screen explains the second parameter, which the batch file has only when output
    // goes to a file.
    if (install_answers.print_to_file) show_hardcopy_usage();
}
