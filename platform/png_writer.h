// PNG files of the screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/raster.h"

namespace platform {

// Encodes the framebuffer as a 4-bit palette PNG whose palette is the
// standard one, colour number n at index n, into encoded. Returns an empty
// string on success, otherwise what went wrong.
std::string EncodePng(const Framebuffer& framebuffer, std::string& encoded);

// Writes the framebuffer as EncodePng encodes it. The file is written beside
// its final name and renamed, so no half-written file is ever left. Returns
// an empty string on success, otherwise what went wrong.
std::string WritePng(const std::string& path, const Framebuffer& framebuffer);

// Reads a PNG written by WritePng (or any palette, grey, RGB or RGBA PNG
// whose colours are all in the palette) back into colour numbers. Returns an empty string on
// success, otherwise what went wrong.
std::string ReadPng(const std::string& path, Framebuffer& framebuffer);

// A picture in full colour: rows from the top, three bytes (red, green,
// blue) a pixel.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // width * height * 3
};

// Writes the picture as an 8-bit RGB PNG, as WritePng writes: beside its
// final name and renamed. Returns an empty string on success, otherwise
// what went wrong.
std::string WriteRgbPng(const std::string& path, const RgbImage& image);

}  // namespace platform
