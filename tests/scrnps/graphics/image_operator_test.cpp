// The image operator: its two sample sources, the digit syntax and the
// geometry of the cells.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "scrnps/graphics/fill.h"
#include "scrnps/graphics/image.h"
#include "tests/scrnps/picture/ps_machine.h"

namespace {

class ImageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ps_machine::start();
        // The colours a white and a black cell get, from a corner of the page.
        fill_device_rect(630, 10, 639, 0, 1.0);
        // The black patch lies below the white one. Both are read at their middle, away from row
        // 10, which the two rectangles share. Measured colours keep the tests free of fixed
        // numbers for black and white.
        fill_device_rect(630, 20, 639, 10, 0.0);
        white = pc::getpixel(635, 5);
        black = pc::getpixel(635, 15);
        // The patches must go, because a later test takes the screen after this set-up as its
        // blank page.
        clear_page(false);
    }
    void TearDown() override { ps_machine::stop(); }

    // The colour at the middle of a cell of a 2 by 2 image drawn in the
    // square of 100 by 100 units.
    int cell(int row, int column) {
        // Row 0 is the bottom row, since user y grows upward: cell(1, 0) looks at the user point
        // (25, 75).
        int16_t x, y;
        user_to_device(25 + 50 * column, 25 + 50 * row, x, y);
        return pc::getpixel(x, y);
    }
    // Runs the picture text on a fresh page and goes back to the page units.
    void draw(const std::string& text) {
        clear_page(false);
        ps_machine::run(text);
        // The text scales by 100, so without this reset cell() would look for (25, 25) far outside
        // the picture.
        reset_page_matrix();
    }

    int white = -1, black = -1;
};

// The operands are columns, rows, bits and matrix. The cells fill the unit square whatever the
// matrix operand holds; other cases here pass [] or even 5 in its place.
constexpr const char* IMAGE = "100 100 scale 2 2 8 [2 0 0 2 0 0] "
                              "{currentfile 4 string readhexstring pop} image";

// The digits ff 00 00 ff give white and black in the bottom row, then black and white above it.
// Blanks may stand between pairs, and the bit count does not change the two digits a sample takes.
TEST_F(ImageTest, DigitsFromTheInputFillRowsUpward) {
    ASSERT_NE(white, black);
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"pairs in groups", std::string(IMAGE) + "\nff00 00ff 7"},
        {"upper case over two lines", std::string(IMAGE) + "\nFF00\n00FF\t7"},
        {"one pair a word, the next token right after", std::string(IMAGE) + " ff 00 00 ff7"},
        {"one bit per sample still takes two digits",
         "100 100 scale 2 2 1 5 {currentfile} image\n\tff00 00ff 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last case left its 7 on the stack, which would make the next result {7, 7}.
        stack_init();
        draw(c.text);
        EXPECT_EQ(cell(0, 0), white);
        EXPECT_EQ(cell(0, 1), black);
        EXPECT_EQ(cell(1, 0), black);
        EXPECT_EQ(cell(1, 1), white);
        // A lone 7 shows that exactly eight digits were taken. Reading fewer would leave digits to
        // be run as program text, and reading more would swallow the 7.
        EXPECT_EQ(ps_machine::stack_reals(), std::vector<double>{7});
        EXPECT_TRUE(path_is_empty());
    }
}

// Three bytes serve four cells, in the order (0, 0), (0, 1), (1, 0). A string that runs out ends
// the drawing quietly, whereas the end of the input file is an imageval error.
TEST_F(ImageTest, StringSamplesAndAShortString) {
    draw("100 100 scale 2 2 8 [] {<ff00ff>} image");
    EXPECT_EQ(cell(0, 0), white);
    EXPECT_EQ(cell(0, 1), black);
    EXPECT_EQ(cell(1, 0), white);
    EXPECT_EQ(cell(1, 1), 3); // the string ran out: the background stays
}

TEST_F(ImageTest, OneGraySampleCoversTheUnitSquare) {
    // The byte 80 is 128 in decimal and counts as gray 128/255, although the operand says one bit
    // per sample.
    draw("100 100 scale 1 1 1 [1 0 0 1 0 0] {<80>} image");
    std::vector<uint8_t> image = ps_machine::screen();
    clear_page(false);
    int16_t x0, y0, x1, y1;
    user_to_device(0, 0, x0, y0);
    user_to_device(100, 100, x1, y1);
    fill_device_rect(x0, y0, x1, y1, 128 / 255.0);
    // Comparing whole screens checks the edges of the cell too: one row more or less than the
    // filled rectangle would fail.
    EXPECT_EQ(image, ps_machine::screen());
}

// The 7 follows the operator directly. If image read digits for a count of zero or less, it would
// take the 7 or stop with imageval.
TEST_F(ImageTest, NoRowsOrColumnsDrawAndReadNothing) {
    std::vector<uint8_t> blank = ps_machine::screen();
    const char* cases[] = {
        "0 2 8 [] {currentfile} image 7",
        "2 0 8 [] {currentfile} image 7",
        "-3 2 8 [] {currentfile} image 7",
        "0 0 8 [] {(abc)} image 7",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        stack_init();
        draw(text);
        EXPECT_EQ(ps_machine::screen(), blank);
        EXPECT_EQ(ps_machine::stack_reals(), std::vector<double>{7});
    }
}

// The first four cases fail while reading digits; the last of them has one digit of its final
// pair. The other three are refused for their source: a procedure must yield the input file or a
// string, and an array in square brackets is no procedure even with a string inside.
TEST_F(ImageTest, BadDigitsAndSourcesEndTheRun) {
    struct Case {
        const char* name;
        std::string text;
        const char* report;
    } cases[] = {
        {"blank inside a pair", std::string(IMAGE) + "\nf f00 00ff", "imageval"},
        {"line break inside a pair", std::string(IMAGE) + "\nf\nf00 00ff", "imageval"},
        {"not a digit", std::string(IMAGE) + "\nff00 00fg", "imageval"},
        {"end of the file", std::string(IMAGE) + "\nff00 00f", "imageval"},
        {"a number as the source", "2 2 8 [] {1} image", "typecheck"},
        {"an empty procedure", "2 2 8 [] {} image", "typecheck"},
        {"an array for the procedure", "2 2 8 [] [(ab)] image", "typecheck"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The run that fails is in a child process, so the cases need no clean-up between them.
        EXPECT_EXIT(ps_machine::run(c.text), ::testing::ExitedWithCode(1), c.report);
    }
}

// The upper-case pass leaves 0 to 9 as they are and turns a to f into A to F, so 'a' and 'A' both
// give 10.
TEST(HexDigitValue, DigitsOfBothCases) {
    const char* digits = "0123456789abcdef";
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(hex_digit_value(digits[i]), i);
        EXPECT_EQ(hex_digit_value(std::toupper(digits[i])), i);
    }
}

} // namespace
