// Writing the screen as an indexed-colour PNG.
#include "pc/display/png_screen.h"

#include "pc/base/host_file.h"

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <png.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace pc {

namespace {

// Leaves f open for the caller to close, on success and on failure. It relies on packed_is_sound
// having passed: the palette and row loops do no checks of their own.
bool write_png_stream(FILE* f, const PackedScreen& image, std::string& error) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // A null info also covers a failed png, since info is only created when png exists.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        error = "out of memory";
        return false;
    }
    std::vector<png_color> palette(static_cast<size_t>(image.colours));
    // libpng reports its errors by jumping back here. The palette is built before this point, so a
    // jump never passes over its construction and it is freed on return.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = "cannot encode the picture";
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), image.depth, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    for (int i = 0; i < image.colours; ++i) {
        // Three bytes per colour: entry 2 comes from bytes 6, 7 and 8.
        palette[static_cast<size_t>(i)] = {image.palette_rgb[static_cast<size_t>(i) * 3],
                                           image.palette_rgb[static_cast<size_t>(i) * 3 + 1],
                                           image.palette_rgb[static_cast<size_t>(i) * 3 + 2]};
    }
    png_set_PLTE(png, info, palette.data(), image.colours);
    // Screens compress well even at the fastest level, which keeps the
    // writing a small part of a short run. Runs of equal bytes (the blank and
    // the filled spans of a row) are what a screen is mostly made of, and
    // looking only for them skips the hash tables of a full search: less to
    // compute, and less memory for a short run to touch. A drawing of lines
    // then comes out a little smaller, a dithered one larger (7 kB rather
    // than 4 kB for a full screen of gray shades).
    png_set_compression_level(png, 1);
    png_set_compression_strategy(png, Z_RLE);
    png_set_compression_mem_level(png, 6);
    png_write_info(png, info);
    // Rows still in video memory are written from there directly, without a copy; otherwise they
    // come from image.rows.
    const uint8_t* rows =
        image.rows_in_video_memory ? image.rows_in_video_memory : image.rows.data();
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, rows + static_cast<size_t>(y) * image.row_bytes);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool image_is_sound(const ScreenImage& image) {
    size_t pixels = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
    // The sign tests come first, so a product made from a negative width or height is never
    // accepted. The palette may be longer than the colours need, but not shorter.
    return image.width > 0 && image.height > 0 && image.colours >= 1 && image.colours <= 256 &&
           image.pixels.size() == pixels &&
           image.palette_rgb.size() >= static_cast<size_t>(image.colours) * 3;
}

// Depth and row size must be the ones that follow from the colour count and width. Rows in video
// memory are known only by a pointer, so their length cannot be checked here.
bool packed_is_sound(const PackedScreen& image) {
    size_t row_bytes = packed_row_bytes(image.width, image.depth);
    return image.width > 0 && image.height > 0 && image.colours >= 1 && image.colours <= 256 &&
           image.depth == packed_depth(image.colours) && image.row_bytes == row_bytes &&
           (image.rows_in_video_memory ||
            image.rows.size() == row_bytes * static_cast<size_t>(image.height)) &&
           image.palette_rgb.size() >= static_cast<size_t>(image.colours) * 3;
}

} // namespace

bool png_write_screen(const char* path, const ScreenImage& image, std::string& error) {
    if (!image_is_sound(image)) {
        error = "no picture to write";
        return false;
    }
    // One byte per pixel is packed to the file's bit depth, and png_write_packed does the rest, so
    // both entry points share one way of writing the file.
    PackedScreen packed;
    packed_screen_shape(packed, image.width, image.height, image.colours);
    packed.rows.resize(packed.row_bytes * static_cast<size_t>(image.height));
    for (int y = 0; y < image.height; ++y)
        pack_pixel_row(image.pixels.data() + static_cast<size_t>(y) * image.width, image.width,
                       packed.depth,
                       packed.rows.data() + static_cast<size_t>(y) * packed.row_bytes);
    packed.palette_rgb = image.palette_rgb;
    return png_write_packed(path, packed, error);
}

bool png_write_packed(const char* path, const PackedScreen& image, std::string& error) {
    if (!packed_is_sound(image)) {
        error = "no picture to write";
        return false;
    }
    std::string temp;
    int fd = host_file_create_beside(path, temp);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    FILE* f = fdopen(fd, "wb");
    // The reason is copied before close and the removal of the temporary can change errno. Without
    // a stream the descriptor is still ours to close; once fdopen succeeds, fclose closes it.
    if (!f) {
        error = std::strerror(errno);
        close(fd);
        host_file_finish_beside(temp, path, false);
        return false;
    }
    bool ok = write_png_stream(f, image, error);
    // fclose writes out what is still buffered, so a full disk may show only here. An earlier
    // encoding error keeps its own message.
    if (std::fclose(f) != 0 && ok) {
        error = std::strerror(errno);
        ok = false;
    }
    // Runs after the close, and also after a failure, when it only removes the temporary. With ok
    // true, a false result means the rename failed, and errno still holds the reason.
    if (!host_file_finish_beside(temp, path, ok)) {
        if (ok) error = std::strerror(errno);
        return false;
    }
    return true;
}

namespace {

// Closes the file on every return from png_read_screen, including those after a libpng error.
struct File {
    FILE* f;
    ~File() {
        if (f) std::fclose(f);
    }
};

void set_error(std::string* error, const std::string& text) {
    if (error) *error = text;
}

} // namespace

// The image is filled while reading goes on, so after a false result it may hold a mixture of old
// and new contents and must not be used.
bool png_read_screen(const char* path, ScreenImage& image, std::string* error) {
    File file{std::fopen(path, "rb")};
    if (!file.f) {
        set_error(error, std::string("cannot open ") + path);
        return false;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        set_error(error, "out of memory");
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        set_error(error, std::string("not a readable PNG: ") + path);
        return false;
    }
    png_init_io(png, file.f);
    png_read_info(png, info);
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) {
        png_destroy_read_struct(&png, &info, nullptr);
        set_error(error, std::string("not a palette PNG: ") + path);
        return false;
    }
    // Spreads packed pixels to one byte each, as image.pixels holds them: a 640-pixel row at 4
    // bits is 320 bytes in the file and 640 here. It must be asked for before
    // png_read_update_info.
    if (png_get_bit_depth(png, info) < 8) png_set_packing(png);
    png_read_update_info(png, info);
    image.width = static_cast<int>(png_get_image_width(png, info));
    image.height = static_cast<int>(png_get_image_height(png, info));
    png_colorp palette = nullptr;
    int colours = 0;
    // The palette belongs to libpng's structures, so its colours are copied out before those are
    // destroyed.
    png_get_PLTE(png, info, &palette, &colours);
    image.palette_rgb.clear();
    for (int i = 0; i < colours; ++i) {
        image.palette_rgb.push_back(palette[i].red);
        image.palette_rgb.push_back(palette[i].green);
        image.palette_rgb.push_back(palette[i].blue);
    }
    image.colours = colours;
    image.pixels.assign(static_cast<size_t>(image.width) * image.height, 0);
    for (int y = 0; y < image.height; ++y)
        png_read_row(png, image.pixels.data() + static_cast<size_t>(y) * image.width, nullptr);
    // Reads on to the end of the file, so damage after the last row also makes the call fail.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

} // namespace pc
