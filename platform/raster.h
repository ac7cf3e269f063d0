// The rasteriser: an indexed framebuffer and the drawing primitives that the
// graphics layer offers, working on an explicit state so that tests can draw on
// small framebuffers of their own.
//
// Conventions
// - Pixels are colour numbers 0..15 of the standard 16-colour palette; colour
//   arguments are taken modulo 16.
// - A viewport is a screen rectangle (x1, y1)-(x2, y2) with both corners
//   inclusive. Drawing coordinates are relative to (x1, y1). With clipping on,
//   nothing is drawn outside the viewport; the framebuffer's own edges always clip.
// - The write mode applies to PutPixel, Line and Rectangle; Circle, Ring,
//   ClearViewport, FloodFill and OutTextXY always copy. Each primitive writes
//   its pixels by its own fastest path (runs of a row at once where it can)
//   and counts each pixel it draws once in pixelWrites.
// - Drawing calls given nonsense (inverted rectangles, negative radii,
//   coordinates far outside the screen) draw what lies inside the viewport, or
//   nothing, and never write outside the framebuffer. Their work is bounded by
//   the viewport, not by the size of the coordinates.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

constexpr int kColourCount = 16;

// The standard palette as 0xRRGGBB.
constexpr std::array<uint32_t, kColourCount> kPalette = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                                         0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                                         0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// A rectangle of pixels, corners inclusive; empty when x1 > x2 or y1 > y2.
struct PixelRect {
    int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
    bool Empty() const { return x1 > x2 || y1 > y2; }
    // Grows to hold the rectangle (x1, y1)-(x2, y2); an empty one adds nothing.
    void Add(int ax1, int ay1, int ax2, int ay2) {
        if (ax1 > ax2 || ay1 > ay2) return;
        if (Empty()) {
            *this = {ax1, ay1, ax2, ay2};
            return;
        }
        if (ax1 < x1) x1 = ax1;
        if (ay1 < y1) y1 = ay1;
        if (ax2 > x2) x2 = ax2;
        if (ay2 > y2) y2 = ay2;
    }
    bool operator==(const PixelRect&) const = default;
};

struct Framebuffer {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // row-major, width * height colour numbers
    // Holds every pixel that may have changed since the window last took it
    // (a new framebuffer: all of them). Every write of the rasteriser and of
    // the text page grows it; the window empties it once it has shown the
    // change, so a blinking cursor costs its own few pixels, not a screen.
    PixelRect dirty;

    Framebuffer() = default;
    Framebuffer(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, 0), dirty{0, 0, w - 1, h - 1} {}
    uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

enum class LineStyle { Solid = 0, Centre = 2 };
enum class WriteMode { Copy = 0, Xor = 1 };

struct Viewport {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // screen coordinates, corners inclusive
    bool clip = true;
};

struct RasterState {
    Viewport viewport;
    int colour = 15;
    LineStyle lineStyle = LineStyle::Solid;
    WriteMode writeMode = WriteMode::Copy;
    int fillColour = 15;  // solid fill
};

namespace raster {

// Pixels written by the primitives below (drawn, filled or cleared, on any
// framebuffer) since the process started. Never reset: callers take
// differences. A measure of drawing work for the fuzzer, the soak test and the
// benchmarks; it costs one increment per pixel.
extern uint64_t pixelWrites;

// Pixels of the current viewport, relative coordinates. PutPixel honours the
// write mode; GetPixel returns 0 outside the framebuffer.
void PutPixel(Framebuffer& fb, const RasterState& st, int x, int y, int colour);
int GetPixel(const Framebuffer& fb, const RasterState& st, int x, int y);

// Fills the viewport with colour 0.
void ClearViewport(Framebuffer& fb, const RasterState& st);

// Both end points drawn (Bresenham). The centre-line style draws a dash
// pattern of period 16 counted along the major axis from (x1, y1), restarting
// at every line: 9 pixels drawn, 2 left, 3 drawn, 2 left. A clipped line
// draws exactly the pixels of the unclipped one that lie inside. The write
// mode applies (XOR drawn twice restores).
void Line(Framebuffer& fb, const RasterState& st, int x1, int y1, int x2, int y2);

// The four edges of the rectangle with corners (x1, y1) and (x2, y2), corners
// inclusive; every outline pixel is written once, so XOR keeps the corners.
void Rectangle(Framebuffer& fb, const RasterState& st, int x1, int y1, int x2, int y2);

// Midpoint circle of the given radius, square pixels, in the current colour
// (copy mode). Radius 0 is the centre pixel; a negative radius draws nothing.
void Circle(Framebuffer& fb, const RasterState& st, int cx, int cy, int radius);

// The circles of every radius from max(0, inner) to outer, as Circle draws
// them one after another (nothing when inner > outer): the same pixels,
// each written once (for outer radii up to 2^28; beyond, circle by circle).
// The work is bounded by the part of the ring inside the viewport.
void Ring(Framebuffer& fb, const RasterState& st, int cx, int cy, int inner, int outer);

// 4-connected fill from the seed with the fill colour, bounded by pixels of
// the border colour and by the viewport. A seed on a border pixel or outside
// the viewport fills nothing. No recursion; memory bounded by the viewport.
void FloodFill(Framebuffer& fb, const RasterState& st, int x, int y, int border);

// The row operations that FloodFill runs to find and paint its spans: the
// fastest version the processor offers (Best, the default), or one chosen by
// a test. Each gives the same fill.
enum class RowSearch { Best, Avx2, Sse2, Plain };

// Whether this build and processor can run the version (Best always can).
bool RowSearchAvailable(RowSearch version);

// FloodFill runs the version from now on. A version that is not available is
// refused: false, and nothing changes.
bool SelectRowSearch(RowSearch version);

// 8x8 text in code page 437, transparent background, left-and-bottom
// justified: the glyph's bottom row lies on y and its left column on x. Each
// further character advances 8 pixels. Every pixel is clipped.
void OutTextXY(Framebuffer& fb, const RasterState& st, int x, int y, std::string_view text);

}  // namespace raster
}  // namespace platform
