// Copying the distribution: both archive halves from the diskettes into
// the main directory, joined into kelv.zip and unpacked there by the
// unpacking program from Disk 1.
#include <string>

#include "ksetup/copy_files.h"
#include "ksetup/dialogue.h"
#include "ksetup/dos_path.h"
#include "ksetup/install_answers.h"
#include "ksetup/install_steps.h"
#include "ksetup/run_quietly.h"
#include "pc/dos/dos_drives.h"
#include "pc/dos/dos_errors.h"
#include "pc/dos/dos_exec.h"
#include "pc/dos/dos_files.h"
#include "pc/dos/dos_handles.h"
#include "pc/dos/dos_keys.h"

// The unpacker's exit statuses 1 to 7.
static const char* const UNPACK_REASONS[] = {
    "zipfile format problem",
    "out of memory",
    "no zipfiles found to extract",
    "can't open zipfile",
    "read error on zipfile",
    "internal table overflow",
    "disk full",
};

static std::string unpack_reason(int status) {
    if (status == -1) return "cannot start pkunzip";
    if (status >= 1 && status <= 7) return UNPACK_REASONS[status - 1];
    return "pkunzip error " + std::to_string(status);
}

// The character DOS reads for the ESC key.
constexpr int ESC_CHARACTER = 27;

// One key through DOS, without echo; a Ctrl-C or Ctrl-Break is noticed
// there. An extended key's second byte is taken too. The character read.
static int wait_any_key() {
    const int ch = pc::dos_read_key(true);
    if (ch == 0 && pc::dos_key_waiting()) pc::dos_read_key(true);
    return ch;
}

// The unpacker is on Disk 1, which went out for Disk 2: it is asked for
// again until the program is there. ESC ends as not complete.
static void insist_on_disk1(const std::string& unpacker) {
    while (!pc::dos_program_exists(unpacker.c_str())) {
        put_text(
            "\r\n Please remove Disk 2 and insert Disk 1.\r\n Press any key when ready.\r\n\r\n");
        if (wait_any_key() == ESC_CHARACTER) quit_incomplete();
    }
}

static void confirm_copy() {
    start_screen("Copy Kelvara to the Hard Disk\r\n\r\n");
    put_text(" The Kelvara program files will now be copied to the directories\r\n");
    put_text(" on your hard disk that you specified.\r\n\r\n");
    if (!ask_yes_no("OK to continue ", true)) quit_incomplete();
}

static void copy_halves(const std::string& drive, const std::string& main_dir) {
    start_plain_screen();
    put_text("\r\n Copying Kelvara files from Disk 1 to");
    put_format(" directory %s\r\n", main_dir.c_str());
    put_text("\r\n Now copying Kelvara part 1...\r\n");
    copy_part(drive + "\\kelvzip0", join_dos_path(main_dir, "kelvzip0"));
    put_text("\r\n Please remove Disk 1 and insert Disk 2.\r\n");
    put_text(" Press any key when ready.\r\n\r\n");
    wait_any_key();
    put_text(" Now copying Kelvara part 2...\r\n");
    copy_part(drive + "\\kelvzip1", join_dos_path(main_dir, "kelvzip1"));
}

// The join and the unpacker work in the current directory of the current
// drive: the main directory becomes both, whatever drive the run began on.
static void enter_main_directory(const std::string& main_dir) {
    const int drive = select_path_drive(main_dir);
    if (pc::dos_change_directory(main_dir.c_str()) != 0 ||
        (drive != 0 && pc::dos_current_drive() != drive - 1))
        fatal_screen("cannot change to the main directory");
}

void copy_distribution() {
    confirm_copy();
    const std::string drive = install_answers.install_drive;
    const std::string& main_dir = install_answers.main_dir;
    const std::string unpacker = drive + "pkunzip";
    // Standard output goes to NUL before the first copy and stays there
    // until the unpacker has succeeded.
    quiet_output();
    copy_halves(drive, main_dir);
    enter_main_directory(main_dir);
    put_text(" Now assembling Kelvara file...\r\n");
    join_parts(".\\", "kelvzip0", "kelvzip1", "kelv.zip");
    insist_on_disk1(unpacker);
    put_text(" Now unpacking Kelvara directories...\r\n");
    const int status = run_quietly(unpacker, "pkunzip", {"-o -d ", "kelv.zip"});
    if (status != 0) fatal_screen(unpack_reason(status));
    run_quietly_restore();
    // A kelv.zip left behind is replaced by the next run.
    pc::dos_delete("kelv.zip");
    pc::dos_change_directory("\\");
    start_plain_screen();
    put_text(" Copying from distribution diskettes complete.\r\n\r\n");
    pause_or_quit();
}
