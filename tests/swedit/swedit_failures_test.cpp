// Damaged executables and failing DOS services: what the editor says, how
// it ends, and that the file is left exactly as it was.
#include <gtest/gtest.h>

#include <cstring>

#include "swedit_runner.h"

namespace {

using swedit_test::same_time;
using swedit_test::SweditRun;
using test_support::trimmed;

// Runs the swedit binary on damaged sample files and under faults set through DOSPC_FAULT, then
// checks the exit status, standard output, the last screen and the file. The table tests write a
// fresh t.exe for each case, record its bytes and modification time, run with scripted keys and
// compare. Both tables carry a flag for the version line, so its absence is tested as strictly as
// its presence. The signal test goes through a shell instead of run(), and the last test feeds
// generated bytes.
const char* const SUPPORT = "Please copy the exact error message from above, and\n"
                            "call Corvel Labs Technical support.\n";

// One damaged sample: variant is the name find_variant() looks up, and the other fields are what
// the run must leave behind.
struct VariantCase {
    const char* variant;
    int status;
    std::string out;    // standard output exactly
    const char* window; // found on a row of the window (rows 1 to 3), or null
    bool version;
};

TEST_F(SweditRun, DamagedExecutables) {
    const std::string type = "\nERROR: Unknown cfg_type [3542] in file [C:\\t.exe].\n";
    // For runs where the cfg_esig check alone fails. When both checks fail, the two error lines
    // come first and SUPPORT follows once, as both-bad spells out.
    const auto esig = [](const char* value) {
        return std::string("\nERROR: Unknown cfg_esig [") + value + "] in file [C:\\t.exe].\n" +
               SUPPORT;
    };
    // Status 1 marks files refused outright, with the message on standard output. From cut-cfgblk
    // on, the run ends with 0 and read or seek errors appear in the window. In unknown-tokens,
    // -BAR is unknown and so takes no value, which makes 12 a reported token of its own, while the
    // OFF behind -1167 is not reported. In overlong-tokens the window shows the file's text uncut.
    const VariantCase cases[] = {
        {"short", 1, "error reading exe header of file \"C:\\t.exe\".\n", nullptr, false},
        {"bad-type", 1, type + SUPPORT, nullptr, false},
        {"esig-30", 1, esig("3050"), nullptr, false},
        {"esig-41", 1, esig("4150"), nullptr, false},
        {"esig-low", 1, esig("3451"), nullptr, false},
        {"both-bad", 1,
         "\nERROR: Unknown cfg_type [1234] in file [C:\\t.exe].\n"
         "ERROR: Unknown cfg_esig [4150] in file [C:\\t.exe].\n" +
             std::string(SUPPORT),
         nullptr, false},
        {"cut-cfgblk", 0, "", "error fread: cfgblk [C:\\t.exe]", true},
        {"cut-swblk", 0, "\n", "error fread: swblk [C:\\t.exe]", true},
        {"past-end", 0, "\n", "error fread: swblk [C:\\t.exe]", true},
        {"offset-2g", 0, "\n", "error :fseek swblk [C:\\t.exe]", true},
        {"offset-wrap", 0, "\n", "error :fseek swblk [C:\\t.exe]", true},
        {"offset-low", 0, "\n", "error :fseek swblk [C:\\t.exe]", true},
        {"big-header", 0, "\n", "║ -A20", true},
        {"esig-31", 0, "\n", "║ -A20", true},
        {"no-nul", 0, "\nunknown switch " + std::string(512, 'A') + "\n", "║AAAAAAAAAA", true},
        {"control-bytes", 0, "\nunknown switch \x01\x07\t\x1b[2J\nunknown switch \xb0\xdb\xff\n",
         "║ -A20", true},
        {"unknown-tokens", 0, "\nunknown switch -FOO\nunknown switch -BAR\nunknown switch 12\n",
         "║ -FOO -VDISK -1167 OFF -BAR 12", true},
        {"overlong-tokens", 0, "\n", "║ -EXTLOW 123456789012345", true},
    };
    for (const VariantCase& c : cases) {
        exe("t.exe", c.variant);
        // Taken after exe() has rewritten the file and before the run, so each variant is compared
        // with its own start.
        swedit_test::FileState before = state("t.exe");
        run("<Esc>y", {"-oC:\\t.exe"});
        EXPECT_EQ(result.status, c.status) << c.variant << "\n" << result.out << result.err;
        EXPECT_EQ(result.out, c.out) << c.variant;
        swedit_test::FileState after = state("t.exe");
        EXPECT_TRUE(after.bytes == before.bytes) << c.variant;
        EXPECT_TRUE(same_time(before.mtime, after.mtime)) << c.variant;
        // The rows are indexed only if the last snapshot has some. They are joined with their
        // frame characters, so an expected text that begins with the frame also fixes where the
        // switch text starts in its row.
        std::string window =
            last().rows.empty() ? "" : last().rows[1] + last().rows[2] + last().rows[3];
        if (c.window) {
            EXPECT_NE(window.find(c.window), std::string::npos) << c.variant << "\n"
                                                                << last().trimmed_text();
        }
        EXPECT_EQ(last().trimmed_text().find("swedit version 1.2a") != std::string::npos, c.version)
            << c.variant;
    }
}

TEST_F(SweditRun, ConfigurationChecksWaitForAKey) {
    exe("t.exe", "bad-type");
    run("x", {"-ot.exe"});
    EXPECT_EQ(result.status, 1);
    // The scripted x lets the run go on past the prompt, so the first snapshot is examined, not
    // the last.
    EXPECT_NE(shots.front().trimmed_text().find("Strike a key when ready..."), std::string::npos)
        << shots.front().trimmed_text();
}

// written and time_kept are separate because setting the time back is a step of its own: with
// dos:5701 failing, the new text is in the file but the old time is not.
struct FaultCase {
    const char* label;
    const char* fault;
    int status;
    std::string out;
    bool written;       // the new text reached the file
    bool time_kept;     // the modification time is as before
    const char* window; // found in the window rows, or null
    bool version;
};

TEST_F(SweditRun, FailingDosServices) {
    // The three seek cases share service 42 and differ in the last number: 4 fails at cfgblk, 5 at
    // swblk and 6 just before the write. A change in how often the editor seeks before saving
    // would shift these numbers.
    const FaultCase cases[] = {
        {"open for writing", "dos:3D02", 0, "", false, true,
         " could not open C:\\t.exe for read/write access.", true},
        {"the write", "dos:40", 0,
         "\n\aerror fwrite: swblk [C:\\t.exe]\nYou must Reinstall the above file.\n", false, true,
         nullptr, false},
        {"seek to the configuration block", "dos:42:4", 0, "", false, true,
         "error :fseek cfgblk [C:\\t.exe]", true},
        {"seek to the switch block", "dos:42:5", 0, "\n", false, true,
         "error :fseek swblk [C:\\t.exe]", true},
        {"seek before the write", "dos:42:6", 1, "\nerror :fseek at write swblk [C:\\t.exe]\n",
         false, true, nullptr, false},
        // Unreadable at open: nothing to set back, so the write's time stays.
        {"reading the date and time", "dos:5700", 0,
         "Warning: Unable to read timestamp on C:\\t.exe\n\n", true, false, nullptr, true},
        {"setting the date and time", "dos:5701", 0, "\n", true, false, nullptr, true},
        {"the close", "dos:3E", 0, "\n", true, true, nullptr, true},
        {"no memory for the file window", "alloc:1", 1, "\n Out of memory, open other.win\n", false,
         true, nullptr, false},
    };
    for (const FaultCase& c : cases) {
        exe_fixture::ExeLayout layout = exe("t.exe", "stale-tail");
        swedit_test::FileState before = state("t.exe");
        // Unlike the Esc sequence above, Ctrl-End and y lead to the write. The x is there for a
        // run that stops at a key prompt.
        run("<Ctrl-End>yx", {"-ot.exe"}, {std::string("DOSPC_FAULT=") + c.fault});
        EXPECT_EQ(result.status, c.status) << c.label << "\n" << result.out << result.err;
        EXPECT_EQ(result.out, c.out) << c.label;
        swedit_test::FileState after = state("t.exe");
        // The switch text starts two bytes into the switch block.
        std::string area = after.bytes.substr(layout.swblk_at + 2, 512);
        // The 16 characters are padded with 496 NULs, so old text left behind the new one fails
        // the comparison.
        std::string expected = "-NOPAGE -SWD D: ";
        expected.resize(512, '\0');
        if (c.written) {
            EXPECT_EQ(area, expected) << c.label;
        } else {
            // A run that fails before or at the write must leave the whole file alone, not just
            // the switch area.
            EXPECT_TRUE(after.bytes == before.bytes) << c.label;
        }
        EXPECT_EQ(same_time(before.mtime, after.mtime), c.time_kept) << c.label;
        if (c.window) {
            std::string window = last().rows[1] + last().rows[2] + last().rows[3];
            EXPECT_NE(window.find(c.window), std::string::npos) << c.label << "\n"
                                                                << last().trimmed_text();
        }
        EXPECT_EQ(last().trimmed_text().find("swedit version 1.2a") != std::string::npos, c.version)
            << c.label;
        // Holds for each case, whether the run ended normally or through an error.
        EXPECT_EQ(last().cursor_row, 23) << c.label;
    }
}

TEST_F(SweditRun, AFailedWriteWaitsForAKey) {
    exe("t.exe", "stale-tail");
    run("<Ctrl-End>yx", {"-ot.exe"}, {"DOSPC_FAULT=dos:40"});
    // Without a snapshot, last() returns an empty one whose rows must not be indexed, so the test
    // stops here.
    ASSERT_FALSE(shots.empty());
    // The prompt comes below the windows, not inside the one just redrawn.
    EXPECT_EQ(trimmed(last().rows[23]).rfind("Strike a key when ready...", 0), 0u)
        << last().trimmed_text();
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(last().rows[row].find("Strike"), std::string::npos) << last().trimmed_text();
}

TEST_F(SweditRun, NoMemoryForTheFormWindow) {
    exe("t.exe", "stale-tail");
    swedit_test::FileState before = state("t.exe");
    // alloc:1 in the table above fails the file window; alloc:2 lets that one open and fails the
    // next.
    run("x", {"-ot.exe"}, {"DOSPC_FAULT=alloc:2"});
    EXPECT_EQ(result.status, 1);
    std::string screen = last().trimmed_text();
    EXPECT_NE(screen.find("Out of memory window open.\nPress any key to continue."),
              std::string::npos)
        << screen;
    // The dialogue window's failure leaves error_exit alone.
    EXPECT_EQ(trimmed(last().rows[20]), "swedit version 1.2a") << screen;
    EXPECT_TRUE(state("t.exe").bytes == before.bytes);
}

TEST_F(SweditRun, ASignalEndsThroughTheExitStep) {
    exe("t.exe", "stale-tail");
    swedit_test::FileState before = state("t.exe");
    // The run waits for keys from a terminal-less standard input that never ends.
    std::vector<std::string> settings = {"DOSPC_DRIVE_C=" + root, "DOSPC_CWD=C:\\",
                                         "DOSPC_PATH=", "DOSPC_TEXT=dump:" + dump};
    test_support::RunOptions options;
    options.env = test_support::settings_env(settings);
    // In a background pipeline $! is the process id of the last command, here swedit. The sleep 5
    // holds its standard input open without sending a key, and the sleep 1 gives it time to draw
    // before the signal arrives.
    std::string script = "sleep 5 | " + std::string(BIN_DIR) + "/swedit -ot.exe & pid=$!; " +
                         "sleep 1; kill -TERM $pid; wait $pid";
    options.cwd = root;
    result = test_support::run_program("/bin/sh", {"-c", script}, options);
    // The script ends with wait, so its status is that of swedit as the shell reports it: 143 for
    // SIGTERM, which is 15.
    EXPECT_EQ(result.status, 128 + SIGTERM) << result.out << result.err;
    shots = test_support::read_text_dump_file(dump);
    // The help window is still open: the version line is written over it.
    EXPECT_EQ(last().rows[20].rfind("swedit version 1.2a", 0), 0u) << last().trimmed_text();
    EXPECT_TRUE(state("t.exe").bytes == before.bytes);
    EXPECT_TRUE(same_time(before.mtime, state("t.exe").mtime));
}

} // namespace

