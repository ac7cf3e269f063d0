// The rasteriser. Every primitive first intersects its work with the clip
// rectangle (the viewport, or the whole framebuffer when clipping is off, and
// always the framebuffer), in 64-bit screen coordinates, so that coordinates
// anywhere in the int range neither overflow nor cost more than the
// viewport's size.
//
// Colour numbers are taken modulo 16 (the low four bits) wherever a pixel is
// written or compared, so every pixel of a framebuffer stays in 0..15.
//
// Centre-line pattern: a 16-pixel period counted along the line's major axis
// from its first end point, restarting at every line: 9 pixels drawn (the long
// dash), 2 left, 3 drawn (the short dash), 2 left. As a 16-bit mask, top bit
// first: 1111 1111 1001 1100 (0xFF9C).
#include "platform/raster.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "platform/font.h"

namespace platform::raster {

uint64_t pixelWrites = 0;

namespace {

__extension__ typedef __int128 Int128;

constexpr unsigned kCentrePattern = 0xFF9Cu;
constexpr int kPatternLength = 16;

bool PatternOn(LineStyle style, int64_t step) {
    if (style != LineStyle::Centre) return true;
    int bit = static_cast<int>(step % kPatternLength);
    return (kCentrePattern >> (kPatternLength - 1 - bit)) & 1u;
}

// A rectangle of screen pixels, corners inclusive; empty when x1 > x2 or y1 > y2.
struct ClipRect {
    int64_t x1, y1, x2, y2;
    bool Empty() const { return x1 > x2 || y1 > y2; }
    bool Contains(int64_t x, int64_t y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

bool Consistent(const Framebuffer& fb) {
    return fb.width > 0 && fb.height > 0 &&
           fb.pixels.size() >= static_cast<size_t>(fb.width) * static_cast<size_t>(fb.height);
}

// Where drawing may land: the viewport when clipping is on, intersected with
// the framebuffer.
ClipRect ClipOf(const Framebuffer& fb, const RasterState& st) {
    if (!Consistent(fb)) return {0, 0, -1, -1};
    ClipRect c{0, 0, fb.width - 1, fb.height - 1};
    if (st.viewport.clip) {
        c.x1 = std::max<int64_t>(c.x1, st.viewport.x1);
        c.y1 = std::max<int64_t>(c.y1, st.viewport.y1);
        c.x2 = std::min<int64_t>(c.x2, st.viewport.x2);
        c.y2 = std::min<int64_t>(c.y2, st.viewport.y2);
    }
    return c;
}

// The one pixel write. (x, y) are screen coordinates already inside the
// framebuffer. Each primitive counts its writes in a local `written` and adds
// them to pixelWrites once: a global counted per pixel would be reloaded after
// every pixel store.
inline void Write(Framebuffer& fb, int64_t x, int64_t y, int colour, WriteMode mode, uint64_t& written) {
    uint8_t& p = fb.pixels[static_cast<size_t>(y) * static_cast<size_t>(fb.width) + static_cast<size_t>(x)];
    uint8_t c = static_cast<uint8_t>(colour & 0x0F);
    ++written;
    if (mode == WriteMode::Xor) {
        p = static_cast<uint8_t>(p ^ c);
    } else {
        p = c;
    }
}

// Notes the rectangle (in 64-bit screen coordinates, corners inclusive) cut
// to the clip rectangle as changed. Each primitive notes a rectangle holding
// every pixel it may write, once, before writing them.
inline void NoteWritten(Framebuffer& fb, const ClipRect& c, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    x1 = std::max(x1, c.x1);
    y1 = std::max(y1, c.y1);
    x2 = std::min(x2, c.x2);
    y2 = std::min(y2, c.y2);
    if (x1 > x2 || y1 > y2) return;
    fb.dirty.Add(static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2), static_cast<int>(y2));
}

inline void PlotClipped(Framebuffer& fb, const ClipRect& c, int64_t x, int64_t y, int colour, WriteMode mode,
                        uint64_t& written) {
    if (c.Contains(x, y)) Write(fb, x, y, colour, mode, written);
}

Int128 FloorDiv(Int128 a, Int128 b) {  // b > 0
    Int128 q = a / b;
    if ((a % b != 0) && (a < 0)) --q;
    return q;
}

Int128 CeilDiv(Int128 a, Int128 b) {  // b > 0
    return -FloorDiv(-a, b);
}

// The range of k in [lo, hi] (inclusive) that keeps start + sign * k inside
// [c1, c2].
std::pair<int64_t, int64_t> StepRange(int64_t start, int sign, int64_t c1, int64_t c2) {
    if (sign > 0) return {c1 - start, c2 - start};
    return {start - c2, start - c1};
}

}  // namespace

void PutPixel(Framebuffer& fb, const RasterState& st, int x, int y, int colour) {
    ClipRect c = ClipOf(fb, st);
    uint64_t written = 0;
    const int64_t sx = int64_t{st.viewport.x1} + x, sy = int64_t{st.viewport.y1} + y;
    NoteWritten(fb, c, sx, sy, sx, sy);
    PlotClipped(fb, c, sx, sy, colour, st.writeMode, written);
    pixelWrites += written;
}

int GetPixel(const Framebuffer& fb, const RasterState& st, int x, int y) {
    if (!Consistent(fb)) return 0;
    int64_t sx = int64_t{st.viewport.x1} + x;
    int64_t sy = int64_t{st.viewport.y1} + y;
    if (sx < 0 || sy < 0 || sx >= fb.width || sy >= fb.height) return 0;
    return fb.At(static_cast<int>(sx), static_cast<int>(sy));
}

void ClearViewport(Framebuffer& fb, const RasterState& st) {
    // The viewport's own rectangle is cleared whether or not clipping is on.
    RasterState clipped = st;
    clipped.viewport.clip = true;
    ClipRect c = ClipOf(fb, clipped);
    if (c.Empty()) return;
    NoteWritten(fb, c, c.x1, c.y1, c.x2, c.y2);
    pixelWrites += static_cast<uint64_t>((c.x2 - c.x1 + 1) * (c.y2 - c.y1 + 1));
    for (int64_t y = c.y1; y <= c.y2; ++y) {
        auto row = fb.pixels.begin() + static_cast<long>(y * fb.width);
        std::fill(row + static_cast<long>(c.x1), row + static_cast<long>(c.x2 + 1), uint8_t{0});
    }
}

// Bresenham's line along the major axis m (the one with the larger extent dm;
// x when dx >= dy). The pixel at step i (0..dm) lies at m = m1 + sm * i and
// n = n1 + sn * k(i), where k(i) = ceil((2 dn i - dm) / (2 dm)): the classic
// integer loop (error 2dn - dm, step the minor axis while the error is
// positive). The closed form lets the loop start at the first step inside the
// clip rectangle and stop at the last, so only visible steps are walked, and
// the pixels are exactly those of the unclipped line.
void Line(Framebuffer& fb, const RasterState& st, int x1, int y1, int x2, int y2) {
    ClipRect c = ClipOf(fb, st);
    if (c.Empty()) return;
    const int64_t ax = int64_t{st.viewport.x1} + x1, ay = int64_t{st.viewport.y1} + y1;
    const int64_t bx = int64_t{st.viewport.x1} + x2, by = int64_t{st.viewport.y1} + y2;
    const int64_t dx = bx >= ax ? bx - ax : ax - bx;
    const int64_t dy = by >= ay ? by - ay : ay - by;
    const int sx = bx >= ax ? 1 : -1;
    const int sy = by >= ay ? 1 : -1;
    const bool xMajor = dx >= dy;

    const int64_t m1 = xMajor ? ax : ay, n1 = xMajor ? ay : ax;
    const int64_t dm = xMajor ? dx : dy, dn = xMajor ? dy : dx;
    const int sm = xMajor ? sx : sy, sn = xMajor ? sy : sx;
    const int64_t cm1 = xMajor ? c.x1 : c.y1, cm2 = xMajor ? c.x2 : c.y2;
    const int64_t cn1 = xMajor ? c.y1 : c.x1, cn2 = xMajor ? c.y2 : c.x2;

    // A line with both end points inside the clip rectangle lies wholly
    // inside it (the rectangle is convex and Bresenham's pixels stay between
    // the end points' rows and columns): every step is drawn, with no
    // clipping, by the same integer loop as below.
    if (c.Contains(ax, ay) && c.Contains(bx, by)) {
        NoteWritten(fb, c, std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by));
        const auto width = static_cast<std::ptrdiff_t>(fb.width);
        const std::ptrdiff_t stepX = sx, stepY = sy * width;
        const std::ptrdiff_t major = xMajor ? stepX : stepY, minor = xMajor ? stepY : stepX;
        uint8_t* const pixels = fb.pixels.data();
        std::ptrdiff_t at = static_cast<std::ptrdiff_t>(ay) * width + static_cast<std::ptrdiff_t>(ax);
        const auto colour = static_cast<uint8_t>(st.colour & 0x0F);
        const bool xorMode = st.writeMode == WriteMode::Xor;
        if (dy == 0 && st.lineStyle == LineStyle::Solid && !xorMode) {
            // A solid horizontal line is one run of its row.
            const std::ptrdiff_t left = at - (sx < 0 ? dx : 0);
            std::fill(pixels + left, pixels + left + dx + 1, colour);
            pixelWrites += static_cast<uint64_t>(dx + 1);
            return;
        }
        // The pattern as a mask of the 16 steps of a period, top bit first
        // (every step drawn for a solid line).
        const unsigned pattern = st.lineStyle == LineStyle::Centre ? kCentrePattern : 0xFFFFu;
        uint64_t written = 0;
        const auto plot = [&](int64_t i) {
            if (((pattern << (static_cast<unsigned>(i) & 15u)) & 0x8000u) == 0) return;
            pixels[at] = xorMode ? static_cast<uint8_t>(pixels[at] ^ colour) : colour;
            ++written;
        };
        if (dn == 0 && pattern == 0xFFFFu && !xorMode) {
            // A solid vertical line (a horizontal one is filled above).
            for (int64_t i = 0; i <= dm; ++i, at += major) pixels[at] = colour;
            written = static_cast<uint64_t>(dm + 1);
        } else if (dn == 0) {
            // A horizontal or vertical line never steps its minor axis. A
            // centre line's whole periods are written from the list of the
            // steps the pattern draws, the rest step by step.
            int64_t i = 0;
            if (pattern == kCentrePattern) {
                constexpr int kDrawn[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13};
                for (; i + kPatternLength <= dm + 1; i += kPatternLength, at += kPatternLength * major) {
                    for (const int k : kDrawn) {
                        uint8_t& p = pixels[at + k * major];
                        p = xorMode ? static_cast<uint8_t>(p ^ colour) : colour;
                    }
                    written += std::size(kDrawn);
                }
            }
            for (; i <= dm; ++i, at += major) plot(i);
        } else {
            int64_t err = 2 * dn - dm;
            for (int64_t i = 0; i <= dm; ++i) {
                plot(i);
                at += major;
                if (err > 0) {
                    at += minor;
                    err -= 2 * dm;
                }
                err += 2 * dn;
            }
        }
        pixelWrites += written;
        return;
    }

