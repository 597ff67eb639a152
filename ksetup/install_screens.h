// The installer's own screens of the main sequence: title, MS-DOS version
// and installation kind.
#pragma once

void show_title();
// Sets dos33.
void ask_dos_version();
// Sets from_diskettes.
void ask_installation_kind();
