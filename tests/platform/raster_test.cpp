// Pixel probes of the rasteriser on small framebuffers.
#include "platform/raster.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <queue>
#include <random>
#include <string>
#include <vector>

#include "platform/font.h"

using platform::Framebuffer;
using platform::LineStyle;
using platform::RasterState;
using platform::Viewport;
using platform::WriteMode;
namespace raster = platform::raster;

namespace {

RasterState StateFor(Viewport vp, int colour = 15) {
    RasterState st;
    st.viewport = vp;
    st.colour = colour;
    return st;
}

RasterState FullScreen(const Framebuffer& fb, int colour = 15) {
    return StateFor({0, 0, fb.width - 1, fb.height - 1, true}, colour);
}

int CountNonZero(const Framebuffer& fb) {
    int n = 0;
    for (uint8_t p : fb.pixels) n += p != 0;
    return n;
}

// Where a state may draw, worked out on its own: the viewport (when clipping
// is on) intersected with the framebuffer.
struct Box {
    int64_t x1, y1, x2, y2;
    bool Has(int64_t x, int64_t y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};
Box ClipBox(const Framebuffer& fb, const RasterState& st) {
    Box b{0, 0, fb.width - 1, fb.height - 1};
    if (st.viewport.clip) {
        b.x1 = std::max<int64_t>(b.x1, st.viewport.x1);
        b.y1 = std::max<int64_t>(b.y1, st.viewport.y1);
        b.x2 = std::min<int64_t>(b.x2, st.viewport.x2);
        b.y2 = std::min<int64_t>(b.y2, st.viewport.y2);
    }
    return b;
}

// The textbook integer Bresenham loop over every step of the unclipped line,
// in screen coordinates, from the first end point.
std::vector<std::pair<int64_t, int64_t>> ReferenceLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    std::vector<std::pair<int64_t, int64_t>> steps;
    const int64_t dx = std::llabs(x2 - x1), dy = std::llabs(y2 - y1);
    const int sx = x2 >= x1 ? 1 : -1, sy = y2 >= y1 ? 1 : -1;
    int64_t x = x1, y = y1;
    if (dx >= dy) {
        int64_t err = 2 * dy - dx;
        for (int64_t i = 0; i <= dx; ++i, x += sx) {
            steps.emplace_back(x, y);
            if (err > 0) {
                y += sy;
                err -= 2 * dx;
            }
            err += 2 * dy;
        }
    } else {
        int64_t err = 2 * dx - dy;
        for (int64_t i = 0; i <= dy; ++i, y += sy) {
            steps.emplace_back(x, y);
            if (err > 0) {
                x += sx;
                err -= 2 * dy;
            }
            err += 2 * dx;
        }
    }
    return steps;
}

// The centre-line dash pattern as a picture of one period: 9 on, 2 off, 3 on, 2 off.
constexpr const char* kCentrePeriod = "#########..###..";

void DrawReferenceLine(Framebuffer& fb, const RasterState& st, int x1, int y1, int x2, int y2) {
    Box b = ClipBox(fb, st);
    auto steps = ReferenceLine(int64_t{st.viewport.x1} + x1, int64_t{st.viewport.y1} + y1, int64_t{st.viewport.x1} + x2,
                               int64_t{st.viewport.y1} + y2);
    for (size_t i = 0; i < steps.size(); ++i) {
        if (st.lineStyle == LineStyle::Centre && kCentrePeriod[i % 16] != '#') continue;
        auto [x, y] = steps[i];
        if (!b.Has(x, y)) continue;
        uint8_t& p = fb.pixels[static_cast<size_t>(y * fb.width + x)];
        p = st.writeMode == WriteMode::Xor ? static_cast<uint8_t>(p ^ st.colour) : static_cast<uint8_t>(st.colour);
    }
}

// The full midpoint circle loop over the whole octant, clipped per pixel.
void DrawReferenceCircle(Framebuffer& fb, const RasterState& st, int cx, int cy, int r) {
    if (r < 0) return;
    Box b = ClipBox(fb, st);
    const int64_t ox = int64_t{st.viewport.x1} + cx, oy = int64_t{st.viewport.y1} + cy;
    auto plot = [&](int64_t x, int64_t y) {
        if (b.Has(x, y)) fb.pixels[static_cast<size_t>(y * fb.width + x)] = static_cast<uint8_t>(st.colour);
    };
    int64_t x = 0, y = r, d = 1 - r;
    while (x <= y) {
        for (int64_t sxx : {-1, 1})
            for (int64_t syy : {-1, 1}) {
                plot(ox + sxx * x, oy + syy * y);
                plot(ox + sxx * y, oy + syy * x);
            }
        ++x;
        if (d < 0) {
            d += 2 * x + 1;
        } else {
            --y;
            d += 2 * (x - y) + 1;
        }
    }
}

std::string Row(const Framebuffer& fb, int y) {
    std::string s;
    for (int x = 0; x < fb.width; ++x) s += fb.At(x, y) ? '#' : '.';
    return s;
}

// Asserts that no pixel outside the box changed from `before`.
void ExpectUnchangedOutside(const Framebuffer& fb, const Framebuffer& before, Box b) {
    for (int y = 0; y < fb.height; ++y)
        for (int x = 0; x < fb.width; ++x)
            if (!b.Has(x, y)) {
                ASSERT_EQ(fb.At(x, y), before.At(x, y)) << "changed outside the viewport at " << x << "," << y;
            }
}

}  // namespace

// --- Conventions -------------------------------------------------------------

TEST(RasterConvention, RectangleCornersAreInclusive) {
    Framebuffer fb(40, 30);
    RasterState st = FullScreen(fb, 4);
    raster::Rectangle(fb, st, 2, 3, 7, 9);
    EXPECT_EQ(fb.At(2, 3), 4);
    EXPECT_EQ(fb.At(7, 3), 4);
    EXPECT_EQ(fb.At(2, 9), 4);
    EXPECT_EQ(fb.At(7, 9), 4);
    EXPECT_EQ(fb.At(1, 3), 0);
    EXPECT_EQ(fb.At(8, 9), 0);
    EXPECT_EQ(fb.At(2, 2), 0);
    EXPECT_EQ(fb.At(7, 10), 0);
    EXPECT_EQ(fb.At(4, 6), 0) << "the inside stays empty";
    EXPECT_EQ(CountNonZero(fb), 2 * 6 + 2 * 7 - 4);

    Framebuffer inverted(40, 30);
    raster::Rectangle(inverted, st, 7, 9, 2, 3);
    EXPECT_EQ(inverted.pixels, fb.pixels) << "swapped corners give the same rectangle";
}

