// pc_reset as a host that runs programs one after another in one process uses
// it: what the first program left open is given back without loss, and every
// part reads its settings again, as in a fresh process.
#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "pc/dos/dos_handles.h"
#include "pc/dos/dos_stream.h"
#include "pc/keys/keyboard.h"
#include "pc/machine.h"
#include "pc/text/conio.h"
#include "pc/text/text_page.h"
#include "pc/video/graphics.h"
#include "tests/support/run_program.h"

using namespace test_support;

namespace {

// Counts the entries of /proc/self/fd. The total includes "." and ".." and the descriptor opendir
// itself uses, so it is useful only for comparing two calls, where these extras cancel out. It
// gives -1 if the directory cannot be opened.
int open_descriptors() {
    int count = 0;
    DIR* dir = opendir("/proc/self/fd");
    if (!dir) return -1;
    while (readdir(dir)) ++count;
    closedir(dir);
    return count;
}

// Each case plays two programs in one process: reset, run the first, change one setting, reset
// again, then look at what the second would find.
TEST(MachineReset, TheNextProgramStartsFresh) {
    const std::string dir = make_temp_dir();
    const std::string file = dir + "/out.txt"; // the host name of OUT.TXT
    struct Case {
        const char* name;
        // An ASSERT that fails inside one of these functions returns from that function only; the
        // loop still goes on to the reset and the check.
        std::function<void()> first; // the first program, run under the old settings
        const char* setting;         // changed between the programs
        const char* value;
        std::function<void()> check; // after pc_reset
    };
    const Case cases[] = {
        {"an open stream is flushed, it and a handle have their host files closed",
         [&] {
             // The stream is left open and unflushed on purpose: the text can be found in the host
             // file later only if pc_reset wrote it out.
             pc::DosStream* s = pc::dos_fopen("OUT.TXT", "w");
             ASSERT_NE(s, nullptr);
             pc::dos_fputs("kept", s);
             // Handles 0 to 4 are the standard DOS devices, so a newly opened file gets 5 or
             // higher.
             ASSERT_GE(pc::dos_open("OUT.TXT", 0), 5);
         },
         "DOSPC_TEXT", "none", [&] { EXPECT_EQ(read_file(file), "kept"); }},
        {"graphics mode is left and the adapter setting read again",
         [] {
             int driver = pc::DRIVER_DETECT, mode = 0;
             pc::initgraph(&driver, &mode, "");
             ASSERT_TRUE(pc::graphics_mode());
         },
         "DOSPC_ADAPTER", "cga",
         [] {
             EXPECT_FALSE(pc::graphics_mode());
             int driver = 0, mode = 0;
             pc::detectgraph(&driver, &mode);
             EXPECT_EQ(driver, pc::DRIVER_CGA);
         }},
        {"queued keys are dropped and the key script read again",
         [] { pc::key_push(pc::KEY_ENTER); }, "DOSPC_KEYS", "q",
         [] { EXPECT_EQ(pc::bios_read_key() & 0xFF, 'q'); }},
        {"the text page starts again in the mode the setting names", [] { pc::cputs("left over"); },
         "DOSPC_TEXTMODE", "40",
         [] {
             pc::text_ready();
             EXPECT_EQ(pc::text_page.columns, 40);
             EXPECT_TRUE(pc::text_page_is_fresh());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::setenv("DOSPC_CWD", ("C:" + dir).c_str(), 1);
        ::setenv("DOSPC_SCREEN", "none", 1);
        ::setenv("DOSPC_TEXT", "none", 1);
        ::setenv("DOSPC_KEYS", "", 1);
        ::unsetenv("DOSPC_ADAPTER");
        ::unsetenv("DOSPC_TEXTMODE");
        // This reset applies the base settings and clears away the previous case before the
        // descriptors are counted.
        pc::pc_reset();
        const int descriptors = open_descriptors();
        c.first();
        ::setenv(c.setting, c.value, 1);
        // The setting must change before this reset, as the check expects the new value to be in
        // force afterwards.
        pc::pc_reset();
        // Compared before the check runs, because the check may open files of its own.
        EXPECT_EQ(open_descriptors(), descriptors);
        c.check();
        ::unlink(file.c_str());
    }
    // The environment belongs to the whole test process, so the variables are removed and a last
    // reset drops the state built from them; later tests would otherwise inherit both.
    for (const char* name : {"DOSPC_CWD", "DOSPC_SCREEN", "DOSPC_TEXT", "DOSPC_KEYS",
                             "DOSPC_ADAPTER", "DOSPC_TEXTMODE"})
        ::unsetenv(name);
    pc::pc_reset();
    ::rmdir(dir.c_str());
}

} // namespace
