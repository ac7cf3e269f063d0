// PNG files in a build without libpng (the web build, where screenshots are
// a desktop feature): every write and read fails with a message saying so.
#include "platform/png_writer.h"

namespace platform {

namespace {
constexpr const char* kNoPng = "this build writes and reads no PNG files";
}

std::string WritePng(const std::string&, const Framebuffer&) { return kNoPng; }

std::string WriteRgbPng(const std::string&, const RgbImage&) { return kNoPng; }

std::string ReadPng(const std::string&, Framebuffer&) { return kNoPng; }

}  // namespace platform
