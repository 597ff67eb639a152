// Indexed-colour PNG files: the form in which screens leave the virtual PC.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pc {

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;       // width * height colour numbers, top row first
    std::vector<uint8_t> palette_rgb;  // 3 bytes per colour, 1 to 256 colours
};

// Writes the image as an 8-bit palette PNG whose pixel values are the colour
// numbers. False (and a message in error) on failure.
bool png_write_indexed(const char* path, const IndexedImage& image, std::string* error = nullptr);

// Reads an 8-bit (or smaller) palette PNG back; for tests and tools.
bool png_read_indexed(const char* path, IndexedImage& image, std::string* error = nullptr);

}  // namespace pc