TEST(RasterConvention, RectangleOutlineOfEverySizeIsDrawnOnceInXor) {
    struct Case {
        int x1, y1, x2, y2;
    };
    const Case cases[] = {{5, 5, 5, 5}, {5, 5, 5, 7}, {5, 5, 8, 5},   {5, 5, 6, 6},
                          {5, 5, 7, 7}, {9, 9, 5, 6}, {0, 0, 39, 29}, {-3, 4, 12, 50}};
    for (const Case& c : cases) {
        Framebuffer fb(40, 30);
        RasterState st = FullScreen(fb, 5);
        st.writeMode = WriteMode::Xor;
        raster::Rectangle(fb, st, c.x1, c.y1, c.x2, c.y2);
        const int left = std::min(c.x1, c.x2), right = std::max(c.x1, c.x2);
        const int top = std::min(c.y1, c.y2), bottom = std::max(c.y1, c.y2);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                const bool edge = x >= left && x <= right && y >= top && y <= bottom &&
                                  (x == left || x == right || y == top || y == bottom);
                ASSERT_EQ(fb.At(x, y), edge ? 5 : 0)
                    << "rectangle " << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2 << " at " << x << "," << y;
            }
    }
}

TEST(RasterConvention, ViewportCornersAreInclusiveAndOriginIsItsTopLeft) {
    Framebuffer fb(40, 30);
    std::fill(fb.pixels.begin(), fb.pixels.end(), uint8_t{3});
    RasterState st = StateFor({5, 5, 10, 8, true}, 9);
    raster::ClearViewport(fb, st);
    int cleared = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            bool inside = x >= 5 && x <= 10 && y >= 5 && y <= 8;
            EXPECT_EQ(fb.At(x, y), inside ? 0 : 3) << x << "," << y;
            cleared += fb.At(x, y) == 0;
        }
    EXPECT_EQ(cleared, 6 * 4);

    raster::PutPixel(fb, st, 0, 0, 9);
    raster::PutPixel(fb, st, 5, 3, 9);
    raster::PutPixel(fb, st, 6, 0, 9);   // one past the right edge
    raster::PutPixel(fb, st, 0, 4, 9);   // one past the bottom edge
    raster::PutPixel(fb, st, -1, 0, 9);  // one before the left edge
    EXPECT_EQ(fb.At(5, 5), 9);
    EXPECT_EQ(fb.At(10, 8), 9);
    EXPECT_EQ(fb.At(11, 5), 3);
    EXPECT_EQ(fb.At(5, 9), 3);
    EXPECT_EQ(fb.At(4, 5), 3);
    EXPECT_EQ(raster::GetPixel(fb, st, 5, 3), 9);
    EXPECT_EQ(raster::GetPixel(fb, st, -100, -100), 0) << "outside the framebuffer reads as 0";
}

TEST(RasterConvention, ColourNumbersAreTakenModulo16) {
    Framebuffer fb(40, 30);
    RasterState st = FullScreen(fb, 18);
    raster::Line(fb, st, 0, 0, 5, 0);
    raster::PutPixel(fb, st, 0, 1, 255);
    EXPECT_EQ(fb.At(3, 0), 2);
    EXPECT_EQ(fb.At(0, 1), 15);
}

TEST(RasterConvention, ClippingOffStillClipsAtTheFramebufferEdges) {
    Framebuffer fb(40, 30);
    RasterState st = StateFor({10, 10, 20, 20, false}, 5);
    raster::Line(fb, st, -1000, 0, 1000, 0);
    EXPECT_EQ(Row(fb, 10), std::string(40, '#')) << "drawn across the whole row, relative to the viewport origin";
    EXPECT_EQ(CountNonZero(fb), 40);
    raster::FloodFill(fb, st, 0, 5, 5);  // below the line: fills the framebuffer below row 10
    EXPECT_EQ(fb.At(0, 29), 15 & st.fillColour);
    EXPECT_EQ(fb.At(39, 11), st.fillColour);
    EXPECT_EQ(fb.At(0, 0), 0) << "above the line is bounded by it";
}

TEST(RasterConvention, InvertedOrOffScreenViewportDrawsNothing) {
    const Viewport cases[] = {
        {20, 5, 10, 25, true}, {5, 20, 25, 10, true}, {100, 100, 200, 200, true}, {-50, -50, -1, -1, true}};
    for (const Viewport& vp : cases) {
        Framebuffer fb(40, 30);
        RasterState st = StateFor(vp, 7);
        raster::Line(fb, st, -100, -100, 100, 100);
        raster::Rectangle(fb, st, -5, -5, 50, 50);
        raster::Circle(fb, st, 5, 5, 4);
        raster::FloodFill(fb, st, 0, 0, 7);
        raster::OutTextXY(fb, st, 0, 7, "AB");
        std::fill(fb.pixels.begin(), fb.pixels.end(), uint8_t{1});
        raster::ClearViewport(fb, st);
        EXPECT_EQ(CountNonZero(fb), 40 * 30) << "viewport " << vp.x1 << "," << vp.y1 << "-" << vp.x2 << "," << vp.y2;
    }
}

// --- Lines --------------------------------------------------------------------

TEST(RasterLine, DrawsBothEndPointsInEveryOctant) {
    struct Case {
        int x1, y1, x2, y2;
    };
    const Case cases[] = {
        {3, 4, 30, 4},  {30, 4, 3, 4},  {5, 2, 5, 25},  {5, 25, 5, 2},  {2, 2, 22, 22},
        {22, 2, 2, 22}, {1, 3, 38, 11}, {38, 11, 1, 3}, {4, 1, 12, 28}, {12, 28, 4, 1},
        {1, 20, 37, 9}, {9, 27, 13, 0}, {7, 7, 7, 7},   {0, 0, 39, 29}, {39, 0, 0, 29},
    };
    for (const Case& c : cases) {
        Framebuffer fb(40, 30);
        raster::Line(fb, FullScreen(fb, 6), c.x1, c.y1, c.x2, c.y2);
        SCOPED_TRACE(::testing::Message() << "line " << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2);
        EXPECT_EQ(fb.At(c.x1, c.y1), 6);
        EXPECT_EQ(fb.At(c.x2, c.y2), 6);
        EXPECT_EQ(CountNonZero(fb), std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1)) + 1)
            << "one pixel per step of the major axis";
        Framebuffer ref(40, 30);
        DrawReferenceLine(ref, FullScreen(ref, 6), c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(fb.pixels, ref.pixels);
    }
}

