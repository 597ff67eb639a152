// Reads back the text screen snapshots that the virtual PC writes to its dump
// file (DOSPC_TEXT=dump:FILE): why each was taken, the cursor, the sounds so
// far, the rows as UTF-8 text and the attributes as bytes. A block that does
// not keep to the format fails the test that reads it, naming the line, and
// ends the reading there: a test never checks a screen read half right.
#pragma once

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "tests/support/run_program.h"

namespace test_support {

// The length of the UTF-8 sequence a lead byte starts, 0 for a byte that
// cannot start one.
inline size_t utf8_length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead < 0xE0) return 2;
    if (lead >= 0xE0 && lead < 0xF0) return 3;
    if (lead >= 0xF0 && lead < 0xF5) return 4;
    return 0;
}

// A text cut into glyphs, one UTF-8 sequence each; false when it is not
// well-formed UTF-8 (the glyphs up to the fault are kept).
inline bool split_glyphs(const std::string& text, std::vector<std::string>& glyphs) {
    glyphs.clear();
    for (size_t i = 0; i < text.size();) {
        const size_t n = utf8_length(static_cast<unsigned char>(text[i]));
        if (n == 0 || i + n > text.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        glyphs.push_back(text.substr(i, n));
        i += n;
    }
    return true;
}

inline std::vector<std::string> split_glyphs(const std::string& text) {
    std::vector<std::string> glyphs;
    split_glyphs(text, glyphs);
    return glyphs;
}

// A row's text with its trailing blanks removed.
inline std::string trimmed(const std::string& row) {
    return row.substr(0, row.find_last_not_of(' ') + 1);
}

constexpr int DUMP_ROWS = 25;

// One snapshot; rows and columns count from 0 as the dump writes them.
struct TextSnapshot {
    int number = 0;     // 1 for the first snapshot of the run
    std::string reason; // bios-key, dos-key, line-input or exit
    int cursor_row = -1, cursor_col = -1;
    int shape_start = 0, shape_end = 0;           // scan lines as set
    std::string look;                             // underline, block or hidden
    int sounds = 0;                               // speaker sounds so far
    int columns = 0;                              // 80 or 40
    std::vector<std::string> rows;                // 25 rows of UTF-8, trailing blanks kept
    std::vector<std::vector<uint8_t>> attributes; // 25 rows, one byte a cell

    // count glyphs of a row from col on (fewer where the row ends).
    std::string text(int row, int col, int count) const {
        const std::vector<std::string> glyphs = split_glyphs(rows.at(static_cast<size_t>(row)));
        std::string s;
        for (int c = col; c - col < count && c < static_cast<int>(glyphs.size()); ++c)
            s += glyphs.at(static_cast<size_t>(c)); // a column left of the row throws
        return s;
    }
    std::string cell(int row, int col) const { return text(row, col, 1); }
    int cell_attribute(int row, int col) const {
        return attributes.at(static_cast<size_t>(row)).at(static_cast<size_t>(col));
    }
    // "START END LOOK" as the dump writes it, e.g. "06 07 underline".
    std::string shape() const {
        char s[32];
        std::snprintf(s, sizeof s, "%02X %02X %s", shape_start & 0xFF, shape_end & 0xFF,
                      look.c_str());
        return s;
    }
    // The whole screen, each row followed by a line feed, trailing blanks kept.
    std::string text() const {
        std::string all;
        for (const std::string& r : rows) all += r + "\n";
        return all;
    }
    // The same without trailing blanks: a message that runs on to the next
    // row reads as its lines joined by a line feed.
    std::string trimmed_text() const {
        std::string all;
        for (const std::string& r : rows) all += trimmed(r) + "\n";
        return all;
    }
    bool shows(const std::string& part) const { return text().find(part) != std::string::npos; }
    // Rows all blank; a snapshot without rows is not a blank screen.
    bool blank() const {
        return !rows.empty() && text().find_first_not_of(" \n") == std::string::npos;
    }
    bool same_cells(const TextSnapshot& other) const {
        return rows == other.rows && attributes == other.attributes;
    }
};

// The dump's lines one by one, counted for the messages.
struct DumpLines {
    std::istringstream in;
    int number = 0;
    std::string line;
    bool next() {
        if (!std::getline(in, line)) return false;
        ++number;
        return true;
    }
};

inline bool dump_fault(const DumpLines& lines, const char* what) {
    ADD_FAILURE() << "text dump, line " << lines.number << ": " << what << ": \"" << lines.line
                  << "\"";
    return false;
}

inline bool is_dump_reason(const std::string& reason) {
    return reason == "bios-key" || reason == "dos-key" || reason == "line-input" ||
           reason == "exit";
}

// The words of a line, split at single blanks.
inline std::vector<std::string> dump_words(const std::string& line) {
    std::vector<std::string> words;
    size_t from = 0;
    for (size_t blank; (blank = line.find(' ', from)) != std::string::npos; from = blank + 1)
        words.push_back(line.substr(from, blank - from));
    words.push_back(line.substr(from));
    return words;
}

// A whole word as a number in base 10 or 16, from 0 to `most`.
inline bool dump_number(const std::string& word, int base, int most, int& value) {
    const char* end = word.data() + word.size();
    const auto [at, error] = std::from_chars(word.data(), end, value, base);
    return !word.empty() && error == std::errc() && at == end && value >= 0 && value <= most;
}

// Two upper-case hex digits, as the shape's scan lines are written.
inline bool dump_scan_line(const std::string& word, int& value) {
    return word.size() == 2 && word.find_first_not_of("0123456789ABCDEF") == std::string::npos &&
           dump_number(word, 16, 0xFF, value);
}

// The three lines after "snapshot N REASON": cursor, sounds, "rows".
inline bool read_dump_head(DumpLines& lines, TextSnapshot& s) {
    if (!lines.next()) return dump_fault(lines, "not a cursor line");
    const std::vector<std::string> cursor = dump_words(lines.line);
    if (cursor.size() != 7 || cursor[0] != "cursor" || cursor[3] != "shape" ||
        !dump_number(cursor[1], 10, DUMP_ROWS - 1, s.cursor_row) ||
        !dump_number(cursor[2], 10, 79, s.cursor_col) ||
        !dump_scan_line(cursor[4], s.shape_start) || !dump_scan_line(cursor[5], s.shape_end))
        return dump_fault(lines, "not a cursor line");
    s.look = cursor[6];
    if (s.look != "underline" && s.look != "block" && s.look != "hidden")
        return dump_fault(lines, "unknown cursor look");
    if (!lines.next()) return dump_fault(lines, "not a sounds line");
    const std::vector<std::string> sounds = dump_words(lines.line);
    if (sounds.size() != 2 || sounds[0] != "sounds" ||
        !dump_number(sounds[1], 10, std::numeric_limits<int>::max(), s.sounds))
        return dump_fault(lines, "not a sounds line");
    if (!lines.next() || lines.line != "rows") return dump_fault(lines, "no rows line");
    return true;
}

// 25 rows of glyphs, all as wide as the first (40 or 80).
inline bool read_dump_rows(DumpLines& lines, TextSnapshot& s) {
    std::vector<std::string> glyphs;
    for (int r = 0; r < DUMP_ROWS; ++r) {
        if (!lines.next()) return dump_fault(lines, "the rows end early");
        if (!split_glyphs(lines.line, glyphs)) return dump_fault(lines, "a row is not UTF-8");
        if (r == 0) s.columns = static_cast<int>(glyphs.size());
        if (s.columns != 80 && s.columns != 40)
            return dump_fault(lines, "a row is neither 80 nor 40 glyphs wide");
        if (static_cast<int>(glyphs.size()) != s.columns)
            return dump_fault(lines, "a row is not as wide as the first");
        s.rows.push_back(lines.line);
    }
    if (s.cursor_col >= s.columns) return dump_fault(lines, "the cursor is right of the rows");
    return true;
}

inline int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1; // lower case is not the dump's
}

