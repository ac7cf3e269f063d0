// STUB: replaced by the graphics layer.
#include "platform/graphics.h"
#include "platform/runtime.h"
namespace platform {
int RegisterDriver(Driver) { return 0; }
void InitGraph(int& driver, int& mode, std::string_view) {
    runtime.graphics = Framebuffer(runtime.modeWidth, runtime.modeHeight);
    runtime.graphicsState = RasterState{};
    runtime.graphicsState.viewport = {0, 0, runtime.modeWidth - 1, runtime.modeHeight - 1, true};
    runtime.graphicsActive = true;
    runtime.graphicsShownLast = true;
    driver = 9;
    mode = 2;
}
void CloseGraph() { runtime.graphicsActive = false; }
bool GraphicsActive() { return runtime.graphicsActive; }
int GetMaxX() { return runtime.graphics.width - 1; }
int GetMaxY() { return runtime.graphics.height - 1; }
void SetViewport(int x1, int y1, int x2, int y2, bool clip) { runtime.graphicsState.viewport = {x1, y1, x2, y2, clip}; }
void ClearViewport() {}
void SetColor(int colour) { runtime.graphicsState.colour = colour; }
int GetColor() { return runtime.graphicsState.colour; }
void SetLineStyle(LineStyle style, unsigned, int) { runtime.graphicsState.lineStyle = style; }
void SetWriteMode(WriteMode mode) { runtime.graphicsState.writeMode = mode; }
void SetFillStyle(int, int colour) { runtime.graphicsState.fillColour = colour; }
void Line(int, int, int, int) {}
void Rectangle(int, int, int, int) {}
void Circle(int, int, int) {}
void FloodFill(int, int, int) {}
void SetTextStyle(int, int, int) {}
void SetTextJustify(int, int) {}
void OutTextXY(int, int, std::string_view) {}
Framebuffer& GraphicsScreen() { return runtime.graphics; }
RasterState& GraphicsState() { return runtime.graphicsState; }
}  // namespace platform