    // Steps whose major coordinate is visible.
    auto [iLo, iHi] = StepRange(m1, sm, cm1, cm2);
    iLo = std::max<int64_t>(iLo, 0);
    iHi = std::min<int64_t>(iHi, dm);
    if (iLo > iHi) return;

    // Minor offsets k that are visible, and the steps that have them.
    auto [kLo, kHi] = StepRange(n1, sn, cn1, cn2);
    kLo = std::max<int64_t>(kLo, 0);
    kHi = std::min<int64_t>(kHi, dn);
    if (kLo > kHi) return;
    if (dn > 0) {
        const Int128 twoDm = Int128{2} * dm, twoDn = Int128{2} * dn;
        if (kLo > 0) {
            Int128 first = FloorDiv(twoDm * (kLo - 1) + dm, twoDn) + 1;
            iLo = std::max<int64_t>(iLo, static_cast<int64_t>(std::min<Int128>(first, dm + 1)));
        }
        if (kHi < dn) {
            Int128 last = FloorDiv(twoDm * kHi + dm, twoDn);
            iHi = std::min<int64_t>(iHi, static_cast<int64_t>(std::max<Int128>(last, -1)));
        }
        if (iLo > iHi) return;
    }
    // Every pixel drawn lies between the steps iLo and iHi, both included,
    // whose minor offsets k(iLo) <= k(iHi) bound those between.
    {
        const auto kAt = [&](int64_t i) {
            return dm > 0 ? static_cast<int64_t>(CeilDiv(Int128{2} * dn * i - dm, Int128{2} * dm)) : int64_t{0};
        };
        const int64_t kFirst = kAt(iLo), kLast = kAt(iHi);
        const int64_t mFrom = m1 + sm * iLo, mTo = m1 + sm * iHi;
        const int64_t mLo = std::min(mFrom, mTo), mHi = std::max(mFrom, mTo);
        const int64_t nLo = sn > 0 ? n1 + kFirst : n1 - kLast, nHi = sn > 0 ? n1 + kLast : n1 - kFirst;
        if (xMajor) {
            NoteWritten(fb, c, mLo, nLo, mHi, nHi);
        } else {
            NoteWritten(fb, c, nLo, mLo, nHi, mHi);
        }
    }

    // A horizontal or vertical solid line is one run of visible pixels (its
    // row or column is visible, as kLo <= 0 <= kHi): written without stepping.
    if (dn == 0 && st.lineStyle == LineStyle::Solid) {
        const int64_t from = m1 + sm * iLo, to = m1 + sm * iHi;
        const int64_t lo = std::min(from, to), hi = std::max(from, to);
        const uint8_t colour = static_cast<uint8_t>(st.colour & 0x0F);
        const size_t width = static_cast<size_t>(fb.width);
        uint8_t* first = xMajor ? &fb.pixels[static_cast<size_t>(n1) * width + static_cast<size_t>(lo)]
                                : &fb.pixels[static_cast<size_t>(lo) * width + static_cast<size_t>(n1)];
        const size_t step = xMajor ? 1 : width;
        const size_t count = static_cast<size_t>(hi - lo + 1);
        if (st.writeMode == WriteMode::Xor) {
            for (size_t j = 0; j < count; ++j) first[j * step] = static_cast<uint8_t>(first[j * step] ^ colour);
        } else if (xMajor) {
            std::fill(first, first + count, colour);
        } else {
            for (size_t j = 0; j < count; ++j) first[j * step] = colour;
        }
        pixelWrites += count;
        return;
    }

