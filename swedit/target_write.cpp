#include <cstring>

#include "pc/dos/dos_stream.h"
#include "pc/dos/dos_time.h"
#include "pc/machine.h"
#include "swedit/exe_blocks.h"
#include "swedit/messages.h"
#include "swedit/target_write.h"
#include "swedit/window/message_box.h"
#include "swedit/window/screen.h"

// The block goes out in one write and is flushed at once, so a failure is
// seen here, and no byte reaches the file after its date and time were set
// back at close.
block_outcome target_store_block(target_file* t) {
    if (!seek_swblk(t)) return BLOCKS_SW_SEEK;
    bool written = pc::dos_fwrite(t->swblk, SWBLK_SIZE, 1, t->fp) == 1;
    if (pc::dos_fflush(t->fp) != 0) written = false;
    return written ? BLOCKS_OK : BLOCKS_SW_SHORT;
}

void target_write(target_file* t) {
    block_outcome outcome = target_store_block(t);
    if (outcome == BLOCKS_SW_SEEK) {
        t->err_code = 4;
        error_exit = 1;
        say("error :fseek at write swblk [%s]\n", t->path);
        pc::pc_exit(1);
    }
    if (outcome == BLOCKS_OK) return;
    error_exit = 1;
    t->err_code = 5;
    beep();
    say("error fwrite: swblk [%s]\n", t->path);
    say("You must Reinstall the above file.\n");
    wait_key(nullptr);
}

// A file whose date and time could not be read at open has nothing to set
// back: it is only closed.
void target_close(target_file* t) {
    if (!t->fp) return;
    if (t->file_date != 0xFFFF || t->file_time != 0xFFFF)
        pc::dos_set_file_time(pc::dos_fileno(t->fp), t->file_date, t->file_time);
    pc::dos_fclose(t->fp);
    t->fp = nullptr;
}
