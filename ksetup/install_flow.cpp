#include "ksetup/install_flow.h"

#include "pc/machine.h"

void ksetup_main(int, char**) {
    pc::pc_exit(1);
}
