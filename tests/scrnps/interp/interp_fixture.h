// Runs picture text through the interpreter in this process and describes the
// operand stack as text, so cases read as "input -> stack" table rows.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "pc/dos/dos_stream.h"
#include "scrnps/graphics/gstate.h"
#include "scrnps/graphics/path_buffer.h"
#include "scrnps/interp/operator_table.h"
#include "scrnps/interp/program_start.h"
#include "scrnps/interp/ps_object.h"
#include "scrnps/interp/scanner.h"

namespace interp_test {

// A picture file holding the text, removed again when the test ends.
struct SourceFile {
    std::string path;
    explicit SourceFile(const std::string& text) {
        char name[] = "/tmp/interp-test-XXXXXX";
        int fd = ::mkstemp(name);
        if (fd < 0) std::abort();
        path = name;
        size_t done = 0;
        while (done < text.size()) {
            ssize_t n = ::write(fd, text.data() + done, text.size() - done);
            if (n <= 0) std::abort();
            done += static_cast<size_t>(n);
        }
        ::close(fd);
    }
    ~SourceFile() { std::remove(path.c_str()); }
};

inline void run_path(const std::string& path) {
    pc::DosStream* input = pc::dos_fopen(path.c_str(), "r");
    if (!input) std::abort();
    run_file(input);
    pc::dos_fclose(input);
}

inline void run_text(const std::string& text) {
    SourceFile file(text);
    run_path(file.path);
}

std::string describe(const PsObject& record);

inline std::string describe_elements(const ArrayHeader* array) {
    std::string s;
    for (int i = 0; i < array->count; ++i) s += (i ? " " : "") + describe(array->elements[i]);
    return s;
}

// Reals in %g, (strings), /literal and executable names, [arrays], {procedures}.
inline std::string describe(const PsObject& record) {
    char number[64];
    switch (record.type) {
    case Real: std::snprintf(number, sizeof number, "%.17g", record.value.real); return number;
    case Boolean: return record.value.boolean ? "true" : "false";
    case Array: return "[" + describe_elements(record.value.array) + "]";
    case Procedure: return "{" + describe_elements(record.value.array) + "}";
    case String:
        return "(" + std::string(record.value.string->chars, record.value.string->length) + ")";
    case ExecName: return record.value.name;
    case LiteralName: return std::string("/") + record.value.name;
    case Operator: return "--operator--";
    case Mark: return "mark";
    case ProcMark: return "procmark";
    default: return "?";
    }
}

// The whole stack, bottom first.
inline std::string stack_text() {
    std::string s;
    for (int i = 0; i < operand_stack.count; ++i) {
        s += (i ? " " : "") + describe(operand_stack.slots[i]);
    }
    return s;
}

// The exact fatal report as a regular expression.
inline std::string report_pattern(const std::string& error, const std::string& command) {
    std::string line = "%%[ Error: " + error + "; OffendingCommand: " + command + " ]%%";
    std::string pattern = "^";
    for (char c : line) {
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) pattern += '\\';
        pattern += c;
    }
    return pattern + "\n$";
}

// A fresh interpreter: empty stack, names registered, no procedure open.
class InterpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scrnps_reset();
        path_init();
        gstate_init();
        stack_init();
        register_operators();
    }
};

} // namespace interp_test

// Runs the text in a child and expects the one-line report and status 1.
#define EXPECT_FATAL(text, error, command)                                                         \
    do {                                                                                           \
        interp_test::SourceFile source_file_(text);                                                \
        EXPECT_EXIT(interp_test::run_path(source_file_.path), ::testing::ExitedWithCode(1),        \
                    interp_test::report_pattern(error, command))                                   \
            << "input: " << (text);                                                                \
    } while (0)
