// The installer's own screens of the main sequence: title, MS-DOS version
// and installation kind.
#pragma once

// The title screen; show_title_lines writes its three centred lines alone.
void show_title();
void show_title_lines();
// Sets dos33.
void ask_dos_version();
// Sets from_diskettes.
void ask_installation_kind();