    // Start the incremental loop at step iLo.
    int64_t k = 0;
    int64_t err = 2 * dn - dm;
    if (dm > 0) {
        Int128 kStart = CeilDiv(Int128{2} * dn * iLo - dm, Int128{2} * dm);
        k = static_cast<int64_t>(kStart);
        err = static_cast<int64_t>(Int128{2} * dn * (iLo + 1) - dm - Int128{2} * dm * kStart);
    }
    const int colour = st.colour;
    const WriteMode mode = st.writeMode;
    uint64_t written = 0;
    for (int64_t i = iLo; i <= iHi; ++i) {
        if (PatternOn(st.lineStyle, i)) {
            int64_t m = m1 + sm * i, n = n1 + sn * k;
            if (xMajor) {
                PlotClipped(fb, c, m, n, colour, mode, written);
            } else {
                PlotClipped(fb, c, n, m, colour, mode, written);
            }
        }
        if (err > 0) {
            ++k;
            err -= 2 * dm;
        }
        err += 2 * dn;
    }
    pixelWrites += written;
}

// Drawn as four lines that share no pixel, so that in XOR mode the corners
// are not cancelled: the top and bottom edges over the full width, the left
// and right edges between them. An inverted rectangle is the same rectangle.
void Rectangle(Framebuffer& fb, const RasterState& st, int x1, int y1, int x2, int y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    Line(fb, st, x1, y1, x2, y1);
    if (y2 != y1) Line(fb, st, x1, y2, x2, y2);
    if (y2 - int64_t{y1} >= 2) {
        Line(fb, st, x1, y1 + 1, x1, y2 - 1);
        if (x2 != x1) Line(fb, st, x2, y1 + 1, x2, y2 - 1);
    }
}

// Midpoint circle. In the octant 0 <= x <= y the loop keeps
// d = (x+1)^2 + y^2 - y - r^2 and steps y down when d >= 0, which makes y at
// column x the integer with y^2 - y < r^2 - x^2 <= y^2 + y. That closed form
// lets the loop start at any x, so only the columns x whose eight mirrored
// pixels can reach the clip rectangle are walked: those where cx +- x or
// cy +- x is a visible column or row. The work is then bounded by the
// viewport's size, not by the radius.
void Circle(Framebuffer& fb, const RasterState& st, int cx, int cy, int radius) {
    if (radius < 0) return;
    ClipRect c = ClipOf(fb, st);
    if (c.Empty()) return;
    const int64_t ox = int64_t{st.viewport.x1} + cx, oy = int64_t{st.viewport.y1} + cy;
    const int64_t r = radius;

    // Skip a circle that cannot meet the clip rectangle: all of it lies within
    // r (+1 for rounding) of its centre and none of it nearer than r - 1.
    auto sq = [](Int128 v) { return v * v; };
    const int64_t nearX = std::clamp(ox, c.x1, c.x2), nearY = std::clamp(oy, c.y1, c.y2);
    const int64_t farX = std::max(ox - c.x1, c.x2 - ox), farY = std::max(oy - c.y1, c.y2 - oy);
    if (sq(nearX - ox) + sq(nearY - oy) > sq(r + 1)) return;
    if (r >= 1 && sq(farX) + sq(farY) < sq(r - 1)) return;
    // Every pixel of the circle lies within r of its centre on each axis.
    NoteWritten(fb, c, ox - r, oy - r, ox + r, oy + r);

    // Intervals of x (0 <= x) worth walking.
    std::pair<int64_t, int64_t> spans[4] = {
        {c.x1 - ox, c.x2 - ox}, {ox - c.x2, ox - c.x1}, {c.y1 - oy, c.y2 - oy}, {oy - c.y2, oy - c.y1}};
    for (auto& s : spans) s.first = std::max<int64_t>(s.first, 0);
    std::sort(std::begin(spans), std::end(spans));

    const int colour = st.colour;
    uint64_t written = 0;
    // A circle wholly inside the clip rectangle needs no test per pixel: its
    // eight mirrored pixels are written straight into their rows.
    if (ox - r >= c.x1 && ox + r <= c.x2 && oy - r >= c.y1 && oy + r <= c.y2) {
        const uint8_t value = static_cast<uint8_t>(colour & 0x0F);
        const size_t width = static_cast<size_t>(fb.width);
        uint8_t* centre = fb.pixels.data() + static_cast<size_t>(oy) * width + static_cast<size_t>(ox);
        const auto at = [&](int64_t dx, int64_t dy) -> uint8_t& {
            return centre[static_cast<std::ptrdiff_t>(dy) * static_cast<std::ptrdiff_t>(width) +
                          static_cast<std::ptrdiff_t>(dx)];
        };
        int64_t x = 0, y = r;
        int64_t d = 1 + r * r - r - r * r;  // (x+1)^2 + y^2 - y - r^2 at x = 0, y = r
        while (x <= y) {
            at(x, y) = value;
            at(-x, y) = value;
            at(x, -y) = value;
            at(-x, -y) = value;
            at(y, x) = value;
            at(-y, x) = value;
            at(y, -x) = value;
            at(-y, -x) = value;
            written += 8;
            ++x;
            if (d < 0) {
                d += 2 * x + 1;
            } else {
                --y;
                d += 2 * (x - y) + 1;
            }
        }
        pixelWrites += written;
        return;
    }
    auto plot8 = [&](int64_t x, int64_t y) {
        PlotClipped(fb, c, ox + x, oy + y, colour, WriteMode::Copy, written);
        PlotClipped(fb, c, ox - x, oy + y, colour, WriteMode::Copy, written);
        PlotClipped(fb, c, ox + x, oy - y, colour, WriteMode::Copy, written);
        PlotClipped(fb, c, ox - x, oy - y, colour, WriteMode::Copy, written);
        PlotClipped(fb, c, ox + y, oy + x, colour, WriteMode::Copy, written);
        PlotClipped(fb, c, ox - y, oy + x, colour, WriteMode::Copy, written);
        PlotClipped(fb, c, ox + y, oy - x, colour, WriteMode::Copy, written);
        PlotClipped(fb, c, ox - y, oy - x, colour, WriteMode::Copy, written);
    };
    // y at column x, from the closed form above.
    auto yAt = [&](int64_t x) {
        const int64_t rem = r * r - x * x;  // >= 0 for x <= r
        int64_t y = static_cast<int64_t>(std::llround(std::sqrt(static_cast<long double>(rem))));
        while (y > 0 && y * y - y >= rem) --y;
        while (y * y + y < rem) ++y;
        return y;
    };

    int64_t walked = -1;  // the largest x already walked
    for (auto [lo, hi] : spans) {
        lo = std::max(lo, walked + 1);
        hi = std::min(hi, r);
        if (lo > hi) continue;
        int64_t x = lo;
        int64_t y = yAt(x);
        if (x > y) continue;
        int64_t d = (x + 1) * (x + 1) + y * y - y - r * r;
        while (x <= hi && x <= y) {
            plot8(x, y);
            ++x;
            if (d < 0) {
                d += 2 * x + 1;
            } else {
                --y;
                d += 2 * (x - y) + 1;
            }
        }
        walked = std::max(walked, hi);
    }
    pixelWrites += written;
}

namespace {

// floor(sqrt(n)) for 0 <= n < 2^62.
int64_t ISqrt(int64_t n) {
    auto q = static_cast<int64_t>(std::sqrt(static_cast<double>(n)));
    while (q > 0 && q * q > n) --q;
    while ((q + 1) * (q + 1) <= n) ++q;
    return q;
}

// Rings whose outer radius ro is at most this are drawn row by row: the
// squares of their rows stay far inside 64 bits, and the numbers each column
// keeps (below 4 ro + 4) inside 32.
constexpr int64_t kRowRingLimit = int64_t{1} << 28;

// Column a of a ring (see Ring) steps from row b - 1 to row b: its D and t,
// and whether row b has the ring's pixel there, 0xFF or 0.
void RingStepColumn(int32_t& d, int32_t& t, uint8_t& member, int64_t a, int64_t b, int32_t tMax, int32_t tInner) {
    d += static_cast<int32_t>(2 * b - 1 + (b > a ? 1 : 0));
    if (d >= t && t < tMax) {
        d -= t;
        t += 2;
    }
    member = t >= tInner && d < 2 * std::max(a, b) ? 0xFF : 0;
}

// The same for columns a..a+kRingStepColumns-1.
#if defined(__SSE2__)
constexpr int kRingStepColumns = 16;

void RingStep(int32_t* dAt, int32_t* tAt, uint8_t* memberAt, int64_t a, int64_t b, int32_t tMax, int32_t tInner) {
    const __m128i row = _mm_set1_epi32(static_cast<int32_t>(b));
    const __m128i grow = _mm_set1_epi32(static_cast<int32_t>(2 * b - 1));
    const __m128i two = _mm_set1_epi32(2);
    const __m128i tMaxV = _mm_set1_epi32(tMax), tInnerBelow = _mm_set1_epi32(tInner - 1);
    __m128i column = _mm_add_epi32(_mm_set1_epi32(static_cast<int32_t>(a)), _mm_setr_epi32(0, 1, 2, 3));
    __m128i in[4];
    for (size_t k = 0; k < 4; ++k) {
        auto* dk = reinterpret_cast<__m128i*>(dAt + 4 * k);
        auto* tk = reinterpret_cast<__m128i*>(tAt + 4 * k);
        __m128i d = _mm_loadu_si128(dk), t = _mm_loadu_si128(tk);
        // The comparisons give -1 where they hold.
        const __m128i below = _mm_cmpgt_epi32(row, column);
        d = _mm_sub_epi32(_mm_add_epi32(d, grow), below);
        const __m128i step = _mm_andnot_si128(_mm_cmpgt_epi32(t, d), _mm_cmpgt_epi32(tMaxV, t));
        d = _mm_sub_epi32(d, _mm_and_si128(t, step));
        t = _mm_add_epi32(t, _mm_and_si128(two, step));
        const __m128i larger = _mm_or_si128(_mm_and_si128(below, row), _mm_andnot_si128(below, column));
        in[k] = _mm_and_si128(_mm_cmpgt_epi32(t, tInnerBelow), _mm_cmpgt_epi32(_mm_add_epi32(larger, larger), d));
        _mm_storeu_si128(dk, d);
        _mm_storeu_si128(tk, t);
        column = _mm_add_epi32(column, _mm_set1_epi32(4));
    }
    // -1 and 0 stay -1 and 0 when packed to bytes.
    const __m128i bytes = _mm_packs_epi16(_mm_packs_epi32(in[0], in[1]), _mm_packs_epi32(in[2], in[3]));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(memberAt), bytes);
}
#else
constexpr int kRingStepColumns = 1;

void RingStep(int32_t* d, int32_t* t, uint8_t* member, int64_t a, int64_t b, int32_t tMax, int32_t tInner) {
    RingStepColumn(*d, *t, *member, a, b, tMax, tInner);
}
#endif

// The bits set in a 16-bit mask, counted in parallel (no popcount
// instruction is assumed).
constexpr uint64_t BitsSet16(uint32_t v) {
    v = v - ((v >> 1) & 0x5555u);
    v = (v & 0x3333u) + ((v >> 2) & 0x3333u);
    v = (v + (v >> 4)) & 0x0F0Fu;
    return (v + (v >> 8)) & 0x1Fu;
}
static_assert(BitsSet16(0) == 0 && BitsSet16(0xFFFF) == 16 && BitsSet16(0x8421) == 4);

// Sets row[j] to colour for j in 0..n-1 where the member byte is 0xFF:
// member[j], or member[-j] when mirrored (the row runs towards the centre).
// Returns the pixels set.
uint64_t BlendRow(uint8_t* row, const uint8_t* member, int64_t n, uint8_t colour, bool mirrored) {
    uint64_t set = 0;
    int64_t j = 0;
#if defined(__SSE2__)
    if (n >= 16) {
        const __m128i paint = _mm_set1_epi8(static_cast<char>(colour));
        const auto memberBlock = [&](int64_t at) {
            __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mirrored ? member - at - 15 : member + at));
            if (mirrored) {
                // The 16 bytes reversed: within each pair, then the pairs of
                // each half, then the halves.
                m = _mm_or_si128(_mm_slli_epi16(m, 8), _mm_srli_epi16(m, 8));
                m = _mm_shufflehi_epi16(_mm_shufflelo_epi16(m, 0x1B), 0x1B);
                m = _mm_shuffle_epi32(m, 0x4E);
            }
            return m;
        };
        // The last 16 pixels are read before any block is stored: read after
        // the block they overlap, they would wait for its store. The pixels
        // that block changes are the ring's, which the last block sets again.
        const int64_t lastAt = n - 16;
        const __m128i lastPixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + lastAt));
        for (; j + 16 <= n; j += 16) {
            const __m128i m = memberBlock(j);
            auto* at = reinterpret_cast<__m128i*>(row + j);
            _mm_storeu_si128(at, _mm_or_si128(_mm_andnot_si128(m, _mm_loadu_si128(at)), _mm_and_si128(m, paint)));
            set += BitsSet16(static_cast<uint32_t>(_mm_movemask_epi8(m)));
        }
        if (j < n) {
            const __m128i m = memberBlock(lastAt);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + lastAt),
                             _mm_or_si128(_mm_andnot_si128(m, lastPixels), _mm_and_si128(m, paint)));
            // Only the lanes from j on are new.
            set += BitsSet16(static_cast<uint32_t>(_mm_movemask_epi8(m)) >> (j - lastAt));
        }
        return set;
    }
