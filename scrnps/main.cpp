// scrnps: shows a picture file on the graphics adapter.
#include "pc/machine.h"
#include "scrnps/interp/program_start.h"

int main(int argc, char** argv) {
    pc::pc_start();
    pc::pc_exit(scrnps_main(argc, argv));
}
