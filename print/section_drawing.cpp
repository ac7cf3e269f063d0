#include "print/section_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "model/number_text.h"
#include "model/rolled/outline_sheet.h"
#include "platform/raster.h"

namespace {

// The margin round the material, as a share of its larger side.
constexpr double kFrameMargin = 0.12;

uint32_t PaletteColour(int colour) {
    return colour >= 0 && colour < platform::kColourCount ? platform::kPalette[colour] : 0x000000;
}

}  // namespace

uint32_t Tint(uint32_t rgb, double amount) {
    const auto mix = [&](int shift) {
        const double c = (rgb >> shift) & 0xFF;
        return static_cast<uint32_t>(std::lround(255 - (255 - c) * std::clamp(amount, 0.0, 1.0))) << shift;
    };
    return mix(16) | mix(8) | mix(0);
}

std::string HexColour(uint32_t rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(rgb & 0xFFFFFF));
    return text;
}

SectionDrawing DrawingOf(const SectionSheetRecord& sheet) {
    SectionDrawing d;
    d.xbar = std::isfinite(sheet.totals.Xbar) ? sheet.totals.Xbar : 0;
    d.ybar = std::isfinite(sheet.totals.Ybar) ? sheet.totals.Ybar : 0;
    for (const ComponentLedger& c : sheet.components) {
        DrawnComponent drawn;
        drawn.column = c.column;
        drawn.designation = c.entry.designation;
        drawn.name = ListedName(c);
        drawn.rgb = PaletteColour(c.entry.colour);
        if (c.outline) {
            const Outline& outline = c.outline->outline;
            for (const OutlineLoop& loop : outline.loops) {
                DrawnPath path;
                for (const OutlineEdge& e : loop.edges)
                    path.push_back({e.from.x, e.from.y, e.to.x, e.to.y, e.arc, e.centre.x, e.centre.y, e.radius,
                                    e.start, e.sweep});
                drawn.paths.push_back(std::move(path));
            }
            // The chords, a vertex at least every 15 degrees of an arc and at
            // its ends (a round shape's quarter points among them), measure
            // the drawing.
            for (const std::vector<OutlinePoint>& polygon : LoopPolygons(outline, c.outline->thickness / 4)) {
                BoundaryLoop loop;
                double twiceArea = 0;
                for (size_t k = 0; k < polygon.size(); ++k) {
                    const OutlinePoint& p = polygon[k];
                    const OutlinePoint& q = polygon[(k + 1) % polygon.size()];
                    twiceArea += p.x * q.y - q.x * p.y;
                    loop.points.push_back({p.x, p.y});
                }
                loop.hole = twiceArea < 0;
                drawn.loops.push_back(std::move(loop));
            }
            d.components.push_back(std::move(drawn));
            continue;
        }
        const MaterialOutline material = MaterialOf(c.entry);
        drawn.loops = BoundaryLoops(material.rectangles);
        for (const MaterialAnnulus& a : material.annuli)
            if (std::isfinite(a.cx) && std::isfinite(a.cy) && std::isfinite(a.outer) && a.outer > 0)
                drawn.rings.push_back(a);
        d.components.push_back(std::move(drawn));
    }

    double left = INFINITY, right = -INFINITY, bottom = INFINITY, top = -INFINITY;
    const auto take = [&](double x0, double y0, double x1, double y1) {
        left = std::min(left, x0);
        right = std::max(right, x1);
        bottom = std::min(bottom, y0);
        top = std::max(top, y1);
    };
    for (const DrawnComponent& c : d.components) {
        for (const BoundaryLoop& loop : c.loops)
            for (const BoundaryPoint& p : loop.points) take(p.x, p.y, p.x, p.y);
        for (const MaterialAnnulus& a : c.rings) take(a.cx - a.outer, a.cy - a.outer, a.cx + a.outer, a.cy + a.outer);
    }
    d.hasMaterial = left <= right && bottom <= top;
    if (!d.hasMaterial) {
        left = d.xbar - 0.5, right = d.xbar + 0.5, bottom = d.ybar - 0.5, top = d.ybar + 0.5;
    }
    d.left = left, d.right = right, d.bottom = bottom, d.top = top;

    // A centroid outside the material (a ring of parts, a pair of angles
    // apart) is still inside the frame.
    left = std::min(left, d.xbar), right = std::max(right, d.xbar);
    bottom = std::min(bottom, d.ybar), top = std::max(top, d.ybar);
    const double margin = kFrameMargin * std::max({right - left, top - bottom, 0.5});
    d.frameLeft = left - margin, d.frameRight = right + margin;
    d.frameBottom = bottom - margin, d.frameTop = top + margin;
    d.showZeroX = d.frameLeft <= 0 && 0 <= d.frameRight;
    d.showZeroY = d.frameBottom <= 0 && 0 <= d.frameTop;
    return d;
}

std::string DrawingProblem(const SectionSheetRecord& sheet) {
    double farthest = 0;
    const auto reach = [&](double v) { farthest = std::isnan(v) ? INFINITY : std::max(farthest, std::fabs(v)); };
    // The material as entered, since an outline too far out to be traced
    // would leave its component out of the drawing unseen.
    for (const ComponentLedger& c : sheet.components) {
        const MaterialOutline material = MaterialOf(c.entry);
        for (const MaterialRectangle& r : material.rectangles)
            for (double v : {r.x0, r.x1, r.y0, r.y1}) reach(v);
        for (const MaterialAnnulus& a : material.annuli)
            for (double v : {a.cx - a.outer, a.cx + a.outer, a.cy - a.outer, a.cy + a.outer}) reach(v);
        for (const MaterialPolygon& polygon : material.polygons)
            for (const MaterialPoint& p : polygon.outer) reach(p.x), reach(p.y);
    }
    const SectionDrawing d = DrawingOf(sheet);
    for (double v : {d.frameLeft, d.frameRight, d.frameBottom, d.frameTop, d.xbar, d.ybar}) reach(v);
    for (const DrawnComponent& c : d.components)
        for (const BoundaryLoop& loop : c.loops)
            for (const BoundaryPoint& p : loop.points) reach(p.x), reach(p.y);
    // The frame's sides too: two parts far apart on either side of the origin.
    reach(d.frameRight - d.frameLeft), reach(d.frameTop - d.frameBottom);
    if (farthest <= kMaxDrawnInches) return "";
    if (!std::isfinite(farthest))
        return "the section's extent is not a finite number of inches, which no drawing can scale";
    return "the section reaches " + ShortestText(farthest) + " in, beyond the " + ShortestText(kMaxDrawnInches) +
           " in that a drawing can scale";
}