TEST(RasterLine, IsClippedAtEveryViewportEdge) {
    struct Case {
        const char* edge;
        int x1, y1, x2, y2;  // relative to the viewport (10, 8)-(29, 21)
    };
    const Case cases[] = {
        {"left", -15, 3, 10, 9},  {"right", 5, 2, 40, 12},        {"top", 4, -20, 12, 10},
        {"bottom", 3, 5, 15, 40}, {"all four", -30, -25, 50, 40}, {"corner to corner", -1, -1, 20, 14},
    };
    for (const Case& c : cases) {
        Framebuffer fb(40, 30);
        RasterState st = StateFor({10, 8, 29, 21, true}, 12);
        raster::Line(fb, st, c.x1, c.y1, c.x2, c.y2);
        Framebuffer ref(40, 30);
        DrawReferenceLine(ref, st, c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(fb.pixels, ref.pixels) << "crossing the " << c.edge << " edge";
        EXPECT_GT(CountNonZero(fb), 0) << c.edge;
        ExpectUnchangedOutside(fb, Framebuffer(40, 30), {10, 8, 29, 21});
    }
}

TEST(RasterLine, ClippedLinesMatchTheUnclippedBresenhamLine) {
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> coord(-70, 110), small(-5, 45), flip(0, 3);
    for (int n = 0; n < 3000; ++n) {
        Framebuffer fb(40, 30);
        Viewport vp{small(rng), small(rng), small(rng), small(rng), flip(rng) != 0};
        RasterState st = StateFor(vp, 1 + n % 15);
        st.lineStyle = flip(rng) == 0 ? LineStyle::Centre : LineStyle::Solid;
        st.writeMode = flip(rng) == 0 ? WriteMode::Xor : WriteMode::Copy;
        const int x1 = coord(rng), y1 = coord(rng), x2 = coord(rng), y2 = coord(rng);
        for (size_t i = 0; i < fb.pixels.size(); ++i) fb.pixels[i] = static_cast<uint8_t>(i % 7);
        Framebuffer ref = fb;
        raster::Line(fb, st, x1, y1, x2, y2);
        DrawReferenceLine(ref, st, x1, y1, x2, y2);
        ASSERT_EQ(fb.pixels, ref.pixels) << "line " << x1 << "," << y1 << " to " << x2 << "," << y2 << " in viewport "
                                         << vp.x1 << "," << vp.y1 << "-" << vp.x2 << "," << vp.y2
                                         << (vp.clip ? " clipped" : " unclipped");
    }
}

// Lines with both end points inside the clip rectangle, which are drawn
// without clipping: slanted, and along an axis (a third of them) over many
// periods of the centre-line pattern, solid and centre, copied and XORed,
// on screens of random colours. Each pixel drawn is counted once.
TEST(RasterLine, LinesInsideTheClipRectangleMatchTheBresenhamLine) {
    std::mt19937 rng(31);
    std::uniform_int_distribution<int> flip(0, 2), colour(0, 15);
    for (int n = 0; n < 3000; ++n) {
        Framebuffer fb(80, 60);
        for (uint8_t& p : fb.pixels) p = static_cast<uint8_t>(colour(rng));
        std::uniform_int_distribution<int> vx(-3, 40), vy(-3, 30);
        const int left = vx(rng), top = vy(rng);
        const Viewport vp{left, top, left + 40, top + 30, flip(rng) != 0};
        RasterState st = StateFor(vp, colour(rng));
        st.lineStyle = flip(rng) == 0 ? LineStyle::Solid : LineStyle::Centre;
        st.writeMode = flip(rng) == 0 ? WriteMode::Xor : WriteMode::Copy;
        const Box b = ClipBox(fb, st);
        std::uniform_int_distribution<int64_t> x(b.x1, b.x2), y(b.y1, b.y2);
        int64_t x1 = x(rng), y1 = y(rng), x2 = x(rng), y2 = y(rng);
        if (n % 3 == 1) y2 = y1;
        if (n % 3 == 2) x2 = x1;
        const auto rx = [&](int64_t v) { return static_cast<int>(v - vp.x1); };
        const auto ry = [&](int64_t v) { return static_cast<int>(v - vp.y1); };
        Framebuffer ref = fb;
        const uint64_t before = raster::pixelWrites;
        raster::Line(fb, st, rx(x1), ry(y1), rx(x2), ry(y2));
        const uint64_t counted = raster::pixelWrites - before;
        DrawReferenceLine(ref, st, rx(x1), ry(y1), rx(x2), ry(y2));
        ASSERT_EQ(fb.pixels, ref.pixels) << "line " << x1 << "," << y1 << " to " << x2 << "," << y2
                                         << (st.lineStyle == LineStyle::Centre ? " centre" : " solid")
                                         << (st.writeMode == WriteMode::Xor ? " xor" : " copy");
        const auto steps = ReferenceLine(x1, y1, x2, y2);
        uint64_t drawn = 0;
        for (size_t i = 0; i < steps.size(); ++i)
            drawn += st.lineStyle == LineStyle::Solid || kCentrePeriod[i % 16] == '#';
        EXPECT_EQ(counted, drawn) << "line " << x1 << "," << y1 << " to " << x2 << "," << y2;
    }
}

TEST(RasterLine, HugeCoordinatesDrawOnlyWhatLiesInside) {
    Framebuffer fb(40, 30);
    RasterState st = FullScreen(fb, 3);

    raster::Line(fb, st, -2000000000, 5, 2000000000, 5);
    EXPECT_EQ(Row(fb, 5), std::string(40, '#'));
    EXPECT_EQ(CountNonZero(fb), 40);

    // Slope 1 / 4e9: the step to row 16 comes exactly half-way, at x = 1.
    fb = Framebuffer(40, 30);
    raster::Line(fb, st, -2000000000, 15, 2000000000, 16);
    EXPECT_EQ(fb.At(0, 15), 3);
    EXPECT_EQ(fb.At(0, 16), 0);
    EXPECT_EQ(fb.At(1, 16), 3);
    EXPECT_EQ(fb.At(39, 16), 3);
    EXPECT_EQ(CountNonZero(fb), 40);

    // The full int range with an offset viewport: the diagonal x = y.
    fb = Framebuffer(40, 30);
    st = StateFor({5, 5, 39, 29, true}, 3);
    raster::Line(fb, st, INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    for (int i = 5; i < 30; ++i) EXPECT_EQ(fb.At(i, i), 3) << i;
    EXPECT_EQ(CountNonZero(fb), 25);

    fb = Framebuffer(40, 30);
    raster::Line(fb, st, INT_MAX, INT_MIN, INT_MIN, INT_MAX);
    raster::Line(fb, st, INT_MAX, INT_MAX, INT_MAX, INT_MIN);
    EXPECT_EQ(CountNonZero(fb), 0) << "lines that pass outside the screen";
}

TEST(RasterLine, XorDrawnTwiceRestoresThePixels) {
    Framebuffer fb(40, 30);
    for (size_t i = 0; i < fb.pixels.size(); ++i) fb.pixels[i] = static_cast<uint8_t>((i * 7) % 16);
    const Framebuffer before = fb;
    RasterState st = FullScreen(fb, 10);
    st.writeMode = WriteMode::Xor;
    raster::Line(fb, st, 1, 1, 35, 20);
    raster::Rectangle(fb, st, 3, 4, 30, 25);
    EXPECT_NE(fb.pixels, before.pixels);
    EXPECT_EQ(fb.At(3, 4), before.At(3, 4) ^ 10) << "a rectangle's corner is drawn once, not cancelled";
    EXPECT_EQ(fb.At(30, 25), before.At(30, 25) ^ 10);
    raster::Rectangle(fb, st, 3, 4, 30, 25);
    raster::Line(fb, st, 1, 1, 35, 20);
    EXPECT_EQ(fb.pixels, before.pixels);
}

TEST(RasterLine, CentreLineRepeatsLongDashShortDashFromEachLineStart) {
    Framebuffer fb(40, 30);
    RasterState st = FullScreen(fb, 7);
    st.lineStyle = LineStyle::Centre;
    const std::string period = kCentrePeriod;
    const std::string fromStart = (period + period + period).substr(0, 40);

    raster::Line(fb, st, 0, 0, 39, 0);
    EXPECT_EQ(Row(fb, 0), fromStart);

    raster::Line(fb, st, 39, 2, 0, 2);  // drawn right to left: the pattern starts at x = 39
    EXPECT_EQ(Row(fb, 2), std::string(fromStart.rbegin(), fromStart.rend()));

    raster::Line(fb, st, 5, 4, 39, 4);  // restarts at its own first point
    EXPECT_EQ(Row(fb, 4), std::string(5, '.') + fromStart.substr(0, 35));

    raster::Line(fb, st, -3, 6, 39, 6);  // clipped: keeps the phase of the unclipped line
    EXPECT_EQ(Row(fb, 6), (period + period + period + period).substr(3, 40));

    raster::Line(fb, st, 10, 8, 10, 29);  // vertical lines count steps downwards
    std::string column;
    for (int y = 8; y < 30; ++y) column += fb.At(10, y) ? '#' : '.';
    EXPECT_EQ(column, (period + period).substr(0, 22));
}

// --- Circles ------------------------------------------------------------------

TEST(RasterCircle, IsSymmetricAndOfTheRightRadius) {
    for (int r = 0; r <= 14; ++r) {
        Framebuffer fb(40, 30);
        raster::Circle(fb, FullScreen(fb, 11), 19, 15, r);
        SCOPED_TRACE(::testing::Message() << "radius " << r);
        EXPECT_EQ(fb.At(19 + r, 15), 11);
        EXPECT_EQ(fb.At(19 - r, 15), 11);
        EXPECT_EQ(fb.At(19, 15 + r), 11);
        EXPECT_EQ(fb.At(19, 15 - r), 11);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                const int dx = x - 19, dy = y - 15;
                const bool set = fb.At(x, y) != 0;
                // Mirrored in both axes and the diagonal.
                if (std::abs(dx) <= 14 && std::abs(dy) <= 14) {
                    ASSERT_EQ(set, fb.At(19 - dx, 15 + dy) != 0) << x << "," << y;
                    ASSERT_EQ(set, fb.At(19 + dx, 15 - dy) != 0) << x << "," << y;
                    if (19 + dy >= 0 && 19 + dy < 40 && 15 + dx >= 0 && 15 + dx < 30) {
                        ASSERT_EQ(set, fb.At(19 + dy, 15 + dx) != 0) << x << "," << y;
                    }
                }
                if (set) {
                    const double dist = std::sqrt(double(dx * dx + dy * dy));
                    ASSERT_LT(std::abs(dist - r), 0.75) << "pixel " << x << "," << y << " at distance " << dist;
                }
            }
        Framebuffer ref(40, 30);
        DrawReferenceCircle(ref, FullScreen(ref, 11), 19, 15, r);
        EXPECT_EQ(fb.pixels, ref.pixels);
    }
    Framebuffer fb(40, 30);
    raster::Circle(fb, FullScreen(fb), 19, 15, 0);
    EXPECT_EQ(CountNonZero(fb), 1) << "radius 0 is the centre pixel";
    raster::Circle(fb, FullScreen(fb), 19, 15, -1);
    raster::Circle(fb, FullScreen(fb), 19, 15, INT_MIN);
    EXPECT_EQ(CountNonZero(fb), 1) << "negative radii draw nothing";
}

TEST(RasterCircle, ClippedCirclesMatchTheFullMidpointLoop) {
    std::mt19937 rng(77);
    std::uniform_int_distribution<int> centre(-60, 100), radius(0, 90), small(-5, 45), flip(0, 3);
    for (int n = 0; n < 1500; ++n) {
        Framebuffer fb(40, 30);
        RasterState st = StateFor({small(rng), small(rng), small(rng), small(rng), flip(rng) != 0}, 1 + n % 15);
        st.writeMode = flip(rng) == 0 ? WriteMode::Xor : WriteMode::Copy;  // circles always copy
        const int cx = centre(rng), cy = centre(rng), r = radius(rng);
        Framebuffer ref(40, 30);
        raster::Circle(fb, st, cx, cy, r);
        DrawReferenceCircle(ref, st, cx, cy, r);
        ASSERT_EQ(fb.pixels, ref.pixels) << "circle at " << cx << "," << cy << " radius " << r;
    }
}

TEST(RasterCircle, HugeRadiusDrawsOnlyTheVisibleArc) {
    Framebuffer fb(40, 30);
    RasterState st = FullScreen(fb, 13);
    // The bottom of a circle of radius 1e9 is flat to within a pixel over 40 columns.
    raster::Circle(fb, st, 20, 1000000015, 1000000000);
    EXPECT_EQ(Row(fb, 15), std::string(40, '#'));
    EXPECT_EQ(CountNonZero(fb), 40);

    fb = Framebuffer(40, 30);
    raster::Circle(fb, st, 20, 15, 1000000000);                   // the screen lies inside it
    raster::Circle(fb, st, 2000000000, -2000000000, 1000000000);  // far away
    raster::Circle(fb, st, INT_MAX, INT_MAX, INT_MAX);
    raster::Circle(fb, st, INT_MIN, INT_MIN, INT_MAX);
    EXPECT_EQ(CountNonZero(fb), 0);

    // The side of a huge circle: its left edge on column 4.
    raster::Circle(fb, st, 1000000004, 15, 1000000000);
    for (int y = 0; y < 30; ++y) EXPECT_EQ(fb.At(4, y), 13) << y;
    EXPECT_EQ(CountNonZero(fb), 30);
}

// --- Rings --------------------------------------------------------------------

// The plain ring: Circle for every radius from max(0, inner) to outer.
void DrawCircleLoop(Framebuffer& fb, const RasterState& st, int cx, int cy, int64_t inner, int64_t outer) {
    for (int64_t r = std::max<int64_t>(inner, 0); r <= outer; ++r) raster::Circle(fb, st, cx, cy, static_cast<int>(r));
}

// A framebuffer of random colours, so that a pixel written where the loop
// leaves it alone (or the reverse) shows whatever colour the ring has.
Framebuffer RandomScreen(int w, int h, std::mt19937& rng) {
    Framebuffer fb(w, h);
    std::uniform_int_distribution<int> colour(0, 15);
    for (uint8_t& p : fb.pixels) p = static_cast<uint8_t>(colour(rng));
    return fb;
}

// Checks the ring against the loop of circles on a copy of fb: the same
// pixels, the changed rectangle holding every pixel written, and (drawn row
// by row, as every ring but the huge ones is) each pixel counted once in
// pixelWrites.
void ExpectRingIsCircleLoop(const Framebuffer& start, const RasterState& st, int cx, int cy, int inner, int outer,
                            bool countedOnce = true) {
    Framebuffer ring = start, loop = start;
    ring.dirty = {};
    const uint64_t before = raster::pixelWrites;
    raster::Ring(ring, st, cx, cy, inner, outer);
    const uint64_t counted = raster::pixelWrites - before;
    DrawCircleLoop(loop, st, cx, cy, inner, outer);
    std::string first;  // the first pixel that differs
    for (size_t i = 0; i < ring.pixels.size() && first.empty(); ++i)
        if (ring.pixels[i] != loop.pixels[i])
            first = ", first at " + std::to_string(i % size_t(start.width)) + "," +
                    std::to_string(i / size_t(start.width)) + ": " + std::to_string(ring.pixels[i]) + " for " +
                    std::to_string(loop.pixels[i]);
    ASSERT_TRUE(first.empty()) << "ring at " << cx << "," << cy << " radii " << inner << ".." << outer << " on "
                               << start.width << " x " << start.height << ", viewport " << st.viewport.x1 << ","
                               << st.viewport.y1 << "-" << st.viewport.x2 << "," << st.viewport.y2
                               << (st.viewport.clip ? "" : " unclipped") << first;
    // Every pixel of the ring drawn on a blank screen, in a colour not 0.
    Framebuffer blank(start.width, start.height);
    RasterState colourful = st;
    colourful.colour = 9;
    DrawCircleLoop(blank, colourful, cx, cy, inner, outer);
    uint64_t pixels = 0;
    for (int y = 0; y < blank.height; ++y)
        for (int x = 0; x < blank.width; ++x) {
            if (blank.At(x, y) == 0) continue;
            ++pixels;
            ASSERT_TRUE(!ring.dirty.Empty() && x >= ring.dirty.x1 && x <= ring.dirty.x2 && y >= ring.dirty.y1 &&
                        y <= ring.dirty.y2)
                << "pixel " << x << "," << y << " written outside the changed rectangle";
        }
    if (countedOnce) {
        EXPECT_EQ(counted, pixels) << "each pixel of the ring counted once";
    }
}

TEST(RasterRing, MatchesTheLoopOfCirclesOnRandomRings) {
    std::mt19937 rng(23);
    std::uniform_int_distribution<int> size(1, 90), flip(0, 5), colour(0, 15);
    for (int n = 0; n < 3000; ++n) {
        const int w = size(rng), h = size(rng);
        const Framebuffer fb = RandomScreen(w, h, rng);
        std::uniform_int_distribution<int> x(-10, w + 10), y(-10, h + 10);
        // Inner radius 0 or below in a fifth of the rings, inner above outer
        // in a tenth; rings from a pixel to several times the screen.
        std::uniform_int_distribution<int> outer(-2, n % 3 == 0 ? 300 : 60);
        const int ro = outer(rng);
        std::uniform_int_distribution<int> inner(-3, ro + 2);
        const int ri = flip(rng) == 0 ? -flip(rng) : inner(rng);
        RasterState st = StateFor({x(rng), y(rng), x(rng), y(rng), flip(rng) != 0}, colour(rng));
        st.writeMode = flip(rng) == 0 ? WriteMode::Xor : WriteMode::Copy;  // rings always copy
        // Centres inside and outside the viewport and the screen.
        std::uniform_int_distribution<int> centre(-ro - 20, std::max(w, h) + ro + 20);
        const int cx = centre(rng) - st.viewport.x1, cy = centre(rng) - st.viewport.y1;
        ExpectRingIsCircleLoop(fb, st, cx, cy, ri, ro);
        if (testing::Test::HasFatalFailure()) return;
    }
}

// Thick rings as the sketch draws a pipe, on a screen of the sketch's size,
// the panel as the viewport: whole, cut by each edge, and larger than it.
TEST(RasterRing, MatchesTheLoopOfCirclesOnThickRingsOfASketch) {
    std::mt19937 rng(4);
    const Framebuffer fb = RandomScreen(640, 480, rng);
    const RasterState st = StateFor({0, 210, 539, 479, true}, 14);
    struct Case {
        int cx, cy, inner, outer;
    };
    const Case cases[] = {
        {270, 135, 10, 120},       // inside the panel
        {270, 135, 0, 135},        // a disc touching the panel's top and bottom
        {-30, 135, 40, 200},       // centre left of the panel
        {270, -60, 100, 180},      // centre above it
        {560, 300, 5, 400},        // centre right of it and below
        {270, 135, 200, 700},      // the panel inside the hole and the wall
        {270, 135, 320, 700},      // the panel inside the hole
        {270, 135, 133, 136},      // a thin wall
        {270, 135, 50, 50},        // one circle
        {-5000, 135, 4900, 5100},  // a huge pipe's wall across the panel
    };
    for (const Case& c : cases) ExpectRingIsCircleLoop(fb, st, c.cx, c.cy, c.inner, c.outer);
}

TEST(RasterRing, HugeRadiiDrawWhatTheCirclesDraw) {
    std::mt19937 rng(8);
    const Framebuffer fb = RandomScreen(60, 40, rng);
    const RasterState st = StateFor({5, 5, 50, 30, true}, 12);
    const int big = 1 << 29;
    // The arcs of a few huge circles across the viewport.
    ExpectRingIsCircleLoop(fb, st, 20, big + 15, big - 4, big + 3, false);
    ExpectRingIsCircleLoop(fb, st, big + 10, 12, big - 2, big, false);
    // A solid ring whose wall holds the whole screen: the circles of the
    // radii that reach it, the distances from the centre to the screen's
    // corners (within 0.1 pixel) widened by two.
    const int64_t ox = -1000000000, oy = -1000000000;
    const auto distance = [&](int64_t x, int64_t y) { return std::hypot(double(x - ox), double(y - oy)); };
    const int64_t nearest = static_cast<int64_t>(distance(5, 5)) - 2;
    const int64_t farthest = static_cast<int64_t>(distance(50, 30)) + 2;
    Framebuffer ring = fb, loop = fb;
    raster::Ring(ring, st, int(ox - 5), int(oy - 5), 0, INT_MAX);
    DrawCircleLoop(loop, st, int(ox - 5), int(oy - 5), nearest, farthest);
    EXPECT_EQ(ring.pixels, loop.pixels);
    EXPECT_NE(ring.pixels, fb.pixels);

    // Rings that cannot reach the screen draw nothing.
    Framebuffer none = fb;
    raster::Ring(none, st, INT_MAX, INT_MAX, 0, INT_MAX);
    raster::Ring(none, st, INT_MIN, 0, 10, 1000);
    raster::Ring(none, st, 20, 15, 10, 9);
    raster::Ring(none, st, 20, 15, INT_MIN, -1);
    raster::Ring(none, st, 20, 15, 1000000, INT_MAX);  // the screen lies in its hole
    EXPECT_EQ(none.pixels, fb.pixels);
}

// --- Flood fill ---------------------------------------------------------------

TEST(RasterFloodFill, StaysInsideAClosedOutlineAndPaintsOverOtherColours) {
    Framebuffer fb(40, 30);
    RasterState st = FullScreen(fb, 4);
    st.fillColour = 6;
    // A slanted quadrilateral of four lines, as the sketch draws its pieces.
    raster::Line(fb, st, 5, 3, 30, 6);
    raster::Line(fb, st, 30, 6, 34, 24);
    raster::Line(fb, st, 34, 24, 8, 20);
    raster::Line(fb, st, 8, 20, 5, 3);
    raster::PutPixel(fb, st, 18, 13, 2);  // another colour inside
    raster::PutPixel(fb, st, 20, 13, 6);  // the fill colour inside already
    raster::PutPixel(fb, st, 1, 1, 2);    // another colour outside
    const Framebuffer outline = fb;
    raster::FloodFill(fb, st, 19, 13, 4);

    EXPECT_EQ(fb.At(18, 13), 6);
    EXPECT_EQ(fb.At(1, 1), 2);
    int inside = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            if (outline.At(x, y) == 4) {
                ASSERT_EQ(fb.At(x, y), 4) << "the outline is kept at " << x << "," << y;
            } else if (fb.At(x, y) == 6) {
                ++inside;
            }
        }
    EXPECT_EQ(fb.At(0, 0), 0);
    EXPECT_EQ(fb.At(39, 29), 0);
    EXPECT_EQ(fb.At(6, 20), 0) << "just outside the lower-left edge";
    EXPECT_GT(inside, 300);  // the quadrilateral's inside, roughly 25 x 17
    EXPECT_LT(inside, 550);
}

