// Child programs on real temporary drives, through the dos_probe program: a
// tiny host script as the child shows its arguments, command tail,
// directory and status; output silenced onto NUL; programs not found, not
// executable, or DOS programs; and a diskette swap from the key script.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dos_test_support.h"
#include "tests/support/run_program.h"

namespace {

// Runs the dos_probe program as a separate process on drives built in a temporary host tree, and
// compares its exit status, standard output and standard error with what is expected. The fixture
// first fills the tree with small scripts, a file that begins like a DOS program and a copy of the
// probe; a test then passes the probe its command words and, where needed, a key script or
// standard input. The drives reach the probe through environment variables. What a child program
// prints comes back on standard output, the probe's own report on standard error.
struct ProbeResult {
    int status = -1;
    std::string out, err;
};

// Reads until end of file and closes the descriptor. End of file comes only once all write ends
// are closed, so the caller must close its own first.
std::string read_pipe(int fd) {
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
    close(fd);
    return text;
}

class DosProbe : public DosDrives {
  protected:
    void SetUp() override {
        DosDrives::SetUp();
        make_dir("c/tools");
        make_dir("c/Work");
        // Leaves ran.txt in its current directory as a trace that does not depend on its output.
        // The first argument then picks the ending: for exit7 the shell strips the word exit and
        // leaves status 7.
        make_file("c/tools/child",
                  "#!/bin/sh\n"
                  "echo \"args:$#:$*|tail=[$DOSPC_COMMAND_TAIL]|dir=$(pwd)\"\n"
                  "echo ran > ran.txt\n"
                  "case \"$1\" in\n"
                  "exit*) exit \"${1#exit}\";;\n"
                  "kill) kill -TERM $$;;\n"
                  "stdin) echo \"stdin:$(wc -c)\";;\n"
                  "esac\n",
                  0755);
        // The same base name with both extensions, so that a command without one shows which is
        // tried first.
        make_file("c/tools/only.com", "#!/bin/sh\necho com\n", 0755);
        make_file("c/tools/only.exe", "#!/bin/sh\necho exe\n", 0755);
        make_file("c/tools/plain.txt", "#!/bin/sh\necho plain\n", 0644);
        // The length is given because the bytes include NULs; without it the string would end
        // after the third byte.
        make_file("c/tools/dosprog.exe", std::string("MZ\x90\0\3\0", 6), 0755);
        // Each diskette holds a file of its own, so finding that file tells which one is in the
        // drive.
        make_file("a1/disk1.txt", "");
        make_file("a2/disk2.txt", "");
        std::string probe = std::string(BIN_DIR) + "/dos_probe";
        make_file("c/tools/argv", test_support::read_file(probe), 0755);
    }

    ProbeResult run(const std::vector<std::string>& args, const std::string& keys = "",
                    const std::string& input = "") {
        test_support::RunOptions options;
        options.env = {{"DOSPC_DRIVE_C", host("c")},
                       {"DOSPC_DRIVE_A", host("a1") + ";" + host("a2")},
                       {"DOSPC_CWD", "C:\\"},
                       {"DOSPC_TEXT", "none"}};
        // The variable is added only for a non-empty script, so tests without keys pass no key
        // setting of their own.
        if (!keys.empty()) options.env.push_back({"DOSPC_KEYS", keys});
        options.stdin_text = input;
        test_support::RunResult run =
            test_support::run_program(std::string(BIN_DIR) + "/dos_probe", args, options);
        return ProbeResult{run.status, run.out, run.err};
    }

