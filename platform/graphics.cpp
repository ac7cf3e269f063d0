// The graphics layer: one screen framebuffer and one drawing state, both in
// platform::runtime. Drawing calls outside graphics mode draw nothing, so the
// screen keeps what it showed when graphics was closed.
#include "platform/graphics.h"

#include "platform/runtime.h"

namespace platform {
namespace {

// Driver numbers as the classic library numbers them.
constexpr int kCgaDriver = 1, kEgaDriver = 3, kHercDriver = 7, kAtt400Driver = 8, kVgaDriver = 9, kPc3270Driver = 10;
constexpr int kErrorNotDetected = -2;
constexpr int kErrorInvalidDriver = -4;

// The largest screen that detection may report; anything else is no adapter.
constexpr int kMaxModeSide = 8192;

int DriverNumber(Driver driver) {
    switch (driver) {
        case Driver::Cga: return kCgaDriver;
        case Driver::EgaVga: return kVgaDriver;
        case Driver::Hercules: return kHercDriver;
        case Driver::Att: return kAtt400Driver;
        case Driver::Pc3270: return kPc3270Driver;
    }
    return kErrorInvalidDriver;
}

// The adapter and mode that detection reports for a screen size; the sizes of
// the classic modes map to their drivers, any other size counts as VGA.
void DetectedMode(int width, int height, int& driver, int& mode) {
    struct Known {
        int width, height, driver, mode;
    };
    static constexpr Known kKnown[] = {
        {640, 480, kVgaDriver, 2},    {640, 350, kEgaDriver, 1},  {640, 200, kCgaDriver, 4},
        {320, 200, kCgaDriver, 0},    {720, 348, kHercDriver, 0}, {640, 400, kAtt400Driver, 5},
        {720, 350, kPc3270Driver, 0},
    };
    for (const Known& k : kKnown) {
        if (k.width == width && k.height == height) {
            driver = k.driver;
            mode = k.mode;
            return;
        }
    }
    driver = kVgaDriver;
    mode = 2;
}

}  // namespace

int RegisterDriver(Driver driver) {
    ++runtime.screen.registeredDrivers;
    if (runtime.screen.registeredDrivers == runtime.switches.refuseDriver) return kErrorInvalidDriver;
    return DriverNumber(driver);
}

void InitGraph(int& driver, int& mode, std::string_view /*driverPath: the drivers are built in*/) {
    const int w = runtime.screen.modeWidth, h = runtime.screen.modeHeight;
    if (runtime.switches.refuseInit || w < 1 || h < 1 || w > kMaxModeSide || h > kMaxModeSide) {
        driver = kErrorNotDetected;
        return;
    }
    int detectedDriver = 0, detectedMode = 0;
    DetectedMode(w, h, detectedDriver, detectedMode);
    if (driver == 0) {
        driver = detectedDriver;
        mode = detectedMode;
    }
    runtime.screen.graphics = Framebuffer(w, h);
    runtime.screen.graphicsState = RasterState{};
    runtime.screen.graphicsState.viewport = {0, 0, w - 1, h - 1, true};
    runtime.screen.graphicsActive = true;
    runtime.screen.graphicsShownLast = true;
}

void CloseGraph() { runtime.screen.graphicsActive = false; }
bool GraphicsActive() { return runtime.screen.graphicsActive; }

int GetMaxX() { return runtime.screen.graphics.width - 1; }
int GetMaxY() { return runtime.screen.graphics.height - 1; }

// Any rectangle is taken; the rasteriser clips what it draws to the part of
// it that lies on the screen (nothing for an inverted one).
void SetViewport(int x1, int y1, int x2, int y2, bool clip) {
    runtime.screen.graphicsState.viewport = {x1, y1, x2, y2, clip};
}

void ClearViewport() {
    if (runtime.screen.graphicsActive) raster::ClearViewport(runtime.screen.graphics, runtime.screen.graphicsState);
}

void SetColor(int colour) { runtime.screen.graphicsState.colour = colour; }
int GetColor() { return runtime.screen.graphicsState.colour; }

// Only thickness 1 exists, and a user pattern is not offered: the pattern and
// the thickness are accepted and ignored. A style other than the centre line
// draws solid.
void SetLineStyle(LineStyle style, unsigned /*pattern*/, int /*thickness*/) {
    runtime.screen.graphicsState.lineStyle = style == LineStyle::Centre ? LineStyle::Centre : LineStyle::Solid;
}

void SetWriteMode(WriteMode mode) {
    runtime.screen.graphicsState.writeMode = mode == WriteMode::Xor ? WriteMode::Xor : WriteMode::Copy;
}

// Every pattern fills solid, except pattern 0 (the empty fill), which fills
// with the background colour 0.
void SetFillStyle(int pattern, int colour) { runtime.screen.graphicsState.fillColour = pattern == 0 ? 0 : colour; }

void Line(int x1, int y1, int x2, int y2) {
    if (runtime.screen.graphicsActive)
        raster::Line(runtime.screen.graphics, runtime.screen.graphicsState, x1, y1, x2, y2);
}

void Rectangle(int x1, int y1, int x2, int y2) {
    if (runtime.screen.graphicsActive)
        raster::Rectangle(runtime.screen.graphics, runtime.screen.graphicsState, x1, y1, x2, y2);
}

void Circle(int x, int y, int radius) {
    if (runtime.screen.graphicsActive)
        raster::Circle(runtime.screen.graphics, runtime.screen.graphicsState, x, y, radius);
}

void Ring(int x, int y, int inner, int outer) {
    if (runtime.screen.graphicsActive)
        raster::Ring(runtime.screen.graphics, runtime.screen.graphicsState, x, y, inner, outer);
}

void FloodFill(int x, int y, int border) {
    if (runtime.screen.graphicsActive)
        raster::FloodFill(runtime.screen.graphics, runtime.screen.graphicsState, x, y, border);
}

// The built-in 8x8 font, horizontal, size 1, left-and-bottom justified is the
// only text setting there is, so these calls have nothing to change.
void SetTextStyle(int /*font*/, int /*direction*/, int /*size*/) {}
void SetTextJustify(int /*horizontal*/, int /*vertical*/) {}

void OutTextXY(int x, int y, std::string_view text) {
    if (runtime.screen.graphicsActive)
        raster::OutTextXY(runtime.screen.graphics, runtime.screen.graphicsState, x, y, text);
}

Framebuffer& GraphicsScreen() { return runtime.screen.graphics; }
RasterState& GraphicsState() { return runtime.screen.graphicsState; }

}  // namespace platform
