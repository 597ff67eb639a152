// The main directory screen: the answer is made absolute with DOS's current
// drive and directories, the main directory is created when installing from
// diskettes, and a missing parent brings the question back.
#include "ksetup/main_directory.h"

#include "ksetup/dialogue.h"
#include "ksetup/dos_path.h"
#include "ksetup/install_answers.h"
#include "ksetup/install_steps.h"
#include "pc/dos/dos_drives.h"
#include "pc/dos/dos_errors.h"
#include "pc/dos/dos_files.h"

// "/" becomes "\" and one trailing "\" goes.
static std::string normalise_slashes(const std::string& answer) {
    std::string path = answer;
    for (char& ch : path)
        if (ch == '/') ch = '\\';
    if (!path.empty() && path.back() == '\\') path.pop_back();
    return path;
}

// A drive's current directory as DOS reports it (no drive, no leading "\",
// empty at the root). A drive that does not exist counts as at its root,
// so that creating the directory later fails as a path not found.
static std::string current_directory_of(int drive) {
    std::string dir;
    if (pc::dos_current_directory(drive, &dir) != 0) dir.clear();
    return dir;
}

static std::string current_drive_root() {
    return std::string(1, static_cast<char>('A' + pc::dos_current_drive())) + ":\\";
}

// The answer made absolute. Joins never put a second "\" after a root's.
static std::string absolute_path(const std::string& path) {
    // A lone "\" is empty here: the current drive's root.
    if (path.empty()) return current_drive_root();
    const bool has_drive = path.size() >= 2 && path[1] == ':';
    if (!has_drive && path[0] != '\\')
        return join_dos_path(join_dos_path(current_drive_root(), current_directory_of(0)), path);
    if (has_drive && (path.size() < 3 || path[2] != '\\')) {
        std::string dir = current_directory_of(dos_path_drive(path));
        std::string out = path.substr(0, 2) + "\\" + dir;
        if (path.size() > 2) out = join_dos_path(out, path.substr(2));
        // One trailing "\" goes, but a root keeps its own.
        if (out.size() > 3 && out.back() == '\\') out.pop_back();
        return out;
    }
    return path;
}

MainDirectories main_directories_of(const std::string& answer) {
    const std::string path = absolute_path(normalise_slashes(answer));
    return {dos_upper(path), join_dos_path(path, "packages"), join_dos_path(path, "fonts")};
}

static void show_directories(const MainDirectories& dirs) {
    put_text(" The following are the Kelvara directories:\r\n");
    put_format(" Kelvara main directory:     %s\r\n", dirs.main_dir.c_str());
    put_format(" Kelvara packages directory: %s\r\n", dirs.packages_dir.c_str());
    put_format(" Kelvara fonts directory     %s\r\n\r\n", dirs.fonts_dir.c_str());
}

static void show_creation_error(const std::string& main_dir) {
    start_screen("Error");
    put_format("\r\n\r\n The directory %s could not be created.\r\n\r\n", main_dir.c_str());
    put_format(" The path %s may be invalid.\r\n\r\n", main_dir.c_str());
    put_text(" Note for example that if the main directory for Kelvara is\r\n");
    put_text(" c:\\usr\\bin\\kelv, then the directory c:\\usr\\bin must already exist.\r\n");
    pause_or_quit();
}

void ask_main_directory() {
    for (;;) {
        start_screen("Kelvara Directory.\r\n\r\n");
        const MainDirectories dirs = main_directories_of(ask_text(
            "Give the main directory in which you want to install Kelvara\r\n", "c:\\kelv", 65));
        install_answers.main_dir = dirs.main_dir;
        install_answers.packages_dir = dirs.packages_dir;
        install_answers.fonts_dir = dirs.fonts_dir;
        put_format("\r\n\r\n You selected %s as the main directory in which to\r\n",
                   dirs.main_dir.c_str());
        put_text(" install Kelvara. \r\n\r\n");
        if (!install_answers.from_diskettes) {
            pause_or_quit();
            return;
        }
        show_directories(dirs);
        pause_or_quit();
        // Only a missing directory on the way asks again (a missing drive
        // too: its path cannot be found either); a directory already there
        // and every other outcome end the step.
        const int made = pc::dos_make_directory(dirs.main_dir.c_str());
        if (made != -pc::DOS_PATH_NOT_FOUND && made != -pc::DOS_BAD_DRIVE) return;
        show_creation_error(dirs.main_dir);
    }
}
