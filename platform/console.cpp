// STUB: replaced by the text console.
#include "platform/console.h"
#include "platform/runtime.h"
namespace platform {
void TextBackground(int) {}
void TextColor(int) {}
void ClrScr() {}
void GotoXY(int, int) {}
void WriteText(std::string_view) {}
void NormVideo() {}
TextConsole& Console() { return runtime.console; }
Framebuffer RenderTextPage() { return Framebuffer(640, 400); }
}  // namespace platform
