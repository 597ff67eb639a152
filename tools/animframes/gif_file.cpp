// The GIF writer: a GIF89a stream with a global colour map, the looping
// application extension, and one full frame per animation frame, each behind
// a graphic control block that carries the delay.
#include "tools/animframes/gif_file.h"

#include <gif_lib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "pc/base/host_file.h"

namespace {

// The global colour map: the palette padded with black to a power of two,
// as the format needs (the adapters' 2, 4 and 16 colours already are).
ColorMapObject* colour_map(const std::vector<uint8_t>& rgb) {
    int colours = static_cast<int>(rgb.size() / 3);
    int size = 2;
    while (size < colours) size *= 2;
    std::vector<GifColorType> entries(static_cast<size_t>(size), GifColorType{0, 0, 0});
    for (int i = 0; i < colours; ++i) {
        size_t at = 3 * static_cast<size_t>(i);
        entries[static_cast<size_t>(i)] = {rgb[at], rgb[at + 1], rgb[at + 2]};
    }
    return GifMakeMapObject(size, entries.data());
}

// The application extension that makes viewers play the frames in a loop;
// a loop count of 0 is for ever.
bool put_loop_extension(GifFileType* gif) {
    static const char application[] = "NETSCAPE2.0";
    const GifByteType loop[3] = {1, 0, 0}; // sub-block 1: loop count, little-endian
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, 11, application) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof loop, loop) == GIF_OK &&
           EGifPutExtensionTrailer(gif) == GIF_OK;
}

// One frame: its delay (no transparent colour; every frame covers the whole
// picture, so it is left in place until the next one replaces it), then the
// picture rows.
bool put_frame(GifFileType* gif, pc::ScreenImage& image, int delay_cs) {
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = delay_cs;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType block[4];
    size_t length = EGifGCBToExtension(&control, block);
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), block) != GIF_OK)
        return false;
    if (EGifPutImageDesc(gif, 0, 0, image.width, image.height, false, nullptr) != GIF_OK)
        return false;
    for (int y = 0; y < image.height; ++y) {
        GifPixelType* row = &image.pixels[static_cast<size_t>(y) * image.width];
        if (EGifPutLine(gif, row, image.width) != GIF_OK) return false;
    }
    return true;
}

// The whole stream onto gif; false at the first step that fails.
bool put_animation(GifFileType* gif, const AnimationFile& anim, int delay_cs) {
    pc::ScreenImage image;
    ColorMapObject* map = colour_map(animation_palette(*anim.layout));
    if (!map) return false;
    EGifSetGifVersion(gif, true);
    bool ok =
        EGifPutScreenDesc(gif, anim.layout->width, anim.layout->height, 8, 0, map) == GIF_OK &&
        put_loop_extension(gif);
    GifFreeMapObject(map);
    for (unsigned i = 0; ok && i < anim.header.frames; ++i) {
        animation_decode_frame(anim, i, image);
        ok = put_frame(gif, image, delay_cs);
    }
    return ok;
}

} // namespace

bool gif_write_animation(const char* path, const AnimationFile& anim, int delay_cs,
                         std::string& error) {
    if (anim.header.frames == 0) {
        error = "no frames to write";
        return false;
    }
    std::string temp;
    int fd = pc::host_file_create_beside(path, temp);
    if (fd < 0) {
        error = std::string(path) + ": " + std::strerror(errno);
        return false;
    }
    int code = E_GIF_SUCCEEDED;
    GifFileType* gif = EGifOpenFileHandle(fd, &code);
    if (!gif) {
        close(fd);
        pc::host_file_finish_beside(temp, path, false);
        error = std::string(path) + ": " + GifErrorString(code);
        return false;
    }
    bool ok = put_animation(gif, anim, delay_cs);
    if (!ok) code = gif->Error;
    // Closing writes the trailer and closes fd, and frees gif either way.
    int close_code = E_GIF_SUCCEEDED;
    if (EGifCloseFile(gif, &close_code) != GIF_OK && ok) {
        ok = false;
        code = close_code;
    }
    if (!pc::host_file_finish_beside(temp, path, ok)) {
        if (ok) {
            error = std::string(path) + ": " + std::strerror(errno);
        } else {
            const char* why = GifErrorString(code);
            error = std::string(path) + ": " + (why ? why : "cannot write the GIF");
        }
        return false;
    }
    return true;
}
