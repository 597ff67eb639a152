// Formatted text of any length: the window and console routines pass texts
// far longer than a line, which must arrive whole.
#include <gtest/gtest.h>

#include <cstdarg>
#include <string>

#include "swedit/window/format_text.h"

namespace {

std::string formatted(const char* format, ...) {
    std::string text;
    va_list args;
    va_start(args, format);
    EXPECT_TRUE(format_text(&text, format, args));
    va_end(args);
    return text;
}

TEST(FormatText, TextsOfAnyLengthArriveWhole) {
    const std::string long_text(3000, 'x');
    EXPECT_EQ(formatted("%s", long_text.c_str()), long_text);
    EXPECT_EQ(formatted("[%d] %s|", -12, long_text.c_str()), "[-12] " + long_text + "|");
    EXPECT_EQ(formatted("%s", ""), "");
    // A per-cent sign in the argument stays text.
    EXPECT_EQ(formatted("%s", "100%s%n"), "100%s%n");
}

} // namespace
