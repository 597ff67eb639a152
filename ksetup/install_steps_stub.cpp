// Stand-ins for the steps not built yet: they show and do nothing, so that
// the whole sequence runs end to end.
#include "ksetup/install_answers.h"
#include "ksetup/install_steps.h"

void ask_install_drive() {}

void ask_main_directory() {
    install_answers.main_dir = "C:\\KELV";
    install_answers.packages_dir = "C:\\KELV\\packages";
    install_answers.fonts_dir = "C:\\KELV\\fonts";
}

void copy_distribution() {}
void ask_swap_drive() {}
void write_start_batch() {}
void ask_ps_temp_drive() {}
void select_printer() {}
void write_host_init() {}
void configure_kernel() {}