#endif
    for (; j < n; ++j) {
        if ((mirrored ? member[-j] : member[j]) == 0) continue;
        row[j] = colour;
        ++set;
    }
    return set;
}

}  // namespace

// The union of the midpoint circles of radii r1..ro, worked out row by row.
//
// Which circle a pixel lies on: in the octant 0 <= a <= b, circle r (r >= 1)
// has the pixel (a, b) when b is its y at column a, that is when
// b^2 - b < r^2 - a^2 <= b^2 + b (Circle's closed form). With the eight
// mirrors, pixel (x, y) relative to the centre lies on circle r exactly when
//     s - m < r^2 <= s + m,   s = x^2 + y^2,  m = max(|x|, |y|),
// an interval that holds at most one square. So with U = s + m and
// q = floor(sqrt(U)), the pixel belongs to the ring when q >= r1 (some
// radius reaches it) and min(q, ro)^2 > s - m, i.e. D < 2m where
// D = U - min(q, ro)^2. Radius 0 is the centre pixel alone.
//
// Each column a = |x| keeps D and t = 2 min(q, ro) + 1 from row to row: going
// from row b - 1 to row b adds 2b - 1 (+1 when b > a) to U, and q then grows
// by at most one (U stays below (q + 2)^2), which is when D >= t, until q
// reaches ro. So a row costs a few additions per column, with no square root.
// Only the columns that can hold a pixel of the ring are kept: from the first
// with U >= r1^2 to the last with s - m < ro^2; as b grows both ends move
// towards the centre, a column entering at the inner end starts from the q
// of the column outside it, and one leaving at the outer end never comes
// back.
//
// Rows b and -b, and columns a and -a, have the same pixels: each row's
// columns are worked out once and written on both sides.
void Ring(Framebuffer& fb, const RasterState& st, int cx, int cy, int inner, int outer) {
    const int64_t r1 = std::max(inner, 0), ro = outer;
    if (r1 > ro) return;
    ClipRect c = ClipOf(fb, st);
    if (c.Empty()) return;
    const int64_t ox = int64_t{st.viewport.x1} + cx, oy = int64_t{st.viewport.y1} + cy;
    if (ro > kRowRingLimit) {
        // Too large for the rows' numbers: the circles one by one, only
        // those whose pixels (within a pixel of their radius) can reach the
        // clip rectangle.
        const long double nearX = static_cast<long double>(std::clamp(ox, c.x1, c.x2) - ox);
        const long double nearY = static_cast<long double>(std::clamp(oy, c.y1, c.y2) - oy);
        const long double farX = static_cast<long double>(std::max(ox - c.x1, c.x2 - ox));
        const long double farY = static_cast<long double>(std::max(oy - c.y1, c.y2 - oy));
        const int64_t nearest = static_cast<int64_t>(std::floor(std::sqrt(nearX * nearX + nearY * nearY))) - 2;
        const int64_t farthest = static_cast<int64_t>(std::ceil(std::sqrt(farX * farX + farY * farY))) + 2;
        for (int64_t r = std::max(r1, nearest); r <= std::min(ro, farthest); ++r)
            Circle(fb, st, cx, cy, static_cast<int>(r));
        return;
    }

    // The clip rectangle's columns and rows that the ring can reach, and
    // the distances a = |x| and b = |y| from the centre that they have.
    const int64_t colLo = std::max(c.x1, ox - ro), colHi = std::min(c.x2, ox + ro);
    const int64_t rowLo = std::max(c.y1, oy - ro), rowHi = std::min(c.y2, oy + ro);
    if (colLo > colHi || rowLo > rowHi) return;
    const auto distances = [](int64_t lo, int64_t hi, int64_t o) -> std::pair<int64_t, int64_t> {
        if (o < lo) return {lo - o, hi - o};
        if (o > hi) return {o - hi, o - lo};
        return {0, std::max(o - lo, hi - o)};
    };
    const auto [aLo, aHi] = distances(colLo, colHi, ox);
    const auto [bLo, bHi] = distances(rowLo, rowHi, oy);

    const uint8_t colour = static_cast<uint8_t>(st.colour & 0x0F);
    uint8_t* const pixels = fb.pixels.data();
    const size_t width = static_cast<size_t>(fb.width);
    uint64_t written = 0;
    PixelRect drawn;
    if (r1 == 0 && aLo == 0 && bLo == 0) {
        pixels[static_cast<size_t>(oy) * width + static_cast<size_t>(ox)] = colour;
        drawn.Add(static_cast<int>(ox), static_cast<int>(oy), static_cast<int>(ox), static_cast<int>(oy));
        ++written;
    }

    // Columns aLo..aHi: column a's D and t at a - aLo, and member[a - aLo]
    // 0xFF where the row has a pixel of the ring in column a.
    static std::vector<int32_t> dState, tState;
    static std::vector<uint8_t> member;
    const size_t columns = static_cast<size_t>(aHi - aLo + 1);
    if (dState.size() < columns) {
        dState.resize(columns);
        tState.resize(columns);
        member.resize(columns);
    }
    const int64_t r1Sq = r1 * r1, roSq = ro * ro;
    const auto tMax = static_cast<int32_t>(2 * ro + 1), tInner = static_cast<int32_t>(2 * r1 + 1);
    int64_t lo = 0, hi = -1;    // the columns of the row that can hold a pixel
    int64_t validLo = aHi + 1;  // the columns from here to hi hold the row before's state
    for (int64_t b = bLo; b <= bHi; ++b) {
        const auto u = [b](int64_t a) { return a * a + b * b + std::max(a, b); };
        const auto l = [b](int64_t a) { return a * a + b * b - std::max(a, b); };
        // The columns that can hold a pixel: from the first with u >= r1^2
        // to the last with l < ro^2, within the columns kept. Both ends move
        // towards the centre as b grows: in the first row they are found
        // from a square root's bound on each (max(a, b) <= a + b), then by
        // steps, at most as many in all as there are columns.
        if (b == bLo) {
            lo = std::max(aLo, ISqrt(std::max<int64_t>(r1Sq - b * b - b, 0)) - 1);
            while (lo <= aHi && u(lo) < r1Sq) ++lo;
            hi = std::min(aHi, ISqrt(std::max<int64_t>(roSq - b * b + b, 0)) + 1);
        } else {
            while (lo > aLo && u(lo - 1) >= r1Sq) --lo;
        }
        while (hi >= lo && l(hi) >= roSq) --hi;
        if (lo > hi) {
            validLo = aHi + 1;
            continue;
        }
        // The columns that hold the row before's state step from it,
        // several at a time.
        int64_t a = std::max(lo, validLo);
        for (; a + kRingStepColumns - 1 <= hi; a += kRingStepColumns) {
            const size_t i = static_cast<size_t>(a - aLo);
            RingStep(&dState[i], &tState[i], &member[i], a, b, tMax, tInner);
        }
        for (; a <= hi; ++a) {
            const size_t i = static_cast<size_t>(a - aLo);
            RingStepColumn(dState[i], tState[i], member[i], a, b, tMax, tInner);
        }
        // Columns that enter at the inner end start from the q of the
        // column outside them (U is smaller by about 2a, so q by about a/q,
        // at most a step or two), the outermost from a square root.
        for (a = std::min(std::max(lo, validLo), hi + 1) - 1; a >= lo; --a) {
            const size_t i = static_cast<size_t>(a - aLo);
            int64_t q = a < hi ? (tState[i + 1] - 1) / 2 : std::min(ISqrt(u(a)), ro);
            while (q * q > u(a)) --q;
            dState[i] = static_cast<int32_t>(u(a) - q * q);
            tState[i] = static_cast<int32_t>(2 * q + 1);
            member[i] = tState[i] >= tInner && dState[i] < 2 * std::max(a, b) ? 0xFF : 0;
        }
        validLo = lo;

        // The row's pixels on both sides of the centre, on row oy + b and
        // on row oy - b: column ox + a for a in lo..hi, and ox - a for a >= 1.
        const int64_t rightFrom = std::max(colLo, ox + lo), rightTo = std::min(colHi, ox + hi);
        const int64_t leftFrom = std::max(colLo, ox - hi), leftTo = std::min(colHi, ox - std::max<int64_t>(lo, 1));
        for (int side = 0; side < (b > 0 ? 2 : 1); ++side) {
            const int64_t y = side == 0 ? oy + b : oy - b;
            if (y < rowLo || y > rowHi) continue;
            uint8_t* row = pixels + static_cast<size_t>(y) * width;
            if (rightFrom <= rightTo) {
                written += BlendRow(row + rightFrom, &member[static_cast<size_t>(rightFrom - ox - aLo)],
                                    rightTo - rightFrom + 1, colour, false);
                drawn.Add(static_cast<int>(rightFrom), static_cast<int>(y), static_cast<int>(rightTo),
                          static_cast<int>(y));
            }
            if (leftFrom <= leftTo) {
                written += BlendRow(row + leftFrom, &member[static_cast<size_t>(ox - leftFrom - aLo)],
                                    leftTo - leftFrom + 1, colour, true);
                drawn.Add(static_cast<int>(leftFrom), static_cast<int>(y), static_cast<int>(leftTo),
                          static_cast<int>(y));
            }
        }
    }
    if (!drawn.Empty()) fb.dirty.Add(drawn.x1, drawn.y1, drawn.x2, drawn.y2);
    pixelWrites += written;
}