    // The probe with its standard output and error on pipes, as in
    // "dos_probe ... 2>&1 | cat"; the drives are the fixture's own (set in
    // the environment it hands down). What it writes fits in the pipes.
    ProbeResult run_on_pipes(const std::vector<std::string>& args) {
        int out[2], err[2];
        if (pipe(out) != 0 || pipe(err) != 0) return {};
        std::string probe = std::string(BIN_DIR) + "/dos_probe";
        // These pointers refer to the characters of probe and words, so both must stay alive and
        // unchanged until execv. The list has to end with a null pointer.
        std::vector<char*> argv{probe.data()};
        std::vector<std::string> words = args;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        pid_t pid = fork();
        if (pid == 0) {
            dup2(out[1], 1);
            dup2(err[1], 2);
            // After dup2 the child needs only descriptors 1 and 2, so all four original pipe ends
            // are closed.
            for (int fd : {out[0], out[1], err[0], err[1]}) close(fd);
            // Set after the fork, so the test process keeps its own environment.
            setenv("DOSPC_TEXT", "none", 1);
            setenv("DOSPC_SCREEN", "none", 1);
            execv(probe.c_str(), argv.data());
            // Reached only if execv fails. _exit leaves without running the exit handlers or
            // flushing the buffers copied from the test process.
            _exit(127);
        }
        // While the parent holds a write end open, read_pipe would never see end of file.
        close(out[1]);
        close(err[1]);
        int wstatus = 0;
        waitpid(pid, &wstatus, 0);
        // A probe ended by a signal gives -1, which no ordinary exit status can equal.
        return {WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1, read_pipe(out[0]),
                read_pipe(err[0])};
    }
};

struct ChildCase {
    const char* label;
    std::vector<std::string> args;
    std::string out; // the child's standard output; "*" for anything
    std::string err; // the probe's report
};

TEST_F(DosProbe, ChildPrograms) {
    std::string c = host("c");
    std::string long_tail(127, 'x');
    // The args can chain commands, and the report has a line for each: after exec come the child's
    // status and the DOS error. A child ended by SIGTERM gives 128 + 15 = 143; one that could not
    // start gives -1 with error 2, 3, 11 or 13. In the first case the shell splits the tail into 3
    // arguments and joins them with single blanks, while the tail itself keeps its two.
    const ChildCase cases[] = {
        {"arguments and the exact tail",
         {"exec", "tools\\child", "child", " -o -d  kelv.zip"},
         "args:3:-o -d kelv.zip|tail=[ -o -d  kelv.zip]|dir=" + c + "\n",
         "exec 0 0\n"},
        {"own name as argv[0]",
         {"exec", "TOOLS\\ARGV", "\\setcfg", " a"},
         "argv0=\\setcfg\n",
         "exec 0 0\n"},
        {"in the DOS current directory",
         {"cd", "work", "exec", "\\tools\\child", "c", ""},
         "args:0:|tail=[]|dir=" + c + "/Work\n",
         "cd 0\nexec 0 0\n"},
        {"exit status", {"exec", "tools\\child", "c", " exit7"}, "*", "exec 7 0\n"},
        {"ended by a signal", {"exec", "tools\\child", "c", " kill"}, "*", "exec 143 0\n"},
        {".COM before .EXE", {"exec", "tools\\only", "only", ""}, "com\n", "exec 0 0\n"},
        {"output silenced onto NUL", {"quiet", "tools\\child", "child", "x"}, "", "quiet 0\n"},
        {"closed standard input reads as empty",
         {"close", "0", "exec", "tools\\child", "c", " stdin"},
         "*",
         "close 0\nexec 0 0\n"},
        {"not found", {"exec", "tools\\none", "none", ""}, "", "exec -1 2\n"},
        {"directory not found", {"exec", "nodir\\x", "x", ""}, "", "exec -1 3\n"},
        {"not executable", {"exec", "tools\\plain.txt", "p", ""}, "", "exec -1 11\n"},
        {"tail over 126 characters", {"exec", "tools\\child", "c", long_tail}, "", "exec -1 13\n"},
    };
    for (const ChildCase& k : cases) {
        ProbeResult r = run(k.args, "", "hello");
        EXPECT_EQ(r.status, 0) << k.label;
        EXPECT_EQ(r.err, k.err) << k.label;
        if (k.out != "*") {
            EXPECT_EQ(r.out, k.out) << k.label;
        }
    }
    EXPECT_TRUE(exists("c/ran.txt")) << "the silenced child ran";
    // The five bytes of "hello" reach the child through the probe's standard input. The next check
    // supplies them too, but with handle 0 closed the child counts 0.
    EXPECT_NE(run({"exec", "tools\\child", "c", " stdin"}, "", "hello").out.find("stdin:5"),
              std::string::npos);
    EXPECT_NE(
        run({"close", "0", "exec", "tools\\child", "c", " stdin"}, "", "hello").out.find("stdin:0"),
        std::string::npos);
}

TEST_F(DosProbe, DosProgramsAreRefusedWithANoteAtExit) {
    ProbeResult r = run({"exec", "tools\\dosprog", "dosprog", ""});
    EXPECT_EQ(r.status, 0);
    // Searching backwards from position 0 can match only at the very start, so the exec report
    // must come first and the note after it.
    EXPECT_EQ(r.err.rfind("exec -1 11\n", 0), 0u) << r.err;
    EXPECT_NE(r.err.find("tools\\dosprog is a DOS program"), std::string::npos) << r.err;
}

TEST_F(DosProbe, SwapKeyInsertsTheNextDiskette) {
    // With no swap key the first diskette stays in the drive and the file is missing with error 2.
    // Either spelling of the swap key, placed before the x, brings in the second.
    EXPECT_EQ(run({"key", "A:\\disk2.txt"}, "x").err, "key missing 2\n");
    EXPECT_EQ(run({"key", "A:\\disk2.txt"}, "<Ctrl-F4>x").err, "key found\n");
    EXPECT_EQ(run({"key", "A:\\disk2.txt"}, "<Swap>x").err, "key found\n");
}

// Standard output and error on the host's files and pipes keep the host's
// line ends (a carriage return the program writes itself stays), while a
// text file on a DOS drive still stores each line feed as CR LF.
TEST_F(DosProbe, LineEndsOfStandardStreamsAndDosFiles) {
    const std::string text = "one\ntwo\r\nthree\n";
    // Only the line feed is expanded, so the pair already present in the second line is stored
    // with two carriage returns.
    const std::string stored = "one\r\ntwo\r\r\nthree\r\n";
    struct {
        const char* label;
        bool pipes;
        const char* file;
    } cases[] = {{"host files", false, "files.txt"}, {"pipes", true, "pipes.txt"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Each run writes a file of its own, so one run's result cannot pass for the other's.
        std::vector<std::string> args = {"lines", std::string("C:\\") + c.file, text};
        ProbeResult r = c.pipes ? run_on_pipes(args) : run(args);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, text);
        EXPECT_EQ(r.err, text);
        EXPECT_EQ(contents(std::string("c/") + c.file), stored);
    }
}

} // namespace
