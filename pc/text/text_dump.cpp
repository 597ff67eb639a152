// The dump file: one block per snapshot.
//
//   snapshot N REASON          (REASON: bios-key, dos-key, line-input, exit)
//   cursor ROW COL shape START END LOOK   (0-based; hex scan lines; LOOK:
//                                          underline, block or hidden)
//   sounds N                   (speaker sounds so far)
//   rows                       (then 25 lines of exactly COLUMNS glyphs, UTF-8)
//   attributes                 (then 25 lines of COLUMNS two-digit hex bytes)
//   end
#include "pc/text/text_dump.h"

#include <cstdio>

#include "pc/base/exit.h"
#include "pc/text/cp437.h"
#include "pc/text/text_settings.h"

namespace pc {

struct TextDump {
    std::FILE* file;
    bool tried;
    int count;
};

static TextDump dump;

static const char* look_name(CursorLook look) {
    switch (look) {
    case CURSOR_HIDDEN: return "hidden";
    case CURSOR_BLOCK: return "block";
    default: return "underline";
    }
}

std::string text_snapshot(const TextPage& page, int number, const char* reason) {
    char line[96];
    std::snprintf(line, sizeof line, "snapshot %d %s\ncursor %d %d shape %02X %02X %s\n", number,
                  reason, page.row, page.col, page.shape_start, page.shape_end,
                  look_name(cursor_look(page.shape_start)));
    std::string text = line;
    text += "sounds " + std::to_string(page.sounds) + "\nrows\n";
    for (int row = 0; row < TEXT_ROWS; ++row) {
        for (int col = 0; col < page.columns; ++col) {
            const Utf8Glyph& glyph = cp437_utf8(page.cells[row][col].ch);
            text.append(glyph.bytes, glyph.length);
        }
        text += '\n';
    }
    text += "attributes\n";
    static const char HEX[] = "0123456789ABCDEF";
    for (int row = 0; row < TEXT_ROWS; ++row) {
        for (int col = 0; col < page.columns; ++col) {
            text += HEX[page.cells[row][col].attr >> 4];
            text += HEX[page.cells[row][col].attr & 0x0F];
        }
        text += '\n';
    }
    text += "end\n";
    return text;
}

static void dump_at_exit() {
    text_dump_snapshot("exit");
    if (dump.file) std::fclose(dump.file);
    dump.file = nullptr;
}

void text_dump_reset() {
    if (dump.file) std::fclose(dump.file);
    dump = TextDump{};
}

bool text_dump_open(const char* path) {
    if (dump.file) return true;
    dump.tried = true;
    dump.file = std::fopen(path, "w");
    if (dump.file) pc_at_exit_machine(dump_at_exit);
    return dump.file != nullptr;
}

void text_dump_snapshot(const char* reason) {
    if (text_display() != TEXT_DISPLAY_DUMP) return;
    if (!dump.file && !dump.tried) text_dump_open(text_dump_path());
    if (!dump.file) return;
    text_ready();
    std::fputs(text_snapshot(text_page, ++dump.count, reason).c_str(), dump.file);
    std::fflush(dump.file);
}

} // namespace pc