namespace {

// The row operations of a fill, on one row of the clip rectangle (columns
// 0..w-1). A pixel stops the fill when it holds the border colour or the
// mark of a pixel the fill has painted.
// - FindFree: the first x in [from, to] that does not stop; to + 1 if none.
// - PaintRight: paints from `from` rightwards up to the first pixel that
//   stops, or the row's end, and returns that pixel's x (w at the end).
// - PaintLeft: paints from `from` leftwards down to the first pixel that
//   stops, or the row's start, and returns the x of the last pixel painted
//   (from + 1 when the pixel at `from` stops).
// Each has a plain version, one pixel a step, and SIMD versions. A SIMD paint
// searches and paints in one pass: a block of pixels is compared with both
// colours and stored back with the lanes of the run set to the mark. Blocks
// always lie inside the row; a lane outside the run is stored back with the
// value it was read with, so only the run's pixels change.
struct FillColours {
    uint8_t border;
    uint8_t painted;  // what a painted pixel holds while the fill runs
    bool Stops(uint8_t p) const { return p == border || p == painted; }
};

int FindFreePlain(const uint8_t* row, int from, int to, const FillColours& k) {
    for (int x = from; x <= to; ++x)
        if (!k.Stops(row[x])) return x;
    return to + 1;
}

int PaintRightPlain(uint8_t* row, int from, int w, const FillColours& k) {
    int x = from;
    for (; x < w && !k.Stops(row[x]); ++x) row[x] = k.painted;
    return x;
}

int PaintLeftPlain(uint8_t* row, int from, const FillColours& k) {
    int x = from;
    for (; x >= 0 && !k.Stops(row[x]); --x) row[x] = k.painted;
    return x + 1;
}

// Masks of a block's lanes, bit i for lane i: lane lo and those above it,
// lane hi and those below it.
constexpr uint32_t LanesFrom(int lo) { return lo >= 32 ? 0u : ~0u << lo; }
constexpr uint32_t LanesUpTo(int hi) { return hi >= 31 ? ~0u : (2u << hi) - 1u; }

#if defined(__SSE2__)
// 16 pixels a block.
int FindFreeSse2(const uint8_t* row, int from, int to, const FillColours& k) {
    const __m128i border = _mm_set1_epi8(static_cast<char>(k.border));
    const __m128i painted = _mm_set1_epi8(static_cast<char>(k.painted));
    auto freeLanes = [&](int at) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + at));
        const __m128i stops = _mm_or_si128(_mm_cmpeq_epi8(v, border), _mm_cmpeq_epi8(v, painted));
        return ~static_cast<uint32_t>(_mm_movemask_epi8(stops)) & 0xFFFFu;
    };
    int x = from;
    for (; x + 15 <= to; x += 16) {
        if (const uint32_t found = freeLanes(x)) return x + __builtin_ctz(found);
    }
    // The last pixels, from the 16 that end at `to`, those before x masked off.
    if (x <= to && to - from >= 15) {
        const int base = to - 15;
        const uint32_t found = freeLanes(base) & LanesFrom(x - base);
        return found ? base + __builtin_ctz(found) : to + 1;
    }
    return FindFreePlain(row, x, to, k);
}

