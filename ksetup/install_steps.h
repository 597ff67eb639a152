// The installer's steps beyond the dialogue and the display: installation
// drive, directories and copying; start-up, printer and host start-up files;
// swap drive and kernel configuration. Each reads and fills install_answers.
#pragma once

// Sets install_drive.
void ask_install_drive();
// Sets main_dir, packages_dir and fonts_dir; creates the main directory when
// installing from diskettes.
void ask_main_directory();
// Copies and unpacks the distribution into the main directory.
void copy_distribution();
// Sets swap_drive.
void ask_swap_drive();
// Writes kelv.bat; sets dir_not_on_path.
void write_start_batch();
// Sets ps_temp_drive.
void ask_ps_temp_drive();
// Writes hardcopy.bat; sets printer_command and print_to_file.
void select_printer();
// Writes the host start-up file init.k.
void write_host_init();
// Extended memory screen and the kernel executable's configuration.
void configure_kernel();
