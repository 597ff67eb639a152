// Running an outside program quietly, at routine level: where the program
// file is looked for, what the child is given, where its output goes, and
// the reports when a handle cannot be moved.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ksetup/run_quietly.h"
#include "pc/dos/dos_drive_table.h"
#include "pc/dos/dos_handles.h"
#include "pc/dos/dos_stream.h"
#include "tests/support/run_program.h"

namespace fs = std::filesystem;

namespace {

// A host program that notes the name and command tail it was given in RECORD_CHILD_FILE, so the
// tests can see whether it ran and with what.
const std::string CHILD = std::string(BIN_DIR) + "/record_child";

// A scratch directory for one case, the record file the child writes, and
// the DOS settings read anew (handles set up again).
struct Scratch {
    std::string dir = test_support::make_temp_dir();
    std::string record() const { return dir + "/record.txt"; }
    // An empty result means that no child ran, since the child's record is never empty; the tests
    // rely on this.
    std::string read_record() const {
        return test_support::file_exists(record()) ? test_support::read_file(record()) : "";
    }
    // The scratch directory is made by the member's initializer, so record() is already usable in
    // this body.
    Scratch(const char* fault = "", const char* path = "", const char* status = "0") {
        ::setenv("RECORD_CHILD_FILE", record().c_str(), 1);
        ::setenv("RECORD_CHILD_STATUS", status, 1);
        ::setenv("DOSPC_FAULT", fault, 1);
        ::setenv("DOSPC_PATH", path, 1);
        // The settings must be in the environment before this call, which reads them. A fault or
        // PATH set later has no effect until the next setup.
        pc::dos_setup();
    }
    ~Scratch() {
        // Standard output may still be on NUL from the test, so it is brought back before the
        // handles are set up again.
        run_quietly_restore();
        ::unsetenv("DOSPC_FAULT");
        ::unsetenv("DOSPC_PATH");
        // Run again with the fault and PATH gone, so that they do not carry over into the next
        // test.
        pc::dos_setup();
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    void put_child(const std::string& name) const { fs::copy_file(CHILD, dir + "/" + name); }
    // A DOS program: found, but refused as no host executable.
    void put_dos_program(const std::string& name) const {
        // Two bytes that no host loader accepts. The file also gets execute permission below, so
        // the refusal comes from its contents.
        test_support::write_file(dir + "/" + name, "MZ");
        fs::permissions(dir + "/" + name, fs::perms::owner_all);
    }
};

// What the host file descriptor fd receives while `work` runs.
std::string captured(int fd, const std::function<void()>& work) {
    // mkstemp writes the name it chose into this array, so it cannot be a string constant.
    char name[] = "/tmp/kelvcapture-XXXXXX";
    const int file = ::mkstemp(name);
    // Keeps the real target of fd open while the file stands in for it, so that it can be put back
    // afterwards.
    const int saved = ::dup(fd);
    ::dup2(file, fd);
    work();
    // Text still held in the DOS streams must go out while fd is the file; after the descriptor is
    // put back it would miss the capture.
    pc::dos_flush_all_streams();
    ::dup2(saved, fd);
    ::close(saved);
    ::close(file);
    const std::string text = test_support::read_file(name);
    ::unlink(name);
    return text;
}

} // namespace

TEST(RunQuietly, LooksForTheProgramWhereItsPathNamesIt) {
    struct Case {
        const char* name;
        // A child runs and gives 0, a DOS program is refused and gives -1, so the status tells
        // which file was picked. With tool.COM a child and tool.EXE a DOS program, 0 proves that
        // .COM is tried first.
        std::vector<std::string> children, dos_programs;
        std::string called;
        bool on_path; // the scratch directory is on PATH, the call is bare
        int status;
    } cases[] = {
        {"name as given", {"tool"}, {}, "tool", false, 0},
        {"then .COM", {"tool.COM"}, {"tool.EXE"}, "tool", false, 0},
        {"then .EXE", {"tool.EXE"}, {}, "tool", false, 0},
        {"the name as given is taken first", {"tool.COM"}, {"tool"}, "tool", false, -1},
        {"an extension given is kept", {"tool.EXE"}, {}, "tool.EXE", false, 0},
        {"missing", {}, {}, "tool", false, -1},
        {"PATH is not searched", {"tool.EXE"}, {}, "tool", true, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scratch scratch("", "", "0");
        for (const auto& f : c.children) scratch.put_child(f);
        for (const auto& f : c.dos_programs) scratch.put_dos_program(f);
        if (c.on_path) {
            ::setenv("DOSPC_PATH", ("C:" + scratch.dir).c_str(), 1);
            // The scratch directory's name is not known until the constructor has run, so PATH is
            // set afterwards and needs a second setup.
            pc::dos_setup();
        }
        const std::string program = c.on_path ? c.called : scratch.dir + "/" + c.called;
        // The file to run and the name the child is told are separate arguments.
        const int status = run_quietly(program, "\\tool", {"x"});
        EXPECT_EQ(status, c.status);
        // The statuses in this table are 0 and -1, so a failure must also mean that no child left
        // a record.
        EXPECT_EQ(scratch.read_record().empty(), c.status != 0);
    }
}

TEST(RunQuietly, ChildGetsItsNameAndTheArgumentsEachAfterOneBlank) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        const char* status;
        int result;
        // Each argument adds one blank and its text, so {"a", ""} gives " a" and then a lone " ".
        const char* tail;
    } cases[] = {
        {"two arguments",
         {"C:\\KELV\\kelvexe.exe", "-extlow 23083CH -swd C:"},
         "0",
         0,
         " C:\\KELV\\kelvexe.exe -extlow 23083CH -swd C:"},
        {"no argument", {}, "0", 0, ""},
        {"an empty argument keeps its blank", {"a", ""}, "0", 0, " a "},
        {"the child's status comes back", {"x"}, "7", 7, " x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scratch scratch("", "", c.status);
        scratch.put_child("cfig386.exe");
        // The call has no extension and the file is cfig386.exe in lower case, so the .EXE that is
        // tried must match without regard to case.
        EXPECT_EQ(run_quietly(scratch.dir + "/cfig386", "\\cfig386", c.arguments), c.result);
        EXPECT_EQ(scratch.read_record(), std::string("name \\cfig386\ntail ") + c.tail + "\n");
    }
}

TEST(RunQuietly, ChildOutputGoesToNulAndStandardOutputComesBack) {
    Scratch scratch;
    scratch.put_child("tool");
    const std::string out = captured(1, [&] {
        // Left unflushed on purpose: run_quietly must send it out before it moves handle 1, or it
        // would end up in NUL.
        pc::dos_fputs("before ", pc::dos_stdout());
        EXPECT_EQ(run_quietly(scratch.dir + "/tool", "tool", {}), 0);
        pc::dos_fputs("hidden ", pc::dos_stdout());
        // Output stays quiet after run_quietly returns. Without this flush the text could still be
        // in the buffer at the restore and then appear.
        pc::dos_flush_all_streams();
        run_quietly_restore();
        // Writes to handle 1 directly, past the streams, to show that the handle itself is back.
        pc::dos_write(1, "after", 5);
    });
    EXPECT_EQ(out, "before after") << "the child's line and output while quiet are dropped";
    EXPECT_FALSE(scratch.read_record().empty());
}

TEST(RunQuietly, HandleFailuresAreReportedAndTheChildStillRuns) {
    struct Case {
        const char* name;
        // The DOS function to fail: 45h duplicates a handle, 46h forces a duplicate, and 3Dh with
        // 01 opens for writing.
        const char* fault;
        const char* report;
        // When the first duplicate fails, output can still be moved to NUL. Without the forced
        // duplicate or an open NUL it stays where it was, and the child's line shows.
        bool output_dropped;
    } cases[] = {
        {"dup fails", "dos:45", "dup error: too many open files", true},
        {"force duplicate fails", "dos:46", "cdup error: invalid handle", false},
        {"NUL cannot be opened", "dos:3D01", "open NULL error: access denied", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scratch scratch(c.fault);
        scratch.put_child("tool");
        std::string out;
        // The captures are nested so that the reports on descriptor 2 and the child's line on
        // descriptor 1 are kept apart.
        const std::string err = captured(2, [&] {
            out =
                captured(1, [&] { EXPECT_EQ(run_quietly(scratch.dir + "/tool", "tool", {}), 0); });
        });
        EXPECT_NE(err.find(c.report), std::string::npos) << err;
        EXPECT_FALSE(scratch.read_record().empty()) << "the child ran";
        EXPECT_EQ(out.empty(), c.output_dropped) << out;
    }
}
