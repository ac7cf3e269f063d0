#include "model/design/section_self_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

#include "model/component_properties.h"
#include "model/rolled/outline_sheet.h"
#include "model/units.h"

namespace {

constexpr int kMostDigits = 15;

// The integrals of 1, x, y, x^2, y^2 and xy over a region, x and y measured
// from a reference point.
struct Integrals {
    double a = 0, x = 0, y = 0, xx = 0, yy = 0, xy = 0;
};
Integrals& operator+=(Integrals& s, const Integrals& t) {
    s.a += t.a, s.x += t.x, s.y += t.y, s.xx += t.xx, s.yy += t.yy, s.xy += t.xy;
    return s;
}

struct Point {
    double x = 0, y = 0;
};

// Green's theorem over a polygon whose vertices run anticlockwise: each edge
// from p to q contributes its cross product c = p.x q.y - q.x p.y times a
// polynomial in its end points.
Integrals PolygonIntegrals(const std::array<Point, 4>& v) {
    Integrals s;
    for (size_t i = 0; i < v.size(); ++i) {
        const Point p = v[i], q = v[(i + 1) % v.size()];
        const double c = p.x * q.y - q.x * p.y;
        s.a += c / 2;
        s.x += (p.x + q.x) * c / 6;
        s.y += (p.y + q.y) * c / 6;
        s.xx += (p.x * p.x + p.x * q.x + q.x * q.x) * c / 12;
        s.yy += (p.y * p.y + p.y * q.y + q.y * q.y) * c / 12;
        s.xy += (p.x * q.y + 2 * p.x * p.y + 2 * q.x * q.y + q.x * p.y) * c / 24;
    }
    return s;
}

// The rectangle as a polygon, corners anticlockwise, about the reference.
std::array<Point, 4> Corners(double x0, double y0, double x1, double y1, Point ref) {
    return {{{x0 - ref.x, y0 - ref.y}, {x1 - ref.x, y0 - ref.y}, {x1 - ref.x, y1 - ref.y}, {x0 - ref.x, y1 - ref.y}}};
}

// A disc of radius r centred at (u, v) from the reference: area pi r^2, its
// own second moments pi r^4 / 4 and no product, moved by the parallel axes.
Integrals DiscIntegrals(double r, double u, double v) {
    Integrals s;
    s.a = kExactPi * r * r;
    const double own = kExactPi * r * r * r * r / 4;
    s.x = s.a * u;
    s.y = s.a * v;
    s.xx = own + s.a * u * u;
    s.yy = own + s.a * v * v;
    s.xy = s.a * u * v;
    return s;
}

// The segment of a disc of radius r above the chord at height c over its
// centre, |c| < r, by Green's theorem along its boundary: the arc from the
// chord's right end at angle ta round to its left end at pi - ta, then the
// chord back. Area = integral of u dv: r^2 (t / 2 + sin 2t / 4) along the arc,
// nothing along the chord. First moment about the centre line = integral of
// -v^2 / 2 du: r^3 / 2 (cos^3 t / 3 - cos t) along the arc, -c^2 s along the
// chord of half length s. Gives the area and the first moment about the chord.
void SegmentAbove(double r, double c, double& area, double& moment) {
    if (!(r > 0) || c >= r) {
        area = moment = 0;
        return;
    }
    if (c <= -r) {
        area = kExactPi * r * r;
        moment = -area * c;
        return;
    }
    const double s = std::sqrt((r - c) * (r + c));
    const double ta = std::atan2(c, s), tb = kExactPi - ta;
    const auto areaAt = [&](double t) { return r * r * (t / 2 + std::sin(2 * t) / 4); };
    const auto momentAt = [&](double t) { return r * r * r / 2 * (std::pow(std::cos(t), 3) / 3 - std::cos(t)); };
    area = areaAt(tb) - areaAt(ta);
    moment = momentAt(tb) - momentAt(ta) - c * c * s - c * area;
}

// The area on each side of y = level and the integral of |y - level| dA,
// directly: rectangles clipped at the level into polygons, discs cut into
// segments.
struct SideIntegrals {
    double below = 0, above = 0, z = 0;
};
// An outline's figures in its local frame: moved back from its insertion
// point.
OutlineFigures LocalFigures(const LedgerOutline& o) {
    OutlineFigures f = o.figures;
    f.xBar -= o.insertX, f.xp -= o.insertX;
    f.yBar -= o.insertY, f.yp -= o.insertY;
    f.extent = {f.extent.xMin - o.insertX, f.extent.xMax - o.insertX, f.extent.yMin - o.insertY,
                f.extent.yMax - o.insertY};
    return f;
}

// An outline as rolled in its local frame, beside the global level of its
// local origin.
using LocalOutlines = std::vector<std::pair<const Outline*, double>>;

SideIntegrals AboutLevel(const std::vector<MaterialOutline>& outlines, const LocalOutlines& rolled, double level) {
    SideIntegrals s;
    const Point ref{0, level};
    // An outline as rolled by Green's theorem along its loops, its arcs by
    // quadrature: never by the closed forms of its pieces.
    for (const auto& [o, origin] : rolled) {
        const LoopsSplit split = LoopsSplitAt(*o, level - origin);
        s.z += split.absoluteMoment;
        s.below += split.areaBelow;
        s.above += LoopsMoments(*o).area - split.areaBelow;
    }
    for (const MaterialOutline& o : outlines) {
        for (const MaterialRectangle& r : o.rectangles) {
            if (r.y1 > level) {
                const Integrals p = PolygonIntegrals(Corners(r.x0, std::max(r.y0, level), r.x1, r.y1, ref));
                s.above += p.a;
                s.z += p.y;
            }
            if (r.y0 < level) {
                const Integrals p = PolygonIntegrals(Corners(r.x0, r.y0, r.x1, std::min(r.y1, level), ref));
                s.below += p.a;
                s.z -= p.y;
            }
        }
        for (const MaterialAnnulus& a : o.annuli) {
            const double c = level - a.cy;
            for (const auto& [radius, sign] : {std::pair(a.outer, 1.0), std::pair(a.inner, -1.0)}) {
                double areaAbove = 0, momentAbove = 0, areaBelow = 0, momentBelow = 0;
                SegmentAbove(radius, c, areaAbove, momentAbove);
                // Below the chord at c is above the chord at -c, upside down.
                SegmentAbove(radius, -c, areaBelow, momentBelow);
                s.above += sign * areaAbove;
                s.below += sign * areaBelow;
                s.z += sign * (momentAbove + momentBelow);
            }
        }
    }
    return s;
}

double Relative(double a, double b, double floor) {
    const double scale = std::max({std::fabs(a), std::fabs(b), floor});
    if (!(scale > 0)) return a == b ? 0 : std::numeric_limits<double>::infinity();
    return std::fabs(a - b) / scale;
}

std::string Number(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.10g", v + 0.0);
    return text;
}

}  // namespace

