// The fuzz target: runs the previewer in this process on every input, as the
// program runs from the command line: options, the picture file, the screen
// on the virtual adapter, the scanner, the interpreter and the graphics, the
// wait for a key. Every input must end normally (status 0) or through the
// fatal report (status 1); anything else is a fault. What an input holds is
// described in fuzz/command_line.h.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "fuzz/command_line.h"
#include "pc/keys/keyboard.h"
#include "pc/machine.h"
#include "scrnps/interp/interpreter.h"
#include "scrnps/interp/program_start.h"

namespace {

// Procedure runs a picture may make: enough for every example and test
// picture many times over, few enough that a run of loops ends in a fraction
// of a second (long runs would take most of the fuzzer's time).
constexpr uint64_t PROCEDURE_RUNS = 20000;
// A run still going after this long (drawing in loops, say) is stopped at its
// next procedure run or the next thing it draws; it then ends with
// "limitcheck", well within the fuzzer's own timeout, which is left for real
// hangs.
constexpr auto RUN_TIME = std::chrono::seconds(1);

// How pc_exit ends a run here: thrown to the entry, through every frame.
struct ProgramEnd {
    int status;
};

[[noreturn]] void end_program(int status) {
    throw ProgramEnd{status};
}

std::string run_dir; // the runs' own directory, the DOS current directory

void remove_run_files() {
    DIR* dir = opendir(run_dir.c_str());
    if (!dir) return;
    while (dirent* entry = readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        std::string path = run_dir + "/" + entry->d_name;
        if (unlink(path.c_str()) != 0) rmdir(path.c_str());
    }
    closedir(dir);
}

void write_run_file(const char* name, const uint8_t* data, size_t size) {
    std::string path = run_dir + "/" + name;
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) {
        std::perror(path.c_str());
        std::abort();
    }
    for (size_t done = 0; done < size;) {
        ssize_t n = write(fd, data + done, size - done);
        if (n <= 0) std::abort();
        done += static_cast<size_t>(n);
    }
    close(fd);
}

// Puts the virtual PC and the previewer back as a fresh process has them
// (their settings are read anew at their first use) and removes the run's
// files. Done once after the set-up and after every run: what a run that
// ended early still holds is given back before the run is over, since the
// fuzzer counts what a run allocates and does not free, and runs the input
// again to look for a leak when the counts differ.
void reset_run() {
    pc::pc_reset();
    scrnps_reset();
    remove_run_files();
}

int run_program(std::vector<std::string>& words) {
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    try {
        return scrnps_main(static_cast<int>(words.size()), argv.data());
    } catch (const ProgramEnd& end) {
        return end.status;
    }
}

// When the run in progress began, in steady-clock ticks; 0 between runs.
std::atomic<int64_t> run_began{0};

int64_t now_ticks() {
    return std::chrono::steady_clock::now().time_since_epoch().count();
}

// Stops a run that takes too long, again and again until it has ended (a stop
// can be overtaken by the run's own count of procedure runs).
void watchdog() {
    const int64_t limit =
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(RUN_TIME).count();
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        int64_t began = run_began.load();
        if (began != 0 && now_ticks() - began > limit) interpreter_stop();
    }
}

void remove_run_dir() {
    remove_run_files();
    rmdir(run_dir.c_str());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* tmp = std::getenv("TMPDIR");
    std::string name = std::string(tmp && *tmp ? tmp : "/tmp") + "/scrnps-fuzz-XXXXXX";
    if (!mkdtemp(name.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    run_dir = name;
    std::atexit(remove_run_dir);
    setenv("DOSPC_SCREEN", "none", 1);
    setenv("DOSPC_TEXT", "none", 1);
    setenv("DOSPC_KEYS", "", 1);
    setenv("DOSPC_CWD", ("C:" + run_dir).c_str(), 1);
    unsetenv("DOSPC_FAULT");
    unsetenv("DOSPC_ADAPTER");
    // The machine's own end on a signal is left out: the fuzzer keeps its
    // handlers, which stop a run at once and save what they must.
    struct sigaction saved[3];
    const int signals[3] = {SIGINT, SIGTERM, SIGHUP};
    for (int i = 0; i < 3; ++i) sigaction(signals[i], nullptr, &saved[i]);
    pc::pc_start();
    for (int i = 0; i < 3; ++i) sigaction(signals[i], &saved[i], nullptr);
    pc::pc_set_exit_hook(end_program);
    reset_run();
    std::thread(watchdog).detach();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace fuzz_input;
    Command command = command_line(data, size);
    std::vector<std::string>& words = command.words;
    if (command.adapter.empty())
        unsetenv("DOSPC_ADAPTER");
    else
        setenv("DOSPC_ADAPTER", command.adapter.c_str(), 1);
    write_run_file(PICTURE_NAME, data, size);
    write_run_file(LIST_NAME, reinterpret_cast<const uint8_t*>(LIST_TEXT), sizeof LIST_TEXT - 1);
    // One key waits for the program's final wait.
    pc::key_push(pc::KEY_ENTER);
    interpreter_restart(PROCEDURE_RUNS);
    run_began = now_ticks();
    int status = run_program(words);
    run_began = 0;
    reset_run();
    if (status != 0 && status != 1) {
        std::fprintf(stderr, "scrnps ended with status %d:", status);
        for (const std::string& w : words) std::fprintf(stderr, " %s", w.c_str());
        std::fputc('\n', stderr);
        std::abort();
    }
    return 0;
}