// "attributes", 25 lines of two upper-case hex digits a cell, "end".
inline bool read_dump_attributes(DumpLines& lines, TextSnapshot& s) {
    if (!lines.next() || lines.line != "attributes") return dump_fault(lines, "no attributes line");
    for (int r = 0; r < DUMP_ROWS; ++r) {
        if (!lines.next()) return dump_fault(lines, "the attributes end early");
        if (lines.line.size() != 2 * static_cast<size_t>(s.columns))
            return dump_fault(lines, "an attribute row is not two digits a cell");
        std::vector<uint8_t> row;
        for (size_t i = 0; i < lines.line.size(); i += 2) {
            const int high = hex_digit(lines.line[i]), low = hex_digit(lines.line[i + 1]);
            if (high < 0 || low < 0) return dump_fault(lines, "not an upper-case hex attribute");
            row.push_back(static_cast<uint8_t>(high << 4 | low));
        }
        s.attributes.push_back(row);
    }
    if (!lines.next() || lines.line != "end") return dump_fault(lines, "no end line");
    return true;
}

// One block from its "snapshot N REASON" line on.
inline bool read_dump_snapshot(DumpLines& lines, int number, TextSnapshot& s) {
    const size_t space = lines.line.find(' ', 9);
    if (lines.line.rfind("snapshot ", 0) != 0 || space == std::string::npos)
        return dump_fault(lines, "not a snapshot line");
    if (lines.line.substr(9, space - 9) != std::to_string(number))
        return dump_fault(lines, "snapshots out of order");
    s.number = number;
    s.reason = lines.line.substr(space + 1);
    if (!is_dump_reason(s.reason)) return dump_fault(lines, "unknown reason");
    return read_dump_head(lines, s) && read_dump_rows(lines, s) && read_dump_attributes(lines, s);
}

// Every snapshot of a dump's text, numbered from 1 in order.
inline std::vector<TextSnapshot> read_text_dump(const std::string& dump) {
    std::vector<TextSnapshot> shots;
    DumpLines lines;
    lines.in.str(dump);
    while (lines.next()) {
        TextSnapshot s;
        if (!read_dump_snapshot(lines, static_cast<int>(shots.size()) + 1, s)) return shots;
        shots.push_back(s);
    }
    if (!dump.empty() && dump.back() != '\n') dump_fault(lines, "the last line has no line feed");
    return shots;
}

// A dump file's snapshots; none when there is no file.
inline std::vector<TextSnapshot> read_text_dump_file(const std::string& path) {
    return read_text_dump(read_file(path));
}

} // namespace test_support
