// Reads the text screen snapshots that the virtual PC appends to its dump
// file (DOSPC_TEXT=dump:FILE), and runs the probe program with keys.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_program.h"

namespace window_test {

struct ScreenShot {
    std::string reason;
    int cursor_row = 0, cursor_col = 0;
    std::string shape; // "START END LOOK"
    int sounds = 0;
    std::vector<std::vector<std::string>> cells; // per row, one UTF-8 glyph a cell
    std::vector<std::string> attributes;         // per row, two hex digits a cell

    // count glyphs of a row from col on, as one UTF-8 string.
    std::string text(int row, int col, int count) const {
        std::string s;
        const auto& r = cells.at(static_cast<size_t>(row));
        for (int c = col; c < col + count && c < static_cast<int>(r.size()); ++c)
            s += r[static_cast<size_t>(c)];
        return s;
    }
    std::string row(int r) const { return text(r, 0, 80); }
    int attribute(int row, int col) const {
        return std::stoi(
            attributes.at(static_cast<size_t>(row)).substr(static_cast<size_t>(col) * 2, 2),
            nullptr, 16);
    }
    bool same_cells(const ScreenShot& other) const {
        return cells == other.cells && attributes == other.attributes;
    }
};

inline std::vector<std::string> split_glyphs(const std::string& line) {
    std::vector<std::string> glyphs;
    for (size_t i = 0; i < line.size();) {
        const unsigned char b = static_cast<unsigned char>(line[i]);
        const size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        glyphs.push_back(line.substr(i, n));
        i += n;
    }
    return glyphs;
}

inline std::vector<ScreenShot> read_dump(const std::string& text) {
    std::vector<ScreenShot> shots;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("snapshot ", 0) != 0) continue;
        ScreenShot s;
        s.reason = line.substr(line.find(' ', 9) + 1);
        std::getline(in, line);
        std::istringstream cursor(line);
        std::string word, start, end, look;
        cursor >> word >> s.cursor_row >> s.cursor_col >> word >> start >> end >> look;
        s.shape = start + " " + end + " " + look;
        std::getline(in, line);
        s.sounds = std::stoi(line.substr(7));
        std::getline(in, line); // rows
        for (int r = 0; r < 25 && std::getline(in, line); ++r)
            s.cells.push_back(split_glyphs(line));
        std::getline(in, line); // attributes
        for (int r = 0; r < 25 && std::getline(in, line); ++r) s.attributes.push_back(line);
        shots.push_back(s);
    }
    return shots;
}

struct ProbeResult {
    int status = -1;
    std::string out, err;
    std::vector<ScreenShot> shots;
};

// Runs the probe with the scripted keys and the screen dumped to a file.
inline ProbeResult run_form_probe(const std::vector<std::string>& args, const std::string& keys,
                                  const std::vector<std::string>& settings = {}) {
    const std::string dir = test_support::make_temp_dir();
    const std::string dump = dir + "/screen.txt";
    test_support::RunOptions options;
    options.env = test_support::settings_env(settings);
    options.env.emplace_back("DOSPC_KEYS", keys);
    options.env.emplace_back("DOSPC_TEXT", "dump:" + dump);
    const test_support::RunResult r =
        test_support::run_program(std::string(BIN_DIR) + "/form_probe", args, options);
    ProbeResult result;
    result.status = r.status;
    result.out = r.out;
    result.err = r.err;
    result.shots = read_dump(test_support::read_file(dump));
    std::remove(dump.c_str());
    ::rmdir(dir.c_str());
    return result;
}

} // namespace window_test
