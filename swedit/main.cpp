// swedit: shows and edits the extender switches stored in executables.
#include "pc/machine.h"
#include "swedit/swedit_main.h"

int main(int argc, char** argv) {
    pc::pc_start();
    pc::pc_exit(swedit_main(argc, argv));
}
