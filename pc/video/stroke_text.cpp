// Text in the stroked font: the text settings, outtextxy and the size of a
// text. textwidth and textheight give exactly the box outtextxy draws in.
#include <climits>

#include "pc/video/adapter_state.h"
#include "pc/video/graphics.h"
#include "pc/video/stroke_font.h"

namespace pc {

namespace {

struct TextSettings {
    int horiz = 0; // 0 left, 1 centre, 2 right end at the reference point
    int vert = 2;  // 0 bottom, 1 centre, 2 top at the reference point
    int font = 0;
    int direction = 0;
    int charsize = 1; // n: n times the grid; 0: the user character size
    int mult_x = 1, div_x = 1, mult_y = 1, div_y = 1;
};
TextSettings text;

constexpr int MAX_FONT = 10;
constexpr int MAX_CHARSIZE = 10;
constexpr int MAX_USER_SIZE = 1000;

struct Scale {
    int64_t mult_x, div_x, mult_y, div_y;
};

Scale current_scale() {
    if (text.charsize == 0) return {text.mult_x, text.div_x, text.mult_y, text.div_y};
    return {text.charsize, 1, text.charsize, 1};
}

// Grid units to pixels, rounded to nearest; units are never negative.
int64_t to_pixels(int64_t units, int64_t mult, int64_t div) {
    return (2 * units * mult + div) / (2 * div);
}

// The last grid column a text covers, counting from its first.
int64_t last_column(const char* s) {
    int64_t columns = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(s); *p; ++p)
        columns += glyph_width(*p) + 1 + GLYPH_GAP;
    return columns - 1 - GLYPH_GAP;
}

int64_t width_of(const char* s, const Scale& k) {
    if (!s || !*s) return 0;
    return to_pixels(last_column(s), k.mult_x, k.div_x) + 1;
}

int64_t height_of(const Scale& k) {
    return to_pixels(CELL_BOTTOM, k.mult_y, k.div_y) + 1;
}

int clamp_int(int64_t v) {
    return v > INT_MAX ? INT_MAX : static_cast<int>(v);
}

// Draws one stroke segment; segments wholly off the screen are skipped.
void segment(int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
    const ModeInfo& m = *adapter.mode;
    if ((x0 < 0 && x1 < 0) || (y0 < 0 && y1 < 0)) return;
    if ((x0 >= m.width && x1 >= m.width) || (y0 >= m.height && y1 >= m.height)) return;
    line(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1));
}

// Draws the glyph of c with its grid column 0 at column `column` of the text.
void draw_glyph(unsigned char c, int64_t left, int64_t top, int64_t column, const Scale& k) {
    const char* p = glyph_strokes(c);
    while (*p) {
        if (*p == ' ') {
            ++p;
            continue;
        }
        int64_t px = 0, py = 0;
        for (bool first = true; p[0] && p[0] != ' ' && p[1]; p += 2, first = false) {
            int64_t x = left + to_pixels(column + (p[0] - '0'), k.mult_x, k.div_x);
            int64_t y = top + to_pixels(p[1] - '0', k.mult_y, k.div_y);
            bool dot = first && (!p[2] || p[2] == ' ');
            if (dot) segment(x, y, x, y);
            if (!first) segment(px, py, x, y);
            px = x;
            py = y;
        }
    }
}

} // namespace

void text_settings_reset() {
    text = TextSettings{};
}

void settextjustify(int horiz, int vert) {
    if (horiz < 0 || horiz > 2 || vert < 0 || vert > 2) {
        adapter.result = GRAPH_ERROR;
        return;
    }
    text.horiz = horiz;
    text.vert = vert;
}

void setusercharsize(int multx, int divx, int multy, int divy) {
    const int v[4] = {multx, divx, multy, divy};
    for (int n : v) {
        if (n < 1 || n > MAX_USER_SIZE) {
            adapter.result = GRAPH_ERROR;
            return;
        }
    }
    text.mult_x = multx;
    text.div_x = divx;
    text.mult_y = multy;
    text.div_y = divy;
}

// Every font number draws with the one stroked font; text is always laid out
// left to right.
void settextstyle(int font, int direction, int charsize) {
    if (font < 0 || font > MAX_FONT || direction < 0 || direction > 1 || charsize < 0 ||
        charsize > MAX_CHARSIZE) {
        adapter.result = GRAPH_ERROR;
        return;
    }
    text.font = font;
    text.direction = direction;
    text.charsize = charsize;
}

void outtextxy(int x, int y, const char* s) {
    if (!adapter.mode || !s || !*s) return;
    Scale k = current_scale();
    int64_t w = width_of(s, k), h = height_of(k);
    int64_t left = text.horiz == 0 ? x : text.horiz == 1 ? x - w / 2 : x - w + 1;
    int64_t top = text.vert == 2 ? y : text.vert == 1 ? y - h / 2 : y - h + 1;
    int64_t column = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(s); *p; ++p) {
        if (left + to_pixels(column, k.mult_x, k.div_x) > adapter.mode->width) break;
        draw_glyph(*p, left, top, column, k);
        column += glyph_width(*p) + 1 + GLYPH_GAP;
    }
}

int textwidth(const char* s) {
    return clamp_int(width_of(s, current_scale()));
}
int textheight(const char* /*every text is one cell high*/) {
    return clamp_int(height_of(current_scale()));
}

} // namespace pc