// The fill as a breadth-first visit of the 4-connected pixels that are not
// border pixels, from the seed, inside the clip rectangle.
Framebuffer ReferenceFill(const Framebuffer& fb, const RasterState& st, int sx, int sy, int border) {
    Framebuffer ref = fb;
    const Box b = ClipBox(fb, st);
    const int64_t seedX = st.viewport.x1 + sx, seedY = st.viewport.y1 + sy;
    if (!b.Has(seedX, seedY) || fb.At(int(seedX), int(seedY)) == border) return ref;
    const auto at = [&](int x, int y) { return size_t(y) * size_t(fb.width) + size_t(x); };
    std::vector<char> seen(fb.pixels.size(), 0);
    std::queue<std::pair<int, int>> q;
    q.emplace(int(seedX), int(seedY));
    seen[at(int(seedX), int(seedY))] = 1;
    while (!q.empty()) {
        auto [x, y] = q.front();
        q.pop();
        ref.pixels[at(x, y)] = static_cast<uint8_t>(st.fillColour);
        const int nx[] = {x - 1, x + 1, x, x}, ny[] = {y, y, y - 1, y + 1};
        for (int k = 0; k < 4; ++k) {
            if (!b.Has(nx[k], ny[k]) || seen[at(nx[k], ny[k])] || fb.At(nx[k], ny[k]) == border) continue;
            seen[at(nx[k], ny[k])] = 1;
            q.emplace(nx[k], ny[k]);
        }
    }
    return ref;
}

