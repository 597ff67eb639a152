// The command line a fuzz input asks for. An input is picture text; when its
// first line starts with "%%scrnps", the words after it are the command line
// in place of the plain "scrnps p.ps": "@" stands for the picture file and
// "@@" for an animation list naming it. Other words keep only letters,
// digits, "+" and "-" (and NUL and CON become "x"), so that every name a run
// opens, writes, renames or removes lies in the run's own directory and no run
// reads the terminal. A word "adapter=NAME" is no argument: it names the
// installed adapter (DOSPC_ADAPTER) for the run, one of the names below. The
// fuzz target and the regression test share it.
#pragma once

#include <strings.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace fuzz_input {

constexpr char COMMAND_MARK[] = "%%scrnps";
constexpr size_t MAX_WORDS = 16;
constexpr size_t MAX_WORD = 32;
constexpr char PICTURE_NAME[] = "p.ps";
constexpr char LIST_NAME[] = "l.lst";
constexpr char LIST_TEXT[] = "p.ps\n"; // the animation list
constexpr char ADAPTER_WORD[] = "adapter=";
constexpr const char* ADAPTERS[] = {"vga",  "ega",      "ega64", "egamono", "cga",
                                    "mcga", "hercules", "att",   "8514",    "none"};

struct Command {
    std::vector<std::string> words; // argv[0] is "scrnps"
    std::string adapter;            // empty: the default adapter
};

inline std::string run_word(const std::string& word) {
    if (word == "@") return PICTURE_NAME;
    if (word == "@@") return LIST_NAME;
    std::string kept;
    for (char c : word)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            c == '+' || c == '-')
            kept += c;
    if (strcasecmp(kept.c_str(), "nul") == 0 || strcasecmp(kept.c_str(), "con") == 0) return "x";
    return kept;
}

// Takes "adapter=NAME" into the command; false for any other word.
inline bool adapter_word(const std::string& word, Command& command) {
    const size_t prefix = sizeof ADAPTER_WORD - 1;
    if (word.compare(0, prefix, ADAPTER_WORD) != 0) return false;
    for (const char* name : ADAPTERS)
        if (word.compare(prefix, std::string::npos, name) == 0) command.adapter = name;
    return true;
}

inline Command command_line(const uint8_t* data, size_t size) {
    Command command{{"scrnps"}, ""};
    std::vector<std::string>& words = command.words;
    const size_t mark = sizeof COMMAND_MARK - 1;
    if (size < mark || std::memcmp(data, COMMAND_MARK, mark) != 0) {
        words.push_back(PICTURE_NAME);
        return command;
    }
    std::string word;
    for (size_t i = mark; words.size() <= MAX_WORDS; ++i) {
        char c = i < size ? static_cast<char>(data[i]) : '\n';
        bool line_end = c == '\n' || c == '\r';
        if (line_end || c == ' ' || c == '\t') {
            if (!word.empty() && !adapter_word(word, command)) words.push_back(run_word(word));
            word.clear();
            if (line_end) break;
        } else if (word.size() < MAX_WORD) {
            word += c;
        }
    }
    return command;
}

} // namespace fuzz_input
