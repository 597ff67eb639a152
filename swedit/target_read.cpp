#include "swedit/target_read.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "pc/dos/dos_stream.h"
#include "pc/dos/dos_time.h"
#include "pc/machine.h"
#include "swedit/exe_blocks.h"
#include "swedit/find_on_path.h"
#include "swedit/messages.h"
#include "swedit/split_name.h"
#include "swedit/window/message_box.h"

static void stop(target_file* t, int code, const char* format, const char* text) {
    t->err_code = static_cast<int16_t>(code);
    std::snprintf(t->err_text, ERR_TEXT, format, text);
}

static const char* const CANNOT_OPEN = "\n could not open %s for read/write access.\n";

// Drive and directory from the given name, else from -p; without either the
// file is looked for along PATH by its name. A name that does not fit its
// field is refused with the text that could not be used.
static bool locate(target_file* t, std::string* refused) {
    char pdrive[DRIVE_PART] = "", pdir[DIR_PART] = "";
    char gdrive[DRIVE_PART] = "", gdir[DIR_PART] = "", base[BASE_PART], ext[EXT_PART];
    if (t->refused) return *refused = t->refused, false;
    const char* own = t->given[0] ? t->given : t->name;
    if (!split_name(own, gdrive, gdir, base, ext)) return *refused = own, false;
    if (!t->given[0]) gdrive[0] = gdir[0] = '\0';
    bool own_place = gdrive[0] || gdir[0];
    if (!own_place && prefix_refused) return *refused = prefix_refused, false;
    if (path_prefix[0] && !split_name(path_prefix, pdrive, pdir, nullptr, nullptr))
        return *refused = path_prefix, false;
    const char* drive = gdrive[0] ? gdrive : pdrive;
    const char* dir = gdir[0] ? gdir : pdir;
    if (!drive[0] && !dir[0]) {
        const char* found = find_on_path(t->name);
        if (found) copy_field(t->path, NAME_FIELD, found);
        return true;
    }
    if (compose_path(drive, dir, base, ext, t->path, NAME_FIELD)) return true;
    *refused = path_of(drive, dir, base, ext);
    return false;
}

// Reads a whole block or nothing: a block read in part is left zero, so no
// torn fragment is shown or parsed.
static bool read_block(target_file* t, uint8_t* block, size_t size) {
    const bool whole = pc::dos_fread(block, size, 1, t->fp) == 1;
    if (!whole) std::memset(block, 0, size);
    return whole;
}

// Both checks run, so both messages can appear before the end.
static void check_cfgblk(target_file* t) {
    say("\n");
    if (cfg_type(t) != CFG_TYPE_EXPECTED) {
        error_exit = 1;
        say("ERROR: Unknown cfg_type [%x] in file [%s].\n", cfg_type(t), t->path);
    }
    if (!cfg_esig_accepted(cfg_esig(t))) {
        error_exit = 1;
        say("ERROR: Unknown cfg_esig [%x] in file [%s].\n", cfg_esig(t), t->path);
    }
    if (!error_exit) return;
    say("Please copy the exact error message from above, and\n");
    say("call Corvel Labs Technical support.\n");
    wait_key(nullptr);
    pc::pc_exit(1);
}

bool target_open(target_file* t) {
    t->fp = pc::dos_fopen(t->path, "rb+");
    if (!t->fp) return false;
    if (pc::dos_get_file_time(pc::dos_fileno(t->fp), &t->file_date, &t->file_time) != 0) {
        t->file_date = t->file_time = 0xFFFF;
        say("Warning: Unable to read timestamp on %s\n", t->path);
    }
    return true;
}

// The steps run in the order the blocks lie, each only when the one before
// succeeded, so every failure leaves the later blocks zero.
block_outcome target_read_blocks(target_file* t) {
    if (read_exe_header(t->fp, t->exe_hdr) != 0) return BLOCKS_NO_HEADER;
    if (pc::dos_fseek(t->fp, static_cast<long>(module_base(t)), 0) != 0) return BLOCKS_CFG_SEEK;
    if (!read_block(t, t->cfgblk, CFGBLK_SIZE)) return BLOCKS_CFG_SHORT;
    if (cfg_type(t) != CFG_TYPE_EXPECTED || !cfg_esig_accepted(cfg_esig(t))) return BLOCKS_CFG_KIND;
    if (!seek_swblk(t)) return BLOCKS_SW_SEEK;
    if (!read_block(t, t->swblk, SWBLK_SIZE)) return BLOCKS_SW_SHORT;
    return BLOCKS_OK;
}

void target_read(target_file* t) {
    switches_reset(t);
    std::string refused;
    if (!t->name[0] && !t->refused) return stop(t, 1, " No file to edit", "");
    if (!locate(t, &refused)) return stop(t, 1, CANNOT_OPEN, refused.c_str());
    if (!t->path[0]) return stop(t, 1, "error: file \"%s\" not found on path.", t->name);
    if (!target_open(t)) return stop(t, 1, CANNOT_OPEN, t->path);
    block_outcome outcome = target_read_blocks(t);
    if (outcome == BLOCKS_NO_HEADER) {
        error_exit = 1;
        say("error reading exe header of file \"%s\".\n", t->path);
        pc::pc_exit(1);
    }
    if (outcome == BLOCKS_CFG_SEEK) return stop(t, 2, "error :fseek cfgblk [%s]\n", t->path);
    if (outcome == BLOCKS_CFG_SHORT) return stop(t, 3, "error fread: cfgblk [%s]\n", t->path);
    check_cfgblk(t);
    if (outcome == BLOCKS_SW_SEEK) return stop(t, 4, "error :fseek swblk [%s]\n", t->path);
    if (outcome == BLOCKS_SW_SHORT) return stop(t, 5, "error fread: swblk [%s]\n", t->path);
}
