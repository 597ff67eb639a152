// The one way out of a program on the virtual PC.
#include "pc/machine.h"

#include <cstdio>
#include <cstdlib>

namespace pc {

static void (*program_steps[32])();
static int program_step_count = 0;
static bool exiting = false;

void pc_start() {}

void pc_at_exit(void (*step)()) {
    if (program_step_count < 32) program_steps[program_step_count++] = step;
}

void pc_exit(int status) {
    if (!exiting) {
        exiting = true;
        for (int i = program_step_count - 1; i >= 0; --i) program_steps[i]();
    }
    std::fflush(stdout);
    std::fflush(stderr);
    std::exit(status);
}

}  // namespace pc
