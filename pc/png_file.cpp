/*
 * Saves and loads palette images through libpng, one byte per pixel holding its colour number.
 * Both directions open the file, create libpng's two structs, set an error jump, pass header,
 * palette and rows, then destroy the structs. Failures return false with an optional message, and
 * no state is kept between calls.
 */
#include "pc/png_file.h"

#include <cstdio>
#include <png.h>

namespace pc {

namespace {

// Built before setjmp, so the file is closed on each return, the one after a libpng error
// included.
struct File {
    FILE* f;
    ~File() {
        if (f) std::fclose(f);
    }
};

void set_error(std::string* error, const std::string& text) {
    if (error) *error = text;
}

}  // namespace

bool png_write_indexed(const char* path, const IndexedImage& image, std::string* error) {
    size_t colours = image.palette_rgb.size() / 3;
    // Checked before fopen, so a bad image leaves an existing file untouched. The exact pixel
    // count keeps the row pointers in bounds: 320 by 200 needs 64000 bytes.
    if (image.width <= 0 || image.height <= 0 || colours == 0 || colours > 256 ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height) {
        set_error(error, "bad image");
        return false;
    }
    File file{std::fopen(path, "wb")};
    if (!file.f) {
        set_error(error, std::string("cannot create ") + path);
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        set_error(error, "out of memory");
        return false;
    }
    // An error in a later libpng call jumps back here with a nonzero value, so this must come
    // before png_init_io.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        set_error(error, std::string("cannot write ") + path);
        return false;
    }
    png_init_io(png, file.f);
    png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[256];
    for (size_t i = 0; i < colours; ++i)
        palette[i] = {image.palette_rgb[3 * i], image.palette_rgb[3 * i + 1],
                      image.palette_rgb[3 * i + 2]};
    png_set_PLTE(png, info, palette, static_cast<int>(colours));
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, image.pixels.data() + static_cast<size_t>(y) * image.width);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may fail to reach the file only now, and the destructor ignores what fclose
    // returns.
    if (std::fflush(file.f) != 0) {
        set_error(error, std::string("cannot write ") + path);
        return false;
    }
    return true;
}

bool png_read_indexed(const char* path, IndexedImage& image, std::string* error) {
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
    // An error may strike when image is already partly overwritten, so its contents count only on
    // true.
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
    // Expands 1, 2 and 4 bit pixels to a byte each, so that a row fills width bytes;
    // png_read_update_info puts this into effect.
    if (png_get_bit_depth(png, info) < 8) png_set_packing(png);
    png_read_update_info(png, info);
    image.width = static_cast<int>(png_get_image_width(png, info));
    image.height = static_cast<int>(png_get_image_height(png, info));
    png_colorp palette = nullptr;
    int colours = 0;
    // The palette stays libpng's memory, so it is copied before the structs are destroyed.
    png_get_PLTE(png, info, &palette, &colours);
    image.palette_rgb.clear();
    for (int i = 0; i < colours; ++i) {
        image.palette_rgb.push_back(palette[i].red);
        image.palette_rgb.push_back(palette[i].green);
        image.palette_rgb.push_back(palette[i].blue);
    }
    image.pixels.assign(static_cast<size_t>(image.width) * image.height, 0);
    for (int y = 0; y < image.height; ++y)
        png_read_row(png, image.pixels.data() + static_cast<size_t>(y) * image.width, nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace pc
