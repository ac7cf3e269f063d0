// PNG files of the screen.
#pragma once

#include <string>

#include "platform/raster.h"

namespace platform {

// Writes the framebuffer as an 8-bit RGB PNG in the standard palette. The file
// is written beside its final name and renamed, so no half-written file is
// ever left. Returns an empty string on success, otherwise what went wrong.
std::string WritePng(const std::string& path, const Framebuffer& framebuffer);

// Reads a PNG written by WritePng (or any 8-bit RGB/RGBA PNG whose colours are
// all in the palette) back into colour numbers. Returns an empty string on
// success, otherwise what went wrong.
std::string ReadPng(const std::string& path, Framebuffer& framebuffer);

}  // namespace platform
