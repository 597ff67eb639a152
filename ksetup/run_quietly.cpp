// Runs an outside program with standard output on the NUL device, so that
// its messages do not reach the installer's screen.
#include "ksetup/run_quietly.h"

#include "pc/dos/dos_exec.h"
#include "pc/dos/dos_handles.h"
#include "pc/dos/dos_stream.h"

// The saved standard output and the NUL handle, until standard output is
// put back.
struct QuietRun {
    int saved_output = -1;
    int null_device = -1;
    bool quiet = false; // standard output is on NUL (or was tried to be)
};

static QuietRun quiet_run;

void quiet_output() {
    if (quiet_run.quiet) return;
    quiet_run.quiet = true;
    // Whatever the streams still hold for standard output goes out before
    // the handle is moved.
    pc::dos_flush_handle_streams(1);
    quiet_run.saved_output = pc::dos_dup(1);
    if (quiet_run.saved_output < 0) pc::dos_perror("dup error");
    quiet_run.null_device = pc::dos_open("\\DEV\\NUL", 1);
    if (quiet_run.null_device < 0) pc::dos_perror("open NULL error");
    if (pc::dos_force_dup(quiet_run.null_device, 1) < 0) pc::dos_perror("cdup error");
}

int run_quietly(const std::string& program_path, const std::string& child_name,
                const std::vector<std::string>& arguments) {
    quiet_output();

    std::vector<const char*> args;
    args.push_back(child_name.c_str());
    for (const std::string& argument : arguments) args.push_back(argument.c_str());
    args.push_back(nullptr);
    return pc::dos_spawn(program_path.c_str(), args.data());
}

void run_quietly_restore() {
    if (quiet_run.saved_output >= 0) {
        pc::dos_force_dup(quiet_run.saved_output, 1);
        pc::dos_close(quiet_run.saved_output);
    }
    if (quiet_run.null_device >= 0) pc::dos_close(quiet_run.null_device);
    quiet_run = QuietRun{};
}