namespace {

// Deterministic bytes for the random files below.
std::string random_bytes(uint32_t seed, size_t size, bool no_nul) {
    std::string out(size, '\0');
    for (size_t i = 0; i < size; ++i) {
        // Unsigned arithmetic wraps at 32 bits, which gives the same sequence on every platform.
        seed = seed * 1664525u + 1013904223u;
        // The top byte is used because the low bits of such a generator repeat after a few steps.
        // Seed 1 becomes 1015568748, whose top byte is 60.
        out[i] = static_cast<char>(seed >> 24);
        // A NUL would end the switch text early and leave the rest of the bytes untested.
        if (no_nul && out[i] == '\0') out[i] = '\x01';
    }
    return out;
}

TEST_F(SweditRun, RandomContentNeverCrashesNorWrites) {
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        std::string label = "seed " + std::to_string(seed);
        // Seeds 1 to 8 give texts of 150 to 500 bytes, which fit the 512-byte area. Seeds 9 to 12
        // give files of 100, 400, 700 and 1000 bytes; that formula is unsigned and would wrap for
        // a seed below 9.
        if (seed <= 8) {
            // Sound blocks around a switch text of arbitrary bytes.
            exe_fixture::ExePlan plan;
            plan.text = random_bytes(seed, 100 + seed * 50, true);
            exe("t.exe", plan);
        } else {
            // Arbitrary bytes from the first one on, of a few sizes.
            test_support::write_file(host("t.exe"), random_bytes(seed, seed * 300 - 2600, false));
        }
        swedit_test::FileState before = state("t.exe");
        run("<Esc>y", {"-ot.exe"});
        EXPECT_EQ(result.signal, 0) << label;
        // This also catches a hang, since run() goes through timeout, which returns 124 when its
        // limit expires.
        EXPECT_TRUE(result.status == 0 || result.status == 1)
            << label << ": " << result.status << "\n"
            << result.err;
        swedit_test::FileState after = state("t.exe");
        EXPECT_TRUE(after.bytes == before.bytes) << label;
        EXPECT_TRUE(same_time(before.mtime, after.mtime)) << label;
    }
}

} // namespace