TEST(RasterFloodFill, MatchesABreadthFirstVisitOnRandomMaps) {
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> colour(0, 15), percent(0, 99), small(-5, 45);
    for (int n = 0; n < 300; ++n) {
        Framebuffer fb(40, 30);
        const int border = colour(rng), density = 20 + n % 45;
        for (uint8_t& p : fb.pixels) {
            int c = colour(rng);
            if (c == border) c = (border + 1) % 16;
            p = static_cast<uint8_t>(percent(rng) < density ? border : c);
        }
        RasterState st = StateFor({small(rng), small(rng), small(rng), small(rng), true}, 15);
        st.fillColour = colour(rng);
        const int sx = small(rng), sy = small(rng);

        const Framebuffer ref = ReferenceFill(fb, st, sx, sy, border);
        raster::FloodFill(fb, st, sx, sy, border);
        ASSERT_EQ(fb.pixels, ref.pixels) << "map " << n;
    }
}

std::string RowSearchName(raster::RowSearch version) {
    switch (version) {
        case raster::RowSearch::Best: return "Best";
        case raster::RowSearch::Avx2: return "Avx2";
        case raster::RowSearch::Sse2: return "Sse2";
        case raster::RowSearch::Plain: return "Plain";
    }
    return "?";
}

namespace platform::raster {
// The version's name in failure messages instead of its bytes.
void PrintTo(RowSearch version, std::ostream* os) { *os << RowSearchName(version); }
}  // namespace platform::raster