// The SSE2 block of 16 pixels at `at`: which lanes stop, and its store with
// the lanes lo..hi (as signed bytes, lo - 1 < lane < hi + 1) set to the mark.
struct Sse2Block {
    __m128i border, painted, lane;
    explicit Sse2Block(const FillColours& k)
        : border(_mm_set1_epi8(static_cast<char>(k.border))),
          painted(_mm_set1_epi8(static_cast<char>(k.painted))),
          lane(_mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15)) {}
    static __m128i Load(const uint8_t* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }
    uint32_t Stops(__m128i v) const {
        return static_cast<uint32_t>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, border), _mm_cmpeq_epi8(v, painted))));
    }
    void StorePainted(uint8_t* at, __m128i v, int lo, int hi) const {
        const __m128i run = _mm_and_si128(_mm_cmpgt_epi8(lane, _mm_set1_epi8(static_cast<char>(lo - 1))),
                                          _mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(hi + 1)), lane));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at),
                         _mm_or_si128(_mm_and_si128(run, painted), _mm_andnot_si128(run, v)));
    }
    void StoreAll(uint8_t* at) const { _mm_storeu_si128(reinterpret_cast<__m128i*>(at), painted); }
};

// The paints read the block at the far end of the row before they store
// anything: a load that overlaps a block just stored would wait for the
// store, once a row. The run's last pixels are painted in that block and
// its pixels outside the run are stored back as read, which the run has not
// changed.
int PaintRightSse2(uint8_t* row, int from, int w, const FillColours& k) {
    if (w < 16) return PaintRightPlain(row, from, w, k);
    const Sse2Block block(k);
    const int base = w - 16;
    const __m128i last = Sse2Block::Load(row + base);
    int x = from;
    for (; x + 16 <= w; x += 16) {
        const __m128i v = Sse2Block::Load(row + x);
        const uint32_t stops = block.Stops(v);
        if (stops == 0) {
            block.StoreAll(row + x);
            continue;
        }
        const int stop = __builtin_ctz(stops);
        block.StorePainted(row + x, v, 0, stop - 1);
        return x + stop;
    }
    if (x >= w) return w;
    const uint32_t stops = block.Stops(last) & LanesFrom(x - base);
    const int stop = stops ? __builtin_ctz(stops) : 16;
    block.StorePainted(row + base, last, std::max(from - base, 0), stop - 1);
    return base + stop;
}

int PaintLeftSse2(uint8_t* row, int from, int w, const FillColours& k) {
    if (w < 16) return PaintLeftPlain(row, from, k);
    const Sse2Block block(k);
    const __m128i first = Sse2Block::Load(row);
    int x = from;
    for (; x >= 15; x -= 16) {
        const int base = x - 15;
        const __m128i v = Sse2Block::Load(row + base);
        const uint32_t stops = block.Stops(v);
        if (stops == 0) {
            block.StoreAll(row + base);
            continue;
        }
        const int stop = 31 - __builtin_clz(stops);
        block.StorePainted(row + base, v, stop + 1, 15);
        return base + stop + 1;
    }
    if (x < 0) return 0;
    const uint32_t stops = block.Stops(first) & LanesUpTo(x);
    const int stop = stops ? 31 - __builtin_clz(stops) : -1;
    block.StorePainted(row, first, stop + 1, std::min(from, 15));
    return stop + 1;
}
#endif

#if defined(__x86_64__) || defined(__i386__)
// The same with AVX2, 32 pixels a block, for processors that have it: the
// caller checks. No lambdas or member functions here: they would not take
// these functions' target.
#define KELDRUN_AVX2 __attribute__((target("avx2")))

KELDRUN_AVX2 inline __m256i LoadAvx2(const uint8_t* at) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

// Bit i set where lane i holds border or painted.
KELDRUN_AVX2 inline uint32_t StopsAvx2(__m256i v, __m256i border, __m256i painted) {
    return static_cast<uint32_t>(
        _mm256_movemask_epi8(_mm256_or_si256(_mm256_cmpeq_epi8(v, border), _mm256_cmpeq_epi8(v, painted))));
}

// Stores v with the lanes lo..hi (-1 <= lo, hi <= 32) set to painted.
KELDRUN_AVX2 inline void StorePaintedAvx2(uint8_t* at, __m256i v, __m256i painted, int lo, int hi) {
    const __m256i lane = _mm256_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                                          22, 23, 24, 25, 26, 27, 28, 29, 30, 31);
    const __m256i run = _mm256_and_si256(_mm256_cmpgt_epi8(lane, _mm256_set1_epi8(static_cast<char>(lo - 1))),
                                         _mm256_cmpgt_epi8(_mm256_set1_epi8(static_cast<char>(hi + 1)), lane));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), _mm256_blendv_epi8(v, painted, run));
}

KELDRUN_AVX2 int FindFreeAvx2(const uint8_t* row, int from, int to, const FillColours& k) {
    const __m256i border = _mm256_set1_epi8(static_cast<char>(k.border));
    const __m256i painted = _mm256_set1_epi8(static_cast<char>(k.painted));
    int x = from;
    for (; x + 31 <= to; x += 32) {
        if (const uint32_t found = ~StopsAvx2(LoadAvx2(row + x), border, painted)) return x + __builtin_ctz(found);
    }
    // The last pixels, from the 32 that end at `to`, those before x masked off.
    if (x <= to && to - from >= 31) {
        const int base = to - 31;
        const uint32_t found = ~StopsAvx2(LoadAvx2(row + base), border, painted) & LanesFrom(x - base);
        return found ? base + __builtin_ctz(found) : to + 1;
    }
    return FindFreePlain(row, x, to, k);
}

KELDRUN_AVX2 int PaintRightAvx2(uint8_t* row, int from, int w, const FillColours& k) {
    if (w < 32) return PaintRightPlain(row, from, w, k);
    const __m256i border = _mm256_set1_epi8(static_cast<char>(k.border));
    const __m256i painted = _mm256_set1_epi8(static_cast<char>(k.painted));
    const int base = w - 32;
    const __m256i last = LoadAvx2(row + base);
    int x = from;
    for (; x + 32 <= w; x += 32) {
        const __m256i v = LoadAvx2(row + x);
        const uint32_t stops = StopsAvx2(v, border, painted);
        if (stops == 0) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + x), painted);
            continue;
        }
        const int stop = __builtin_ctz(stops);
        StorePaintedAvx2(row + x, v, painted, 0, stop - 1);
        return x + stop;
    }
    if (x >= w) return w;
    const uint32_t stops = StopsAvx2(last, border, painted) & LanesFrom(x - base);
    const int stop = stops ? __builtin_ctz(stops) : 32;
    StorePaintedAvx2(row + base, last, painted, std::max(from - base, 0), stop - 1);
    return base + stop;
}

