// The title's centred lines, at the widths the BIOS can report.
#include <gtest/gtest.h>

#include <string>

#include "ksetup/install_screens.h"
#include "pc/text/text_page.h"

namespace {

// Where a text starts on a row of the page, 1-based; 0 when it is not there.
int column_of(int row, const std::string& text) {
    std::string line;
    for (int c = 0; c < pc::text_page.columns; ++c)
        line += static_cast<char>(pc::text_page.cells[row - 1][c].ch);
    const size_t at = line.find(text);
    return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

} // namespace

TEST(TitleScreen, LinesAreCentredForTheColumnsTheBiosReports) {
    struct Case {
        const char* name;
        int columns;
        int ksetup, product, version;
    } cases[] = {
        {"80 columns", 80, 37, 31, 24},
        {"40 columns", 40, 17, 11, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pc::text_page_reset(c.columns);
        show_title_lines();
        EXPECT_EQ(column_of(1, "KSETUP"), c.ksetup);
        EXPECT_EQ(column_of(3, "MS-DOS 386 Kelvara"), c.product);
        EXPECT_EQ(column_of(4, "Installation Program Version 2.0"), c.version);
    }
}
