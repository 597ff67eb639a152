// animframes: reads an animation file written by `scrnps -animate`, checks its
// header against its size, and writes its frames in the colours the adapter
// showed: each frame as a PNG, or all of them as one looping GIF.
//
//   animframes [-q] FILE [PREFIX]    frames go to PREFIX-000.png, PREFIX-001.png, ...
//                                    (PREFIX defaults to FILE); -q prints nothing
//   animframes [-q] -gif OUT [-delay CS] FILE
//                                    all frames as OUT, each shown CS hundredths
//                                    of a second (0 to 65535, default 10)
//   animframes -i FILE               prints the header only
#include <cstdio>
#include <cstring>
#include <string>

#include "pc/display/png_screen.h"
#include "tools/animframes/animation_file.h"
#include "tools/animframes/gif_file.h"

namespace {

struct CommandLine {
    bool info_only = false, quiet = false;
    const char* gif = nullptr; // -gif OUT
    int delay_cs = -1;         // -delay CS; -1 when not given
    const char* file = nullptr;
    std::string prefix;
};

const char USAGE[] = "usage: animframes [-q] FILE [PREFIX] | animframes [-q] -gif OUT [-delay CS] "
                     "FILE | animframes -i FILE\n";

int usage() {
    std::fputs(USAGE, stderr);
    return 2;
}

// A delay: a whole number of hundredths of a second that the GIF's 16-bit
// field holds. Returns -1 for anything else.
int parse_delay(const char* text) {
    long value = 0;
    if (!*text) return -1;
    for (const char* c = text; *c; ++c) {
        if (*c < '0' || *c > '9') return -1;
        value = value * 10 + (*c - '0');
        if (value > 65535) return -1;
    }
    return static_cast<int>(value);
}

// Reads the command line into line; returns 0 or the exit status of a usage error.
int parse_command_line(int argc, char** argv, CommandLine& line) {
    int arg = 1;
    for (; arg < argc && argv[arg][0] == '-' && argv[arg][1]; ++arg) {
        const char* option = argv[arg];
        bool has_value = arg + 1 < argc;
        if (std::strcmp(option, "-i") == 0)
            line.info_only = true;
        else if (std::strcmp(option, "-q") == 0)
            line.quiet = true;
        else if (std::strcmp(option, "-gif") == 0 && has_value && !line.gif)
            line.gif = argv[++arg];
        else if (std::strcmp(option, "-delay") == 0 && has_value && line.delay_cs < 0) {
            line.delay_cs = parse_delay(argv[++arg]);
            if (line.delay_cs < 0) {
                std::fprintf(stderr, "animframes: -delay takes hundredths of a second, "
                                     "0 to 65535\n");
                return usage();
            }
        } else if (std::strcmp(option, "-gif") == 0 || std::strcmp(option, "-delay") == 0)
            return usage();
        else {
            std::fprintf(stderr, "animframes: unknown option %s\n", option);
            return 2;
        }
    }
    int operands = argc - arg;
    bool gif_mode = line.gif != nullptr;
    if (operands < 1 || operands > (gif_mode ? 1 : 2) || (gif_mode && line.info_only) ||
        (line.delay_cs >= 0 && !gif_mode))
        return usage();
    line.file = argv[arg];
    line.prefix = operands == 2 ? argv[arg + 1] : line.file;
    if (line.delay_cs < 0) line.delay_cs = 10;
    return 0;
}

int fail(const char* file, const std::string& why) {
    std::fprintf(stderr, "animframes: %s: %s\n", file, why.c_str());
    return 1;
}

int write_pngs(const CommandLine& line, const AnimationFile& anim) {
    pc::ScreenImage image;
    image.palette_rgb = animation_palette(*anim.layout);
    image.colours = static_cast<int>(image.palette_rgb.size() / 3);
    for (unsigned i = 0; i < anim.header.frames; ++i) {
        animation_decode_frame(anim, i, image);
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "-%03u.png", i);
        std::string out = line.prefix + suffix;
        std::string error;
        if (!pc::png_write_screen(out.c_str(), image, error)) return fail(line.file, error);
        if (!line.quiet) std::printf("%s\n", out.c_str());
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    CommandLine line;
    if (int status = parse_command_line(argc, argv, line)) return status;

    AnimationFile anim;
    std::string why;
    bool sound = animation_read(line.file, anim, why);
    if (anim.layout && (line.info_only || !line.quiet)) {
        const AnimationHeader& h = anim.header;
        std::printf("%s: %s driver %u mode %u, picture %ux%u, %u frames, plane_size %u, "
                    "total_size %u\n",
                    line.file, anim.layout->name, h.driver, h.mode, h.width, h.height, h.frames,
                    h.plane_size, h.total_size);
    }
    if (!sound) return fail(line.file, why);
    if (line.info_only) return 0;
    if (!line.gif) return write_pngs(line, anim);

    std::string error;
    if (!gif_write_animation(line.gif, anim, line.delay_cs, error)) return fail(line.file, error);
    if (!line.quiet) std::printf("%s\n", line.gif);
    return 0;
}
