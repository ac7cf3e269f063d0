// STUB: replaced by the rasteriser.
#include "platform/raster.h"
namespace platform::raster {
void PutPixel(Framebuffer&, const RasterState&, int, int, int) {}
int GetPixel(const Framebuffer&, const RasterState&, int, int) { return 0; }
void ClearViewport(Framebuffer&, const RasterState&) {}
void Line(Framebuffer&, const RasterState&, int, int, int, int) {}
void Rectangle(Framebuffer&, const RasterState&, int, int, int, int) {}
void Circle(Framebuffer&, const RasterState&, int, int, int) {}
void FloodFill(Framebuffer&, const RasterState&, int, int, int) {}
void OutTextXY(Framebuffer&, const RasterState&, int, int, std::string_view) {}
}  // namespace platform::raster
