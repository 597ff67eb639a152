// Public header of the virtual PC: programs include it (the list is in README).
// The visible page as an indexed-colour PNG file: pixel values are the
// adapter's colour numbers, the palette is the colours it shows.
#pragma once

#include <string>

#include "pc/video/graphics.h"

namespace pc {

// Writes the image to path (through a new file beside it that then replaces
// it, so a reader never sees half a picture). On failure returns false with
// the reason in error.
bool png_write_screen(const char* path, const ScreenImage& image, std::string& error);
// The same from rows already packed at the file's bit depth.
bool png_write_packed(const char* path, const PackedScreen& image, std::string& error);

// Reads a palette PNG of any bit depth back into colour numbers and palette
// (colours is the palette's size); for tools and tests.
bool png_read_screen(const char* path, ScreenImage& image, std::string* error = nullptr);

} // namespace pc
