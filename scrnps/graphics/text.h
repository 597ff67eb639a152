// Text: one style for the whole run (the linked small stroked font enlarged
// by 4/3, horizontal, reference point at the bottom-left of the text), drawn
// in the ink colour the page clear left selected. The current transformation,
// colour and line settings never affect it.
#pragma once

#include <cstdint>

// Sets the text style once, after the screen is open.
void text_style_init();

// Draws the text with its bottom-left corner at the device pixel.
void draw_text_at(int16_t x, int16_t y, const char* text);

// The box of a text in device pixels relative to its reference point:
// x0 = y0 = 0, x1 = its width, y1 = minus its height (device y points down).
struct TextBox {
    int16_t x0;
    int16_t y0;
    int16_t x1;
    int16_t y1;
};
TextBox text_extent(const char* text);