// Selects a row search for one test and gives back the default after it.
class RowSearchVersion : public testing::TestWithParam<raster::RowSearch> {
protected:
    void SetUp() override {
        if (!raster::RowSearchAvailable(GetParam())) GTEST_SKIP() << "this processor lacks the version";
        ASSERT_TRUE(raster::SelectRowSearch(GetParam()));
    }
    void TearDown() override { raster::SelectRowSearch(raster::RowSearch::Best); }
};

// Wide rows with few border pixels give long runs, so every search reaches
// its wide steps and its tail at every length and offset; the fill colour is
// the border colour in a third of the maps (the search for one colour) and
// another colour in the rest (the search for two).
TEST_P(RowSearchVersion, FillMatchesABreadthFirstVisitOnWideSparseMaps) {
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> colour(0, 15), percent(0, 999), width(1, 200), height(1, 6);
    for (int n = 0; n < 400; ++n) {
        Framebuffer fb(width(rng), height(rng));
        const int border = colour(rng), density = 2 + n % 40;  // per thousand
        for (uint8_t& p : fb.pixels) {
            int c = n % 2 ? colour(rng) : 0;
            if (c == border) c = (border + 1) % 16;
            p = static_cast<uint8_t>(percent(rng) < density ? border : c);
        }
        std::uniform_int_distribution<int> x(-3, fb.width + 2), y(-1, fb.height);
        RasterState st = StateFor({x(rng), y(rng), x(rng), y(rng), n % 5 != 0}, 15);
        st.fillColour = n % 3 == 0 ? border : colour(rng);
        const int sx = x(rng) - st.viewport.x1, sy = y(rng) - st.viewport.y1;

        const Framebuffer ref = ReferenceFill(fb, st, sx, sy, border);
        raster::FloodFill(fb, st, sx, sy, border);
        ASSERT_EQ(fb.pixels, ref.pixels) << "map " << n << ", " << fb.width << " x " << fb.height;
    }
}

