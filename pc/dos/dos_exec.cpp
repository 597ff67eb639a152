/*
 * Runs a host program as a DOS child and keeps its status and the notes in `child` for later
 * calls. dos_exec checks the request, finds and inspects the file, duplicates the three standard
 * descriptors, then flushes the streams and hands over the terminal around spawn_and_wait. The
 * descriptors come after the other checks, so a request refused earlier leaves none to close. A
 * failure returns -1 with the code stored by dos_fail, and the previous child's status stays as it
 * was.
 */
#include "pc/dos/dos_exec.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "pc/dos/con_device.h"
#include "pc/dos/dos_drive_table.h"
#include "pc/dos/dos_errors.h"
#include "pc/dos/dos_faults.h"
#include "pc/dos/dos_handle_table.h"
#include "pc/dos/dos_names.h"
#include "pc/dos/dos_stream.h"
#include "pc/terminal/terminal_view.h"

extern char** environ;

namespace pc {

// 126 characters, the length byte and the closing CR fill the 128 bytes DOS has for a command
// tail.
constexpr size_t MAX_TAIL = 126;
constexpr int MAX_NOTES = 8;

struct ChildState {
    uint16_t status; // for 4Dh
    std::string notes[MAX_NOTES];
    int note_count;
};

static ChildState child;

void dos_exec_reset() {
    child = ChildState{};
}

// A repeated note is kept once, and notes beyond the eighth are dropped.
static void add_note(const std::string& note) {
    for (int i = 0; i < child.note_count; ++i)
        if (child.notes[i] == note) return;
    if (child.note_count < MAX_NOTES) child.notes[child.note_count++] = note;
}

void dos_exit_notes() {
    for (int i = 0; i < child.note_count; ++i) text_view_message((child.notes[i] + "\n").c_str());
    child.note_count = 0;
}

uint16_t dos_child_status() {
    uint16_t status = child.status;
    child.status = 0;
    return status;
}

// The first existing file of name, name.COM, name.EXE.
static int find_program(const char* program, std::string* host) {
    for (const char* suffix : {"", ".COM", ".EXE"}) {
        std::string name = std::string(program) + suffix;
        DosName n;
        int code = dos_parse_name(name.c_str(), &n);
        // The suffix changes the last name alone, so when the directory is missing the remaining
        // names cannot succeed either.
        if (code == DOS_PATH_NOT_FOUND) return code;
        if (code || n.kind != NAME_FILE || !n.exists || n.blocked || n.is_dir) continue;
        *host = n.host;
        return 0;
    }
    return DOS_FILE_NOT_FOUND;
}

bool dos_program_exists(const char* program) {
    dos_enter();
    std::string host;
    return find_program(program, &host) == 0;
}

static int check_executable(const char* program, const std::string& host) {
    unsigned char head[4] = {};
    // O_NONBLOCK keeps the open from waiting when the name is a pipe without a writer.
    int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    ssize_t got = fd >= 0 ? ::read(fd, head, sizeof head) : -1;
    if (fd >= 0) ::close(fd);
    if (got >= 2 && ((head[0] == 'M' && head[1] == 'Z') || (head[0] == 'Z' && head[1] == 'M'))) {
        add_note(std::string("virtual PC: ") + program +
                 " is a DOS program (\"MZ\"), and only host programs run here");
        return DOS_BAD_FORMAT;
    }
    // The literal is in two pieces because E is a hex digit and would be read as part of the \x7f
    // escape.
    bool elf = got == 4 && !std::memcmp(head,
                                        "\x7f"
                                        "ELF",
                                        4);
    bool script = got >= 2 && head[0] == '#' && head[1] == '!';
    if ((!elf && !script) || access(host.c_str(), X_OK) != 0) return DOS_BAD_FORMAT;
    return 0;
}

static std::vector<std::string> split_tail(const char* own_name, const char* tail) {
    std::vector<std::string> args{own_name};
    std::string word;
    for (const char* p = tail;; ++p) {
        if (*p == ' ' || *p == '\t' || *p == '\0') {
            if (!word.empty()) args.push_back(word);
            word.clear();
            if (*p == '\0') return args;
        } else {
            word += *p;
        }
    }
}

// The host descriptor that becomes the child's standard file n.
static int child_descriptor(int n) {
    OpenFile* f = handle_file(n);
    if (f && f->kind == FILE_HOST) return f->fd;
    if (f && f->kind == FILE_CON) {
        // A console handle without a descriptor of its own borrows the first of 0 to 2 that is the
        // terminal.
        if (f->fd >= 0) return f->fd;
        for (int fd = 0; fd < 3; ++fd)
            if (con_on_terminal(fd)) return fd;
    }
    return -1; // closed or the null device
}

struct SpawnPlan {
    std::vector<std::string> args;
    std::string tail_variable;
    std::string directory;
    int fds[3];
};

static int spawn_and_wait(const std::string& host, SpawnPlan& plan, int* status) {
    std::vector<char*> argv, envp;
    for (std::string& a : plan.args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // An inherited DOSPC_COMMAND_TAIL is left out, as the child would otherwise get two; 19 is the
    // length of the name with its equals sign.
    for (char** e = environ; e && *e; ++e)
        if (std::strncmp(*e, "DOSPC_COMMAND_TAIL=", 19) != 0) envp.push_back(*e);
    envp.push_back(plan.tail_variable.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child runs these actions in the order they are added. The sources lie at 3 or above, so
    // they must be copied to 0 to 2 before closefrom shuts them; the copies dup2 makes do not
    // inherit close-on-exec.
    for (int n = 0; n < 3; ++n) posix_spawn_file_actions_adddup2(&actions, plan.fds[n], n);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3); // nothing else of ours leaks
    posix_spawn_file_actions_addchdir_np(&actions, plan.directory.c_str());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults, none;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    sigemptyset(&none);
    // Ignored signals stay ignored across exec, and the parent ignores these two before the spawn,
    // so the child needs them put back to their defaults.
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    // The child alone takes the terminal's interrupt keys while it runs.
    struct sigaction ignore = {}, old_int, old_quit;
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGINT, &ignore, &old_int);
    sigaction(SIGQUIT, &ignore, &old_quit);
    pid_t pid;
    int rc = posix_spawn(&pid, host.c_str(), &actions, &attributes, argv.data(), envp.data());
    int wait_status = 0;
    while (rc == 0 && waitpid(pid, &wait_status, 0) < 0 && errno == EINTR) {
    }
    sigaction(SIGINT, &old_int, nullptr);
    sigaction(SIGQUIT, &old_quit, nullptr);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // rc is the error number itself, not -1 with errno set. After a successful start, exit code 3
    // gives status 3 and an end by signal 9 gives 137.
    if (rc != 0) return rc == ENOEXEC ? DOS_BAD_FORMAT : dos_error_of_errno(rc);
    *status = WIFSIGNALED(wait_status) ? 128 + WTERMSIG(wait_status) : WEXITSTATUS(wait_status);
    return 0;
}

// Copies of the host descriptors for the child's standard files, above 2 so
// that none is overwritten before it is handed on; the null device for a
// closed handle or NUL.
static int open_child_files(int fds[3]) {
    for (int n = 0; n < 3; ++n) {
        int src = child_descriptor(n);
        fds[n] =
            src >= 0 ? fcntl(src, F_DUPFD_CLOEXEC, 3) : ::open("/dev/null", O_RDWR | O_CLOEXEC);
        if (fds[n] < 0) {
            // The descriptors opened so far are closed here, because the caller releases none
            // after a failure.
            for (int i = 0; i < n; ++i) ::close(fds[i]);
            return DOS_TOO_MANY_OPEN;
        }
    }
    return 0;
}

int dos_exec(const char* program, const char* own_name, const char* tail) {
    dos_enter();
    if (!tail) tail = "";
    std::string host;
    int code = 0;
    // The planned failure is asked for first, so calls with a missing program or an overlong tail
    // count towards it as well.
    if (dos_fault(0x4B, 0) || !program)
        code = DOS_FILE_NOT_FOUND;
    else if (std::strlen(tail) > MAX_TAIL)
        code = DOS_BAD_DATA;
    else if ((code = find_program(program, &host)) == 0)
        code = check_executable(program, host);
    SpawnPlan plan;
    if (code == 0) code = open_child_files(plan.fds);
    if (code) {
        dos_fail(code);
        return -1;
    }
    plan.args = split_tail(own_name ? own_name : program, tail);
    plan.tail_variable = std::string("DOSPC_COMMAND_TAIL=") + tail;
    plan.directory = host_path(drives.current, drives.drive[drives.current].cwd, "");
    // Output still buffered must reach its files before the child writes to the same ones, or the
    // order would be lost.
    dos_flush_all_streams();
    con_child_begin();
    int status = 0;
    code = spawn_and_wait(host, plan, &status);
    con_child_end();
    for (int fd : plan.fds) ::close(fd);
    if (code) {
        dos_fail(code);
        return -1;
    }
    child.status = static_cast<uint16_t>(status & 0xFF);
    return status & 0xFF;
}

int dos_spawn(const char* program, const char* const* args) {
    std::string tail;
    // The arguments ED, /X and F.TXT give the own name ED and the tail " /X F.TXT". split_tail
    // cuts that at blanks again, so an argument with a blank inside reaches the child as two.
    if (args && args[0])
        for (const char* const* a = args + 1; *a; ++a) tail += std::string(" ") + *a;
    return dos_exec(program, args ? args[0] : nullptr, tail.c_str());
}

} // namespace pc