SelfCheckRecord CheckSectionSheet(const SectionSheetRecord& sheet, const PlasticModuliRecord& plastic) {
    SelfCheckRecord record;
    if (sheet.components.empty()) {
        record.line = "not checked: the section holds no component";
        return record;
    }
    for (const ComponentLedger& c : sheet.components)
        if (!IsRealSection(c.entry)) {
            record.line = "not checked: component " + std::to_string(c.column) + " (" + c.entry.designation +
                          ") is no real section";
            return record;
        }
    if (!(sheet.totals.A > kNearZero)) {
        record.line = "not checked: the total area is 0.01 in^2 or less";
        return record;
    }
    // Figures beyond the largest number compare as nothing but themselves.
    if (!std::isfinite(sheet.totals.A) || !std::isfinite(sheet.totals.Ix) || !std::isfinite(sheet.totals.Iy)) {
        record.line = "not checked: the figures are no finite numbers, since the dimensions overflow";
        return record;
    }

    // The components of typed kinds by their rectangles and annuli; those
    // computed from their outlines as rolled by their loops.
    // About the middle of the section's extent, so that the integrals stay
    // small beside the moments about the centroid.
    const Point ref{(sheet.left + sheet.right) / 2, (sheet.bottom + sheet.top) / 2};
    std::vector<MaterialOutline> outlines;
    // An outline as rolled moved from its insertion point to its place
    // about the reference; for the plastic axes, the outline and its mirror
    // (whose y is the outline's x) in their local frames beside the global
    // level of their origin.
    std::vector<Outline> rolledAboutRef;
    LocalOutlines rolledLevels, mirrorLevels;
    for (const ComponentLedger& c : sheet.components) {
        if (c.outline) {
            rolledAboutRef.push_back(
                Mapped(c.outline->local, 1, 0, 0, 1, c.outline->insertX - ref.x, c.outline->insertY - ref.y));
            rolledLevels.emplace_back(&c.outline->local, c.outline->insertY);
            mirrorLevels.emplace_back(&c.outline->localMirror, c.outline->insertX);
        } else {
            outlines.push_back(MaterialOf(c.entry));
        }
    }
    Integrals sum;
    for (const Outline& o : rolledAboutRef) {
        const AreaMoments m = LoopsMoments(o);
        sum += {m.area, m.sx, m.sy, m.xx, m.yy, m.xy};
    }
    for (const MaterialOutline& o : outlines) {
        for (const MaterialRectangle& r : o.rectangles) sum += PolygonIntegrals(Corners(r.x0, r.y0, r.x1, r.y1, ref));
        for (const MaterialAnnulus& a : o.annuli) {
            const Integrals outer = DiscIntegrals(a.outer, a.cx - ref.x, a.cy - ref.y);
            const Integrals inner = DiscIntegrals(a.inner, a.cx - ref.x, a.cy - ref.y);
            sum += outer;
            sum += {-inner.a, -inner.x, -inner.y, -inner.xx, -inner.yy, -inner.xy};
        }
    }
    const double area = sum.a;
    const double ux = sum.x / area, uy = sum.y / area;  // centroid from the reference
    const double ix = sum.yy - area * uy * uy;
    const double iy = sum.xx - area * ux * ux;
    const double ixy = sum.xy - area * ux * uy;
    const double size = std::max(sheet.right - sheet.left, sheet.top - sheet.bottom);
    const SectionTotalsRecord& t = sheet.totals;
    const auto add = [&](std::string name, double onSheet, double integrated, double floor, bool halving = false) {
        record.figures.push_back({std::move(name), onSheet, integrated, Relative(onSheet, integrated, floor), halving});
    };
    // With the tabulated basis the section's A, centroid and moments sum the
    // table's figures, which no integration of the outline gives: each
    // tabulated component's outline is checked instead, its closed forms
    // against Green's theorem along its loops.
    const bool tabulated = sheet.tabulatedBasis && !sheet.tabulatedColumns.empty();
    if (!tabulated) {
        add("A", t.A, area, 0);
        add("Xbar", t.Xbar, ref.x + ux, size);
        add("Ybar", t.Ybar, ref.y + uy, size);
        add("Ix", t.Ix, ix, 0);
        add("Iy", t.Iy, iy, 0);
        add("Ixy", sheet.Ixy, ixy, (std::fabs(t.Ix) + std::fabs(t.Iy)) / 2);
    } else {
        for (const ComponentLedger& c : sheet.components)
            if (c.outline)
                for (const OutlineCheck& o : CheckOutline(c.outline->local, LocalFigures(*c.outline)))
                    record.figures.push_back({"column " + std::to_string(c.column) + " outline " + o.name, o.pieces,
                                              o.loops, o.relative, false});
    }

    if (plastic.available) {
        std::vector<MaterialOutline> mirrored;
        for (const MaterialOutline& o : outlines) mirrored.push_back(Transposed(o));
        const SideIntegrals x = AboutLevel(outlines, rolledLevels, plastic.x.level);
        const SideIntegrals y = AboutLevel(mirrored, mirrorLevels, plastic.y.level);
        // The table's Z of the one shape the section is is not integrated.
        const auto& shape = sheet.tabulatedShape;
        if (!shape || !std::isfinite(shape->Zx)) add("Zx", plastic.x.Z, x.z, 0);
        if (!shape || !std::isfinite(shape->Zy)) add("Zy", plastic.y.Z, y.z, 0);
        add("area either side of yp", x.below, x.above, area, true);
        add("area either side of xp", y.below, y.above, area, true);
    }

    record.done = true;
    double worst = 0;
    for (const FigureCheck& f : record.figures) {
        worst = std::max(worst, std::isnan(f.relative) ? std::numeric_limits<double>::infinity() : f.relative);
        if (f.relative <= kSelfCheckTolerance) continue;
        if (f.halving)
            record.errors.push_back("error: the " + f.name + " is " + Number(f.sheet) + " below and " +
                                    Number(f.integrated) + " above by an exact integration of the outline");
        else
            record.errors.push_back("error: " + f.name + " is " + Number(f.sheet) + " on the sheet but " +
                                    Number(f.integrated) + " by an exact integration of the outline");
    }
    if (worst == 0) record.digits = kMostDigits;
    else if (std::isfinite(worst))
        record.digits = std::clamp(static_cast<int>(std::floor(-std::log10(worst))), 0, kMostDigits);
    // What the outline integrated was, for a component computed from its
    // outline as rolled.
    std::string rolledColumns;
    for (const ComponentLedger& c : sheet.components)
        if (c.outline) rolledColumns += (rolledColumns.empty() ? "" : ", ") + std::to_string(c.column);
    const std::string plural = rolledColumns.find(',') == std::string::npos ? " " : "s ";
    std::string what = "the figures agree with an exact integration of the outline";
    std::string which;
    if (tabulated) {
        what = rolledColumns.empty() ? "the plastic axes agree with an exact integration of the material"
                                     : "the outline" + std::string(plural == " " ? "" : "s") + " as rolled of column" +
                                           plural + rolledColumns +
                                           " (closed forms against Green's theorem along the loops) and the plastic "
                                           "axes of the material agree";
        which = "; the section's A, Ix, Iy, Ixy and centroid sum the table's figures and are not integrated";
    } else if (!rolledColumns.empty()) {
        what += " (column" + plural + rolledColumns + " as rolled, along its arcs by Gauss-Legendre quadrature)";
    }
    if (record.errors.empty()) {
        record.line = "checked: " + what + " to " + std::to_string(record.digits) + " digits" + which;
    } else {
        std::string names;
        for (const FigureCheck& f : record.figures)
            if (!(f.relative <= kSelfCheckTolerance)) names += (names.empty() ? "" : ", ") + f.name;
        record.line = "checked: " + names + " disagree" + (names.find(',') == std::string::npos ? "s" : "") +
                      " with an exact integration of the outline" + which;
    }
    return record;
}
