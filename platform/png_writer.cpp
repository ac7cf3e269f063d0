// STUB: replaced by the PNG writer.
#include "platform/png_writer.h"
namespace platform {
std::string WritePng(const std::string&, const Framebuffer&) { return "not written yet"; }
std::string ReadPng(const std::string&, Framebuffer&) { return "not written yet"; }
}  // namespace platform
