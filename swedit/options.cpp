/*
 * Turns the command line into target names, the path prefix and their refusal marks. read_options
 * loops over get_option, which moves the index past whatever it took, and acts on each letter
 * without regard to case. Options apply in order, so a repeated one replaces the earlier value.
 * swedit_state_reset has to run before this, since it wipes everything stored here.
 */
#include "swedit/options.h"

#include <cctype>
#include <cstring>
#include <string>

#include "pc/machine.h"
#include "swedit/messages.h"
#include "swedit/split_name.h"
#include "swedit/target_file.h"

const char* get_option(int argc, char** argv, const char* with_value, int* index, char* letter) {
    if (*index >= argc || !argv[*index]) return nullptr;
    const char* arg = argv[*index];
    if ((arg[0] != '-' && arg[0] != '/') || arg[1] == '\0' || arg[1] == '-') return nullptr;
    *letter = arg[1];
    ++*index;
    // "-mfoo.exe" takes one argument and "-m foo.exe" takes two, and both give the letter m with
    // the value "foo.exe".
    if (arg[2]) return arg + 2;
    const char* next = *index < argc ? argv[*index] : nullptr;
    // strchr would also match the terminating NUL, but the test above has already turned away an
    // empty letter.
    if (std::strchr(with_value, arg[1]) && next && next[0] != '-' && next[0] != '/') {
        ++*index;
        return next;
    }
    return "";
}

// A name that does not fit is refused for the target, never cut.
static void set_given(target_file* t, const char* value) {
    // refused keeps a pointer to the argument and not a copy, so the argument strings must outlive
    // the target.
    t->refused = copy_field(t->given, NAME_FIELD, value) ? nullptr : value;
    if (t->refused) t->given[0] = '\0';
}

// -o: the other target's name is its base name, "." and extension.
static void set_other(const char* value) {
    target_file* t = &targets[OTHER];
    set_given(t, value);
    char base[BASE_PART], ext[EXT_PART];
    // The full text stays in given, while name gets only the file part: "c:\bin\foo.exe" leaves
    // "foo.exe" there.
    if (!t->refused && split_name(value, nullptr, nullptr, base, ext)) {
        std::string name = std::string(base) + "." + ext;
        copy_field(t->name, NAME_FIELD, name.c_str());
        return;
    }
    t->refused = value;
    // Both names are emptied, but refused is set, so other_selected still reports the other
    // target.
    t->given[0] = t->name[0] = '\0';
}

static void set_prefix(const char* value) {
    std::string prefix = value;
    // "c:\bin" becomes "c:\bin\" so that a file name can be appended directly.
    if (prefix.empty() || prefix.back() != '\\') prefix += '\\';
    prefix_refused = copy_field(path_prefix, NAME_FIELD, prefix.c_str()) ? nullptr : value;
    if (prefix_refused) path_prefix[0] = '\0';
}

void read_options(int argc, char** argv) {
    int index = 1;
    char letter = 0;
    while (const char* value = get_option(argc, argv, "aAmMoOpP", &index, &letter)) {
        switch (std::tolower(static_cast<unsigned char>(letter))) {
        case 'a': set_given(&targets[FLICK], value); break;
        case 'm': set_given(&targets[KELVEXE], value); break;
        case 's': set_given(&targets[LPTPS], value); break;
        case 'o': set_other(value); break;
        case 'p': set_prefix(value); break;
        case 'h':
            usage(nullptr);
            error_exit = 1;
            // pc_exit ends the program, so no break follows.
            pc::pc_exit(1);
        default:
            say("\nERROR: Unknown command line option, \"%c %s\".\n", letter, value);
            usage(nullptr);
            error_exit = 1;
            pc::pc_exit(1);
        }
    }
}

void usage(const char* heading) {
    static const char* const LINES[] = {
        "\n",
        "Usage :\n",
        "swedit [-afilename.ext] [-mfilename.ext] [-ofilename.exe] [-p[drive:]path]\n",
        "      [-sfilename.exe]\n",
        "\n",
        "filename.ext Is the absolute name of the file to be configured,\n",
        "             (drive and path may be included).\n",
        "path         Is the path where all \".exe\" files are located.\n",
        "             If -a, -m, -o or -p is present only filename.exe\n",
        "             will be taken from -a, -m, -o or -p \n",
        "SwEdit will prompt you for any needed input.\n",
    };
    if (heading) say("\n\n%s\n", heading);
    for (const char* line : LINES) say("%s", line);
}