KELDRUN_AVX2 int PaintLeftAvx2(uint8_t* row, int from, int w, const FillColours& k) {
    if (w < 32) return PaintLeftPlain(row, from, k);
    const __m256i border = _mm256_set1_epi8(static_cast<char>(k.border));
    const __m256i painted = _mm256_set1_epi8(static_cast<char>(k.painted));
    const __m256i first = LoadAvx2(row);
    int x = from;
    for (; x >= 31; x -= 32) {
        const int base = x - 31;
        const __m256i v = LoadAvx2(row + base);
        const uint32_t stops = StopsAvx2(v, border, painted);
        if (stops == 0) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + base), painted);
            continue;
        }
        const int stop = 31 - __builtin_clz(stops);
        StorePaintedAvx2(row + base, v, painted, stop + 1, 31);
        return base + stop + 1;
    }
    if (x < 0) return 0;
    const uint32_t stops = StopsAvx2(first, border, painted) & LanesUpTo(x);
    const int stop = stops ? 31 - __builtin_clz(stops) : -1;
    StorePaintedAvx2(row, first, painted, stop + 1, std::min(from, 31));
    return stop + 1;
}
#undef KELDRUN_AVX2

// Set before main: the processor's features are read here first, as the
// library's own start-up may not have run yet.
const bool kHaveAvx2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
#endif

// The fastest version this build and processor run.
RowSearch BestRowSearch() {
#if defined(__x86_64__) || defined(__i386__)
    if (kHaveAvx2) return RowSearch::Avx2;
#endif
#if defined(__SSE2__)
    return RowSearch::Sse2;
#else
    return RowSearch::Plain;
#endif
}

RowSearch rowSearch = RowSearch::Best;

// The rows of a fill and its row operations in the chosen version.
struct FillRows {
    uint8_t* pixels;  // the clip rectangle's first pixel
    size_t stride;    // the framebuffer's width
    int w;            // the clip rectangle's width
    FillColours colours;
    RowSearch search = rowSearch == RowSearch::Best ? BestRowSearch() : rowSearch;

    uint8_t* Row(int y) const { return pixels + static_cast<size_t>(y) * stride; }
    bool Stops(uint8_t p) const { return colours.Stops(p); }

    int FindFree(const uint8_t* row, int from, int to) const {
        switch (search) {
#if defined(__x86_64__) || defined(__i386__)
            case RowSearch::Avx2: return FindFreeAvx2(row, from, to, colours);
#endif
#if defined(__SSE2__)
            case RowSearch::Sse2: return FindFreeSse2(row, from, to, colours);
#endif
            default: return FindFreePlain(row, from, to, colours);
        }
    }
    int PaintRight(uint8_t* row, int from) const {
        switch (search) {
#if defined(__x86_64__) || defined(__i386__)
            case RowSearch::Avx2: return PaintRightAvx2(row, from, w, colours);
#endif
#if defined(__SSE2__)
            case RowSearch::Sse2: return PaintRightSse2(row, from, w, colours);
#endif
            default: return PaintRightPlain(row, from, w, colours);
        }
    }
    int PaintLeft(uint8_t* row, int from) const {
        switch (search) {
#if defined(__x86_64__) || defined(__i386__)
            case RowSearch::Avx2: return PaintLeftAvx2(row, from, w, colours);
#endif
#if defined(__SSE2__)
            case RowSearch::Sse2: return PaintLeftSse2(row, from, w, colours);
#endif
            default: return PaintLeftPlain(row, from, colours);
        }
    }
};

// A span of row y - dy, columns x1..x2, has been painted: row y is to be
// searched over x1..x2 for pixels that the fill reaches from it.
struct FillSegment {
    int y, x1, x2, dy;
};

// A stack that keeps its storage between fills, as the program fills many
// small pieces per redraw; a push grows it only when it is full.
template <typename T>
class ReusedStack {
public:
    void Clear() { size_ = 0; }
    bool Empty() const { return size_ == 0; }
    void Push(const T& v) {
        if (size_ == items_.size()) items_.resize(2 * items_.size() + 64);
        items_[size_++] = v;
    }
    T Pop() { return items_[--size_]; }
    const T* begin() const { return items_.data(); }
    const T* end() const { return items_.data() + size_; }

private:
    std::vector<T> items_;
    size_t size_ = 0;
};

}  // namespace

// Scanline fill (after Heckbert's seed fill) with an explicit stack. A pixel
// that already has the fill colour is no obstacle, so painted pixels are told
// apart by holding the fill colour with bit 4 set (no colour number has it)
// until the fill ends; the spans painted are kept and given the plain fill
// colour then. When the fill colour is the border colour (as the sketch fills
// its pieces) a painted pixel is a border pixel already, and is painted once.
// Each painted span searches the row beyond it, and the row it came from only
// where it reaches past its parent span, so each pixel is read about once:
// the work and the memory are bounded by the clip rectangle. A span is found
// and painted in the same pass over its pixels.
void FloodFill(Framebuffer& fb, const RasterState& st, int x, int y, int border) {
    ClipRect c = ClipOf(fb, st);
    if (c.Empty()) return;
    const int64_t seedX = int64_t{st.viewport.x1} + x, seedY = int64_t{st.viewport.y1} + y;
    if (!c.Contains(seedX, seedY)) return;
    const uint8_t borderColour = static_cast<uint8_t>(border & 0x0F);
    const uint8_t fill = static_cast<uint8_t>(st.fillColour & 0x0F);
    const bool sameColour = fill == borderColour;
    const int w = static_cast<int>(c.x2 - c.x1 + 1), h = static_cast<int>(c.y2 - c.y1 + 1);
    const FillRows rows{
        fb.pixels.data() + static_cast<size_t>(c.y1) * static_cast<size_t>(fb.width) + static_cast<size_t>(c.x1),
        static_cast<size_t>(fb.width), w,
        FillColours{borderColour, static_cast<uint8_t>(sameColour ? fill : fill | 0x10)}};

    static ReusedStack<FillSegment> stack;
    struct Span {
        int y, x1, x2;
    };
    static ReusedStack<Span> spans;
    stack.Clear();
    spans.Clear();
    uint64_t written = 0;
    int paintedX1 = w, paintedY1 = h, paintedX2 = -1, paintedY2 = -1;  // in clip coordinates
    auto notePainted = [&](int py, int l, int r) {
        paintedX1 = std::min(paintedX1, l);
        paintedX2 = std::max(paintedX2, r);
        paintedY1 = std::min(paintedY1, py);
        paintedY2 = std::max(paintedY2, py);
        written += static_cast<uint64_t>(r - l + 1);
        if (!sameColour) spans.Push({py, l, r});
    };

    const int sx = static_cast<int>(seedX - c.x1), sy = static_cast<int>(seedY - c.y1);
    {
        uint8_t* row = rows.Row(sy);
        if (rows.Stops(row[sx])) return;
        const int r = rows.PaintRight(row, sx) - 1;
        const int l = sx > 0 ? rows.PaintLeft(row, sx - 1) : sx;
        notePainted(sy, l, r);
        stack.Push({sy + 1, l, r, 1});
        stack.Push({sy - 1, l, r, -1});
    }
    while (!stack.Empty()) {
        FillSegment s = stack.Pop();
        // A segment whose last run is its only one goes straight on to the
        // row beyond that run, without the stack: a piece of the sketch is
        // filled row after row this way.
        for (bool next = true; next;) {
            next = false;
            if (s.y < 0 || s.y >= h) break;
            uint8_t* row = rows.Row(s.y);
            int px = s.x1;
            while (px <= s.x2) {
                if (rows.Stops(row[px])) {
                    px = rows.FindFree(row, px + 1, s.x2);
                    if (px > s.x2) break;
                }
                // A run of the row starts at px; only at the segment's start
                // can it reach further left (any later run follows a pixel
                // that stops).
                int l = px;
                if (px == s.x1 && px > 0 && !rows.Stops(row[px - 1])) l = rows.PaintLeft(row, px - 1);
                const int r = rows.PaintRight(row, px) - 1;
                notePainted(s.y, l, r);
                // Where the run reaches past the span it came from, the row
                // behind it is searched there too.
                if (l < s.x1) stack.Push({s.y - s.dy, l, s.x1 - 1, -s.dy});
                if (r > s.x2) stack.Push({s.y - s.dy, s.x2 + 1, r, -s.dy});
                const FillSegment beyond{s.y + s.dy, l, r, s.dy};
                px = r + 2;
                if (px > s.x2) {
                    s = beyond;
                    next = true;
                    break;
                }
                stack.Push(beyond);
            }
        }
    }
    for (const Span& span : spans) std::fill(rows.Row(span.y) + span.x1, rows.Row(span.y) + span.x2 + 1, fill);
    fb.dirty.Add(static_cast<int>(c.x1) + paintedX1, static_cast<int>(c.y1) + paintedY1,
                 static_cast<int>(c.x1) + paintedX2, static_cast<int>(c.y1) + paintedY2);
    pixelWrites += written;
}

