// The command line: five long options spelt exactly, every other argument
// beginning with "-" decided by its second character alone.
#include "scrnps/interp/options.h"

#include <cstring>

#include "pc/dos/dos_stream.h"

Options options;

void options_reset() {
    options = Options{};
}

namespace {

const Options DEFAULT_OPTIONS = {"", "", false, false, nullptr, false, 0, 0, false, true, nullptr};

// A decimal integer from the leading characters: blanks, a sign, digits;
// text without digits gives 0. Values beyond 16 bits are held at the limit.
int16_t leading_integer(const char* text) {
    while (*text == ' ' || (*text >= '\t' && *text <= '\r')) ++text;
    bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    long value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = value * 10 + (*text - '0');
        if (value > 32768) value = 32768;
    }
    if (negative) value = -value;
    if (value > 32767) value = 32767;
    return static_cast<int16_t>(value);
}

// Handles one short option by its second character. `value` is the next
// argument or null; `*used` tells whether it was taken.
bool short_option(const char* arg, const char* value, bool* used) {
    *used = false;
    switch (arg[1]) {
    case 'c':
    case 'p':
    case 'q': return true;
    case 'd': options.equal_scale = false; return true;
    case 'n': options.skip_background = true; return true;
    case 'T':
    case 'h':
    case 'w':
        if (!value) return false;
        *used = true;
        if (arg[1] == 'h') options.image_height = leading_integer(value);
        if (arg[1] == 'w') options.image_width = leading_integer(value);
        return true;
    default: return false;
    }
}

} // namespace

OptionsResult parse_options(int argc, char** argv, const char** bad_argument) {
    options = DEFAULT_OPTIONS;
    if (argc < 2) return OptionsUsage;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        bool used = false;
        bool ok = true;
        if (arg[0] != '-') {
            options.input_file = arg;
        } else if (std::strcmp(arg, "-reverse") == 0) {
            options.reverse_video = true;
        } else if (std::strcmp(arg, "-iconize") == 0) {
            options.icon_size = true;
        } else if (std::strcmp(arg, "-device") == 0 || std::strcmp(arg, "-monitor") == 0 ||
                   std::strcmp(arg, "-animate") == 0) {
            // An option whose value is missing is a bad option.
            ok = value != nullptr;
            used = ok;
            if (ok && arg[1] == 'd') options.device_name = value;
            if (ok && arg[1] == 'm') options.monitor = value;
            if (ok && arg[1] == 'a') {
                options.animation_mode = true;
                options.animation_file = value;
            }
        } else {
            ok = short_option(arg, value, &used);
        }
        if (!ok) {
            *bad_argument = arg;
            return OptionsBadOption;
        }
        if (used) ++i;
    }
    return OptionsOk;
}

void print_usage(const char* program_name) {
    pc::DosStream* err = pc::dos_stderr();
    pc::dos_fprintf(err, "Usage: %s [Options] filename\n", program_name);
    pc::dos_fputs("Options include:\n", err);
    pc::dos_fputs("-device <devname>\tUse device <devname>\n", err);
    pc::dos_fputs("-monitor <mnum>\t\tUse monitor number <mnum>\n", err);
    pc::dos_fputs("-reverse\t\tProduce graphics in reverse video\n", err);
    pc::dos_fputs("-animate <afile>\tProduce animation file\n", err);
    pc::dos_fputs("-w width\t\tProduce image of width <width>\n", err);
    pc::dos_fputs("-h height\t\tProduce image of height <height>\n", err);
}
