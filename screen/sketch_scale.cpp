// Extents of the assembly, the scale of the sketch and the mapping from
// inches to pixels of the sketch panel.
#include <cmath>
#include <cstdint>
#include <limits>

#include "model/shape_table.h"
#include "screen/kind_drawing.h"
#include "screen/panels.h"
#include "screen/sketch_scale.h"

namespace {

constexpr double kEmptyRange = 0.01;  // inches: a range this small or smaller counts as empty
constexpr double kMargin = 0.9;
constexpr int kEdgePixels = 5;  // the assembly's left and bottom edges from the panel's

constexpr int kMinPixel = std::numeric_limits<int32_t>::min();
constexpr int kMaxPixel = std::numeric_limits<int32_t>::max();

// Pixels per inch that fit a range into the given number of pixels.
double AxisScale(int pixels, double lo, double hi) {
    const double range = hi - lo;
    if (!std::isfinite(range) || std::fabs(range) <= kEmptyRange) return kEmptyRangeScale;
    const double scale = pixels / range;
    return std::isfinite(scale) ? scale : kEmptyRangeScale;
}

}  // namespace

int ClampPixel(int64_t v) {
    if (v < kMinPixel) return kMinPixel;
    if (v > kMaxPixel) return kMaxPixel;
    return static_cast<int>(v);
}

int ToPixels(double v) {
    const double p = v * sketchScale;
    if (std::isnan(p)) return 0;
    if (p >= static_cast<double>(kMaxPixel)) return kMaxPixel;
    if (p <= static_cast<double>(kMinPixel)) return kMinPixel;
    // Ties to even, whatever the floating-point rounding mode: p - floor(p)
    // is exact for every double in this range. floor(p) is taken in
    // integers: the conversion cuts towards zero, one less below zero when
    // it cut anything off.
    const auto truncated = static_cast<int64_t>(p);
    const int64_t lower = truncated - (static_cast<double>(truncated) > p ? 1 : 0);
    const double fraction = p - static_cast<double>(lower);
    const bool up = fraction > 0.5 || (fraction == 0.5 && (lower & 1) != 0);
    return static_cast<int>(up ? lower + 1 : lower);
}

int SketchPixelX(double x) { return ClampPixel(int64_t{ToPixels(x)} + sketchOriginX); }

int SketchPixelY(double y) { return ClampPixel(int64_t{viewHeight} - ToPixels(y) - sketchOriginY); }

void MinMax4(double& lo, double& hi, double a, double b, double c, double d) {
    lo = a;
    hi = a;
    for (double v : {b, c, d}) {
        if (v > hi) hi = v;
        if (v < lo) lo = v;
    }
}

void UpdateSketchScale() {
    if (currentColumn >= 1 && currentColumn <= kMaxColumns) {
        UpdateSketchExtents(ShapeTable[currentColumn]);
    }

    // Empty columns take part with their extents (0, 0, 0, 0), which pulls the
    // origin into the sketch.
    const int count = ColumnsInUse();
    double xMinAll = 0, xMaxAll = 0, yMinAll = 0, yMaxAll = 0;
    if (count >= 1) {
        xMinAll = ShapeTable[1].xMin;
        xMaxAll = ShapeTable[1].xMax;
        yMinAll = ShapeTable[1].yMin;
        yMaxAll = ShapeTable[1].yMax;
    }
    for (int i = 2; i <= count; ++i) {
        const ShapeEntry& e = ShapeTable[i];
        if (e.xMin < xMinAll) xMinAll = e.xMin;
        if (e.xMax > xMaxAll) xMaxAll = e.xMax;
        if (e.yMin < yMinAll) yMinAll = e.yMin;
        if (e.yMax > yMaxAll) yMaxAll = e.yMax;
    }

    const double scaleX = AxisScale(viewWidth, xMinAll, xMaxAll);
    const double scaleY = AxisScale(viewHeight, yMinAll, yMaxAll);
    sketchScale = (scaleX < scaleY ? scaleX : scaleY) * kMargin;

    sketchOriginX = ClampPixel(int64_t{kEdgePixels} - ToPixels(xMinAll));
    sketchOriginY = ClampPixel(int64_t{kEdgePixels} - ToPixels(yMinAll));
}
