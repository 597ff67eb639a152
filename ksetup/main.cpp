// ksetup: installs the product from its distribution diskettes.
#include "ksetup/install_flow.h"
#include "pc/machine.h"

int main(int argc, char** argv) {
    pc::pc_start();
    ksetup_main(argc, argv);
}
