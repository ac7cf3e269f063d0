// The graphics layer the program draws through: one screen framebuffer, one
// drawing state, and the operations of a classic PC graphics library.
// All coordinates are relative to the current viewport.
#pragma once

#include <string_view>

#include "platform/raster.h"

namespace platform {

// The display drivers that start-up registers, in its order of registration.
enum class Driver { Cga, EgaVga, Hercules, Att, Pc3270 };

// Registers one driver. Returns its number (0 or more), or a negative number
// when the driver is refused.
int RegisterDriver(Driver driver);

// Driver 0 asks for automatic detection. On return driver holds the detected
// driver's number and mode its best mode, or driver is negative on failure.
// On success the screen switches to a cleared framebuffer of the detected
// size, the viewport is the full screen and the drawing state is reset.
void InitGraph(int& driver, int& mode, std::string_view driverPath);

// Leaves graphics mode: the screen shows the text page again.
void CloseGraph();
bool GraphicsActive();

int GetMaxX();
int GetMaxY();

void SetViewport(int x1, int y1, int x2, int y2, bool clip);
void ClearViewport();
void SetColor(int colour);
int GetColor();
void SetLineStyle(LineStyle style, unsigned pattern, int thickness);
void SetWriteMode(WriteMode mode);
constexpr int kSolidFill = 1;
void SetFillStyle(int pattern, int colour);

void Line(int x1, int y1, int x2, int y2);
void Rectangle(int x1, int y1, int x2, int y2);
void Circle(int x, int y, int radius);
// Circle for every radius from max(0, inner) to outer.
void Ring(int x, int y, int inner, int outer);
void FloodFill(int x, int y, int border);

// Only the built-in 8x8 font, horizontal, size 1, left-and-bottom
// justification exist; the settings are recorded so start-up can make them.
constexpr int kDefaultFont = 0;
constexpr int kHorizDir = 0;
constexpr int kLeftText = 0;
constexpr int kBottomText = 0;
void SetTextStyle(int font, int direction, int size);
void SetTextJustify(int horizontal, int vertical);
void OutTextXY(int x, int y, std::string_view text);

// The screen framebuffer and the drawing state, for the backends and tests.
Framebuffer& GraphicsScreen();
RasterState& GraphicsState();

}  // namespace platform
