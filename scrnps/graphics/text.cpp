// The text style and the font operators. The font operators select nothing:
// they only keep the operand stack as a PostScript program expects it.
#include "scrnps/graphics/text.h"

#include "pc/video/graphics.h"
#include "scrnps/device/device_profile.h"
#include "scrnps/interp/operators.h"
#include "scrnps/interp/ps_object.h"

namespace {

// Clamps a pixel size to the 16-bit range of the box fields.
int16_t to_pixels(int size) {
    if (size > 32000) return 32000;
    if (size < -32000) return -32000;
    return static_cast<int16_t>(size);
}

} // namespace

void text_style_init() {
    pc::settextjustify(0, 0);
    pc::setusercharsize(4, 3, 4, 3);
    pc::settextstyle(device_profile.text_font, 0, 0);
}

void draw_text_at(int16_t x, int16_t y, const char* text) {
    pc::outtextxy(x, y, text);
}

TextBox text_extent(const char* text) {
    return TextBox{0, 0, to_pixels(pc::textwidth(text)), to_pixels(-pc::textheight(text))};
}

// name findfont -> name
void op_findfont() {}

// any scalefont ->   (the one operand is dropped)
void op_scalefont() {
    pop();
}

// any setfont ->
void op_setfont() {
    pop();
}