bool RowSearchAvailable(RowSearch version) {
    switch (version) {
        case RowSearch::Best:
        case RowSearch::Plain: return true;
        case RowSearch::Sse2:
#if defined(__SSE2__)
            return true;
#else
            return false;
#endif
        case RowSearch::Avx2:
#if defined(__x86_64__) || defined(__i386__)
            return kHaveAvx2;
#else
            return false;
#endif
    }
    return false;
}

bool SelectRowSearch(RowSearch version) {
    if (!RowSearchAvailable(version)) return false;
    rowSearch = version;
    return true;
}

namespace {

// For each glyph row (bit 7 the leftmost pixel), the bytes of its eight
// pixels in memory order: 0xFF where the bit is set.
constexpr std::array<uint64_t, 256> MakeGlyphRowMasks() {
    std::array<uint64_t, 256> masks{};
    for (unsigned bits = 0; bits < 256; ++bits)
        for (int column = 0; column < 8; ++column)
            if (bits & (0x80u >> column)) masks[bits] |= uint64_t{0xFF} << (8 * column);
    return masks;
}
constexpr std::array<uint64_t, 256> kGlyphRowMasks = MakeGlyphRowMasks();

// The pixels each glyph row sets (a table: no popcount instruction is assumed).
constexpr std::array<uint8_t, 256> MakeBitCounts() {
    std::array<uint8_t, 256> counts{};
    for (unsigned bits = 0; bits < 256; ++bits)
        for (unsigned b = bits; b != 0; b &= b - 1) ++counts[bits];
    return counts;
}
constexpr std::array<uint8_t, 256> kBitCounts = MakeBitCounts();
static_assert(std::endian::native == std::endian::little, "the glyph masks assume little-endian pixels");

}  // namespace

void OutTextXY(Framebuffer& fb, const RasterState& st, int x, int y, std::string_view text) {
    ClipRect c = ClipOf(fb, st);
    if (c.Empty() || text.empty()) return;
    const int64_t left = int64_t{st.viewport.x1} + x;
    const int64_t bottom = int64_t{st.viewport.y1} + y;
    const int64_t top = bottom - 7;
    if (bottom < c.y1 || top > c.y2) return;
    // Only the characters whose 8-pixel cell meets the clip rectangle.
    const int64_t count = static_cast<int64_t>(text.size());
    int64_t first = std::max<int64_t>(0, static_cast<int64_t>(CeilDiv(c.x1 - left - 7, 8)));
    int64_t last = std::min<int64_t>(count - 1, static_cast<int64_t>(FloorDiv(c.x2 - left, 8)));
    const int64_t rowFrom = std::max(top, c.y1), rowTo = std::min(bottom, c.y2);
    const uint8_t colour = static_cast<uint8_t>(st.colour & 0x0F);
    const uint64_t colourBytes = uint64_t{colour} * 0x0101010101010101ull;
    if (first > last) return;
    NoteWritten(fb, c, left + 8 * first, rowFrom, left + 8 * last + 7, rowTo);
    uint64_t written = 0;
    uint8_t* const pixels = fb.pixels.data();
    const int64_t width = fb.width;
    // Bit 7 of a glyph row is the cell's column 0; only the visible columns are kept.
    const auto visibleOf = [&](int64_t cellX) {
        const int64_t colFrom = std::max(cellX, c.x1), colTo = std::min(cellX + 7, c.x2);
        return (0xFFu >> (colFrom - cellX)) & (0xFFu << (7 - (colTo - cellX)));
    };
    for (int64_t i = first; i <= last; ++i) {
        const uint8_t* glyph = kFont8x8[static_cast<uint8_t>(text[static_cast<size_t>(i)])];
        const int64_t cellX = left + 8 * i;
        const unsigned visible = visibleOf(cellX);
        // A cell wholly inside the framebuffer's row is written eight pixels
        // at a time: each pixel takes the colour where its glyph bit is set
        // and keeps its value elsewhere, as the pixel loop below writes it.
        // There a glyph row with no bit set is written back unchanged rather
        // than tested for: such rows come in no order a processor predicts.
        // A blank glyph (a space) is passed over whole.
        uint64_t glyphBits = 0;
        std::memcpy(&glyphBits, glyph, 8);
        if (glyphBits == 0) continue;
        const bool wholeCell = cellX >= 0 && cellX + 7 < fb.width;
        if (wholeCell) {
            uint8_t* cell = pixels + static_cast<size_t>(rowFrom * width + cellX);
#if defined(__SSE2__)
            // With the next cell whole too, both are written at once, sixteen
            // pixels a row.
            if (i < last && cellX + 15 < fb.width) {
                const uint8_t* nextGlyph = kFont8x8[static_cast<uint8_t>(text[static_cast<size_t>(i + 1)])];
                const unsigned nextVisible = visibleOf(cellX + 8);
                const __m128i paint = _mm_set1_epi8(static_cast<char>(colour));
                for (int64_t sy = rowFrom; sy <= rowTo; ++sy, cell += width) {
                    const unsigned bits = glyph[sy - top] & visible, nextBits = nextGlyph[sy - top] & nextVisible;
                    const __m128i mask = _mm_set_epi64x(static_cast<int64_t>(kGlyphRowMasks[nextBits]),
                                                        static_cast<int64_t>(kGlyphRowMasks[bits]));
                    auto* at = reinterpret_cast<__m128i*>(cell);
                    _mm_storeu_si128(
                        at, _mm_or_si128(_mm_andnot_si128(mask, _mm_loadu_si128(at)), _mm_and_si128(mask, paint)));
                    written += kBitCounts[bits] + kBitCounts[nextBits];
                }
                ++i;
                continue;
            }
#endif
            for (int64_t sy = rowFrom; sy <= rowTo; ++sy, cell += width) {
                const unsigned bits = glyph[sy - top] & visible;
                uint64_t eight = 0;
                std::memcpy(&eight, cell, 8);
                const uint64_t mask = kGlyphRowMasks[bits];
                eight = (eight & ~mask) | (colourBytes & mask);
                std::memcpy(cell, &eight, 8);
                written += kBitCounts[bits];
            }
            continue;
        }
        for (int64_t sy = rowFrom; sy <= rowTo; ++sy) {
            unsigned bits = glyph[sy - top] & visible;
            const int64_t rowStart = sy * width + cellX;
            for (; bits != 0; bits &= bits - 1) {
                pixels[static_cast<size_t>(rowStart + 7 - __builtin_ctz(bits))] = colour;
                ++written;
            }
        }
    }
    pixelWrites += written;
}

}  // namespace platform::raster