// Pieces as the sketch fills them: convex quadrilaterals outlined with four
// lines in a colour and filled from their middle with that colour as the
// border, over the outlines and fills of earlier pieces in other colours and
// in the same one, on screens of many sizes and in random clip rectangles;
// in a quarter of them the fill colour differs from the border's.
TEST_P(RowSearchVersion, FillMatchesABreadthFirstVisitInsideQuadrilaterals) {
    std::mt19937 rng(17);
    std::uniform_int_distribution<int> size(1, 150), colour(0, 15), count(1, 6), turn(0, 3);
    for (int n = 0; n < 600; ++n) {
        Framebuffer fb(size(rng), size(rng));
        for (uint8_t& p : fb.pixels) p = static_cast<uint8_t>(n % 2 ? colour(rng) : 0);
        std::uniform_int_distribution<int> x(-20, fb.width + 20), y(-20, fb.height + 20);
        RasterState st = StateFor({x(rng), y(rng), x(rng), y(rng), turn(rng) != 0}, 15);
        const int pieces = count(rng);
        for (int k = 0; k < pieces; ++k) {
            // A quadrilateral about a centre, its corners at random distances
            // in the four quarter turns, so that it is convex.
            const int cx = x(rng) - st.viewport.x1, cy = y(rng) - st.viewport.y1;
            std::uniform_int_distribution<int> reach(0, 60);
            const int px[4] = {cx + reach(rng), cx - reach(rng) / 3, cx - reach(rng), cx + reach(rng) / 3};
            const int py[4] = {cy + reach(rng) / 3, cy + reach(rng), cy - reach(rng) / 3, cy - reach(rng)};
            st.colour = colour(rng);
            for (int e = 0; e < 4; ++e) raster::Line(fb, st, px[e], py[e], px[(e + 1) % 4], py[(e + 1) % 4]);
            st.fillColour = turn(rng) == 0 ? colour(rng) : st.colour;
            const Framebuffer ref = ReferenceFill(fb, st, cx, cy, st.colour);
            raster::FloodFill(fb, st, cx, cy, st.colour);
            ASSERT_EQ(fb.pixels, ref.pixels)
                << "screen " << n << " (" << fb.width << " x " << fb.height << "), piece " << k;
        }
    }
}

