// Bytes the terminal view sends per keystroke while a form is edited, against
// redrawing the whole screen: a framed form window of labelled fields over a
// coloured background, one character typed per keystroke (the character, the
// "_" marks after it and the cursor move, as the field editor draws them).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "pc/terminal/terminal_render.h"
#include "pc/text/bios_video.h"
#include "pc/text/text_page.h"

namespace {

constexpr int FORM_TOP = 3, FORM_LEFT = 10, FORM_BOTTOM = 20, FORM_RIGHT = 69;
constexpr int FIELD_COL = 32, FIELD_WIDTH = 30;

void write_text(int row, int col, const char* text, uint8_t attr) {
    for (int i = 0; text[i]; ++i) {
        pc::video_set_cursor(row, col + i, 0);
        pc::video_write_ca(static_cast<uint8_t>(text[i]), attr, 1, 0);
    }
}

void draw_form() {
    setenv("DOSPC_TEXT", "none", 1); // the page is only rendered here, never shown
    pc::text_page_reset(80);
    pc::video_scroll(0, 0, 24, 79, 0, 0x1F);
    pc::video_scroll(FORM_TOP, FORM_LEFT, FORM_BOTTOM, FORM_RIGHT, 0, 0x17);
    const int width = FORM_RIGHT - FORM_LEFT + 1;
    pc::video_set_cursor(FORM_TOP - 1, FORM_LEFT, 0);
    pc::video_write_ca(0xCD, 0x4E, width, 0);
    pc::video_set_cursor(FORM_BOTTOM + 1, FORM_LEFT, 0);
    pc::video_write_ca(0xCD, 0x4E, width, 0);
    for (int row = FORM_TOP; row <= FORM_BOTTOM; ++row) {
        pc::video_set_cursor(row, FORM_LEFT - 1, 0);
        pc::video_write_ca(0xBA, 0x4E, 1, 0);
        pc::video_set_cursor(row, FORM_RIGHT + 1, 0);
        pc::video_write_ca(0xBA, 0x4E, 1, 0);
    }
    for (int field = 0; field < 8; ++field) {
        const int row = FORM_TOP + 1 + 2 * field;
        write_text(row, FORM_LEFT + 2, "Switch value ....", 0x17);
        pc::video_set_cursor(row, FIELD_COL, 0);
        pc::video_write_ca('_', 0x17, FIELD_WIDTH, 0);
    }
}

// One keystroke of the field editor: the character at pos, the rest of the
// field redrawn from there, the cursor behind it.
void type_key(int row, int pos, char ch) {
    pc::video_set_cursor(row, FIELD_COL + pos, 0);
    pc::video_write_ca(static_cast<uint8_t>(ch), 0x17, 1, 0);
    for (int p = pos + 1; p < FIELD_WIDTH; ++p) {
        pc::video_set_cursor(row, FIELD_COL + p, 0);
        pc::video_write_ca('_', 0x17, 1, 0);
    }
    pc::video_set_cursor(row, FIELD_COL + pos + 1, 0);
}

void form_keystrokes(benchmark::State& state) {
    draw_form();
    pc::TerminalShadow shown{};
    std::string out;
    pc::render_text_page(pc::text_page, shown, out);
    const size_t full_redraw = out.size();
    const char* typed = "-swd -extlow -clear 24 ";
    size_t keys = 0, bytes = 0;
    int pos = 0, row = FORM_TOP + 1;
    for (auto _ : state) {
        type_key(row, pos, typed[keys % 23]);
        out.clear();
        pc::render_text_page(pc::text_page, shown, out);
        bytes += out.size();
        ++keys;
        if (++pos == FIELD_WIDTH - 1) {
            pos = 0;
            row = row + 2 > FORM_BOTTOM ? FORM_TOP + 1 : row + 2;
        }
    }
    const double per_key = keys ? static_cast<double>(bytes) / static_cast<double>(keys) : 0;
    state.counters["bytes_per_key"] = per_key;
    state.counters["full_redraw_bytes"] = static_cast<double>(full_redraw);
    state.counters["full_over_key"] = per_key > 0 ? static_cast<double>(full_redraw) / per_key : 0;
    state.SetItemsProcessed(static_cast<int64_t>(keys));
}
BENCHMARK(form_keystrokes);

void full_redraw(benchmark::State& state) {
    draw_form();
    std::string out;
    for (auto _ : state) {
        pc::TerminalShadow shown{};
        out.clear();
        pc::render_text_page(pc::text_page, shown, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(full_redraw);

} // namespace
