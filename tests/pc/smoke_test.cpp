/*
 * Writes two character and attribute pairs to the text page, reads them back, and checks that
 * column 0 is refused, since coordinates start at 1.
 */
#include <gtest/gtest.h>

#include "pc/text/conio.h"

TEST(TextPage, RectangleRoundTrip) {
    unsigned char in[4] = {'A', 0x1f, 'B', 0x70}, out[4] = {};
    ASSERT_EQ(pc::puttext(1, 1, 2, 1, in), 1);
    ASSERT_EQ(pc::gettext(1, 1, 2, 1, out), 1);
    EXPECT_EQ(0, memcmp(in, out, 4));
    EXPECT_EQ(pc::gettext(0, 1, 2, 1, out), 0);
}