// Rows of every width up to 140 with the first pixel that stops a search, or
// the first that does not, at every position: each wide step, each tail and
// each end of a search meets it. One row: a border pixel at p, seeded at 0
// and at the row's end.
// Two rows: a free row above a row whose first p pixels are border.
TEST_P(RowSearchVersion, FillStopsAtEveryPositionOfEveryWidth) {
    constexpr int kBorder = 4;
    for (const int fill : {kBorder, 9}) {
        for (int w = 1; w <= 140; ++w) {
            for (int p = 0; p < w; ++p) {
                Framebuffer one(w, 1);
                one.pixels[size_t(p)] = kBorder;
                Framebuffer two(w, 2);
                std::fill(two.pixels.begin() + w, two.pixels.begin() + w + p, uint8_t{kBorder});
                // The one row is seeded at each end, so that the search
                // runs rightwards and leftwards to the stop.
                Framebuffer mirrored = one;
                for (Framebuffer* fb : {&one, &mirrored, &two}) {
                    RasterState st = FullScreen(*fb, 15);
                    st.fillColour = fill;
                    const int seedX = fb == &mirrored || (fb == &one && p == 0) ? w - 1 : 0;
                    const Framebuffer ref = ReferenceFill(*fb, st, seedX, 0, kBorder);
                    raster::FloodFill(*fb, st, seedX, 0, kBorder);
                    ASSERT_EQ(fb->pixels, ref.pixels) << "width " << w << ", stop at " << p << ", rows " << fb->height
                                                      << ", fill " << fill << ", seed " << seedX;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EachVersion, RowSearchVersion,
                         testing::Values(raster::RowSearch::Avx2, raster::RowSearch::Sse2, raster::RowSearch::Plain,
                                         raster::RowSearch::Best),
                         [](const testing::TestParamInfo<raster::RowSearch>& info) {
                             return RowSearchName(info.param);
                         });

TEST(RasterFloodFill, SeedOnTheBorderOrOutsideTheViewportFillsNothing) {
    Framebuffer fb(40, 30);
    RasterState st = StateFor({10, 10, 29, 19, true}, 4);
    st.fillColour = 6;
    raster::Rectangle(fb, st, 2, 2, 12, 7);
    const Framebuffer before = fb;
    raster::FloodFill(fb, st, 2, 5, 4);   // on the outline
    raster::FloodFill(fb, st, -3, 5, 4);  // left of the viewport
    raster::FloodFill(fb, st, 5, 10, 4);  // below it
    raster::FloodFill(fb, st, 20, 0, 4);  // right of it
    raster::FloodFill(fb, st, INT_MIN, INT_MAX, 4);
    EXPECT_EQ(fb.pixels, before.pixels);

    raster::FloodFill(fb, st, 0, 0, 4);  // outside the rectangle: bounded by the viewport
    EXPECT_EQ(fb.At(10, 10), 6);
    EXPECT_EQ(fb.At(29, 19), 6);
    EXPECT_EQ(fb.At(15, 15), 0) << "the rectangle's inside is not reached";
    EXPECT_EQ(fb.At(9, 10), 0);
    EXPECT_EQ(fb.At(30, 19), 0);
    ExpectUnchangedOutside(fb, before, {10, 10, 29, 19});
}

TEST(RasterFloodFill, FillsAWholeScreenWithoutRecursion) {
    Framebuffer fb(640, 480);
    RasterState st = FullScreen(fb, 4);
    st.fillColour = 9;
    // A comb of vertical teeth: a long, winding region.
    for (int x = 2; x < 638; x += 4) raster::Line(fb, st, x, (x / 4) % 2 ? 0 : 2, x, (x / 4) % 2 ? 477 : 479);
    raster::FloodFill(fb, st, 0, 0, 4);
    int filled = 0;
    for (uint8_t p : fb.pixels) filled += p == 9;
    int border = 0;
    for (uint8_t p : fb.pixels) border += p == 4;
    EXPECT_EQ(filled + border, 640 * 480);
}

// --- Text ---------------------------------------------------------------------

TEST(RasterText, GlyphBottomRowOnYAndLeftColumnOnX) {
    Framebuffer fb(40, 30);
    std::fill(fb.pixels.begin(), fb.pixels.end(), uint8_t{3});
    RasterState st = StateFor({2, 1, 39, 29, true}, 14);
    raster::OutTextXY(fb, st, 5, 12, "A\xE0");  // screen: left x 7, bottom row 13
    for (int ch = 0; ch < 2; ++ch) {
        const uint8_t* glyph = platform::kFont8x8[ch == 0 ? 'A' : 0xE0];
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c) {
                const bool on = glyph[r] & (0x80 >> c);
                EXPECT_EQ(fb.At(7 + 8 * ch + c, 6 + r), on ? 14 : 3) << "char " << ch << " row " << r << " col " << c;
            }
    }
    // Nothing above the cell's top row, below y, left of x or past 16 pixels.
    for (int x = 0; x < 40; ++x) {
        EXPECT_EQ(fb.At(x, 5), 3);
        EXPECT_EQ(fb.At(x, 14), 3);
    }
    for (int y = 0; y < 30; ++y) {
        EXPECT_EQ(fb.At(6, y), 3);
        EXPECT_EQ(fb.At(23, y), 3);
    }
}

// Random texts of every character on screens of random colours, at random
// places in random viewports (cut by the screen's edges too), against the
// glyphs' bits set pixel by pixel: bit 7 - j of glyph row k is the pixel
// (x + 8i + j, y - 7 + k) of character i. Each pixel set counts once.
TEST(RasterText, MatchesTheGlyphBitsPixelByPixel) {
    std::mt19937 rng(12);
    std::uniform_int_distribution<int> colour(0, 15), character(0, 255), length(0, 12), flip(0, 3);
    for (int n = 0; n < 2000; ++n) {
        Framebuffer fb(1 + n % 70, 1 + n % 23);
        for (uint8_t& p : fb.pixels) p = static_cast<uint8_t>(colour(rng));
        std::uniform_int_distribution<int> x(-20, fb.width + 10), y(-10, fb.height + 10);
        const RasterState st = StateFor({x(rng), y(rng), x(rng), y(rng), flip(rng) != 0}, colour(rng));
        std::string text(static_cast<size_t>(length(rng)), ' ');
        for (char& ch : text) ch = static_cast<char>(flip(rng) == 0 ? ' ' : character(rng));
        const int tx = x(rng) - st.viewport.x1, ty = y(rng) - st.viewport.y1;

        Framebuffer ref = fb;
        const Box b = ClipBox(fb, st);
        uint64_t set = 0;
        for (size_t i = 0; i < text.size(); ++i)
            for (int k = 0; k < 8; ++k)
                for (int j = 0; j < 8; ++j) {
                    if (((platform::kFont8x8[static_cast<uint8_t>(text[i])][k] >> (7 - j)) & 1) == 0) continue;
                    const int64_t px = int64_t{st.viewport.x1} + tx + 8 * int64_t(i) + j;
                    const int64_t py = int64_t{st.viewport.y1} + ty - 7 + k;
                    if (!b.Has(px, py)) continue;
                    ref.pixels[size_t(py) * size_t(fb.width) + size_t(px)] = static_cast<uint8_t>(st.colour);
                    ++set;
                }
        const uint64_t before = raster::pixelWrites;
        raster::OutTextXY(fb, st, tx, ty, text);
        ASSERT_EQ(fb.pixels, ref.pixels) << "text " << n << " of " << text.size() << " characters at " << tx << ","
                                         << ty;
        EXPECT_EQ(raster::pixelWrites - before, set) << "text " << n;
    }
}

TEST(RasterText, EveryPixelIsClippedToTheViewport) {
    const Viewport vp{10, 8, 25, 20, true};
    struct Case {
        int x, y;
    };
    const Case cases[] = {{-4, 10}, {12, 10}, {3, 3}, {3, 15}, {-100, 10}, {INT_MIN, INT_MAX}, {INT_MAX, 5}};
    for (const Case& c : cases) {
        Framebuffer fb(40, 30);
        RasterState st = StateFor(vp, 15);
        raster::OutTextXY(fb, st, c.x, c.y, "\xDB\xDB\xDB");  // full blocks
        Framebuffer unclipped(40, 30);
        RasterState open = StateFor({vp.x1, vp.y1, 39, 29, false}, 15);
        raster::OutTextXY(unclipped, open, c.x, c.y, "\xDB\xDB\xDB");
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                const bool inside = x >= 10 && x <= 25 && y >= 8 && y <= 20;
                ASSERT_EQ(fb.At(x, y), inside ? unclipped.At(x, y) : 0)
                    << "text at " << c.x << "," << c.y << ": " << x << "," << y;
            }
    }
    // A long text from far left: only its visible characters are drawn.
    Framebuffer fb(40, 30);
    std::string text(100000, '\xDB');
    raster::OutTextXY(fb, StateFor(vp, 15), -8 * 99998 - 4, 12, text);
    EXPECT_EQ(fb.At(10, 20), 15);
    EXPECT_EQ(fb.At(21, 20), 15) << "the last character covers viewport x 4 to 11";
    EXPECT_EQ(fb.At(22, 20), 0);
}
