// The exit steps and the one way out.
#include "pc/base/exit.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "pc/base/end_signals.h"

namespace pc {

constexpr int MAX_EXIT_STEPS = 32;

struct ExitSteps {
    void (*steps[MAX_EXIT_STEPS])();
    int count;
};

static ExitSteps program_steps;
static ExitSteps machine_steps;
static volatile sig_atomic_t exiting = 0;
static bool in_atexit = false;
static void (*exit_hook)(int status) = nullptr;

static void add_step(ExitSteps& list, void (*step)()) {
    for (int i = 0; i < list.count; ++i)
        if (list.steps[i] == step) return;
    if (list.count == MAX_EXIT_STEPS) {
        std::fputs("virtual PC: too many exit steps\n", stderr);
        std::abort();
    }
    list.steps[list.count++] = step;
}

// Each step is taken off its list before it runs, so a step that ends the
// program again, or a signal arriving meanwhile, goes on with the remaining
// steps and no step runs twice.
static void run_exit_steps() {
    exiting = 1;
    while (program_steps.count > 0) program_steps.steps[--program_steps.count]();
    while (machine_steps.count > 0) machine_steps.steps[--machine_steps.count]();
}

static void exit_steps_at_exit() {
    in_atexit = true;
    run_exit_steps();
}

void exit_steps_install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    std::atexit(exit_steps_at_exit);
    // SIGINT, SIGTERM and SIGHUP end the program through pc_exit at its next
    // call of a pc/ service.
    end_signals_install();
}

void pc_at_exit(void (*step)()) {
    exit_steps_install();
    add_step(program_steps, step);
}

void pc_at_exit_machine(void (*step)()) {
    exit_steps_install();
    add_step(machine_steps, step);
}

void pc_set_exit_hook(void (*hook)(int status)) {
    exit_hook = hook;
}

void pc_exit(int status) {
    if (exit_hook && !exiting && !in_atexit) {
        std::fflush(stdout);
        std::fflush(stderr);
        exit_hook(status);
    }
    bool nested = exiting || in_atexit;
    run_exit_steps();
    std::fflush(stdout);
    std::fflush(stderr);
    // A step that ends the program again must not re-enter exit handling.
    if (nested) _exit(status);
    std::exit(status);
}

} // namespace pc
