#include "model/design/plastic_moduli.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/component_properties.h"
#include "model/rolled/outline_sheet.h"
#include "model/units.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A band of levels is taken to halve the area when the area below differs
// from half the total by no more than this share of the total: the rounding
// of a sum of a few dozen pieces, far below any figure the sheet prints.
constexpr double kHalvingTolerance = 1e-12;

// The rectangle's material below and above y = level. The part below spans
// y0 .. min(y1, level), the part above max(y0, level) .. y1; each is a
// rectangle whose centroid lies halfway up it.
MaterialSplit Split(const MaterialRectangle& r, double level) {
    MaterialSplit s;
    const double w = r.x1 - r.x0;
    const double belowTop = std::min(r.y1, level);
    if (belowTop > r.y0) {
        s.areaBelow = w * (belowTop - r.y0);
        s.momentBelow = s.areaBelow * (level - (r.y0 + belowTop) / 2);
    }
    const double aboveBottom = std::max(r.y0, level);
    if (r.y1 > aboveBottom) {
        s.areaAbove = w * (r.y1 - aboveBottom);
        s.momentAbove = s.areaAbove * ((aboveBottom + r.y1) / 2 - level);
    }
    return s;
}

// A disc of radius radius whose centre lies c below the line (c = level -
// centre). The segment above a chord at height c over the centre has area
// R^2 acos(c/R) - c sqrt(R^2 - c^2) and first moment about the centre line
// 2/3 (R^2 - c^2)^(3/2); the segment below is the one above the chord at -c
// seen upside down.
MaterialSplit SplitDisc(double radius, double c) {
    MaterialSplit s;
    if (!(radius > 0)) return s;
    const double full = kExactPi * radius * radius;
    if (c >= radius) {
        s.areaBelow = full;
        s.momentBelow = full * c;
        return s;
    }
    if (c <= -radius) {
        s.areaAbove = full;
        s.momentAbove = -full * c;
        return s;
    }
    const double halfChord = std::sqrt((radius - c) * (radius + c));
    const double cap = 2.0 / 3.0 * halfChord * halfChord * halfChord;
    s.areaAbove = radius * radius * std::acos(c / radius) - c * halfChord;
    s.areaBelow = radius * radius * std::acos(-c / radius) + c * halfChord;
    s.momentAbove = cap - c * s.areaAbove;
    s.momentBelow = cap + c * s.areaBelow;
    return s;
}

MaterialSplit Split(const MaterialAnnulus& a, double level) {
    const MaterialSplit outer = SplitDisc(a.outer, level - a.cy);
    const MaterialSplit inner = SplitDisc(a.inner, level - a.cy);
    return {outer.areaBelow - inner.areaBelow, outer.areaAbove - inner.areaAbove, outer.momentBelow - inner.momentBelow,
            outer.momentAbove - inner.momentAbove};
}

double AreaBelow(const std::vector<ComponentMaterial>& materials, double level) {
    double area = 0;
    for (const ComponentMaterial& m : materials) area += SplitAtLevel(m, level).areaBelow;
    return area;
}

// The least level between lo and hi, to the last bit, at which the area
// below reaches the target; the area below is a non-decreasing function of
// the level.
double LeastLevelReaching(const std::vector<ComponentMaterial>& outlines, double target, double lo, double hi) {
    // The false position with the Illinois step narrows the bracket to a few
    // units of the last place in a handful of steps (the area below is
    // smooth between breaks); halving then finds the last bit. Throughout,
    // the area below lo falls short of the target and that below hi does not.
    double gLo = AreaBelow(outlines, lo) - target, gHi = AreaBelow(outlines, hi) - target;
    int side = 0;
    for (int step = 0; step < 60 && gLo < 0 && gHi >= 0; ++step) {
        if (!(hi - lo > 1e-14 * std::max({std::fabs(lo), std::fabs(hi), hi - lo}))) break;
        double mid = gHi - gLo > 0 ? lo - gLo * (hi - lo) / (gHi - gLo) : lo + (hi - lo) / 2;
        if (!(mid > lo && mid < hi)) mid = lo + (hi - lo) / 2;
        const double g = AreaBelow(outlines, mid) - target;
        if (g >= 0) {
            hi = mid, gHi = g;
            if (side == 1) gLo /= 2;
            side = 1;
        } else {
            lo = mid, gLo = g;
            if (side == -1) gHi /= 2;
            side = -1;
        }
    }
    while (true) {
        const double mid = lo + (hi - lo) / 2;
        if (!(mid > lo && mid < hi)) break;
        (AreaBelow(outlines, mid) >= target ? hi : lo) = mid;
    }
    return hi;
}

// Whether a ring's outline or a rolled outline reaches into the open band of
// levels (a, b): there the area below is no linear function of the level.
bool CurvedWithin(const std::vector<ComponentMaterial>& materials, double a, double b) {
    for (const ComponentMaterial& m : materials) {
        if (m.outline) {
            const OutlineExtent& x = m.outline->figures.extent;
            const double lo = m.mirrored ? x.xMin : x.yMin, hi = m.mirrored ? x.xMax : x.yMax;
            if (lo < b && hi > a) return true;
        }
        for (const MaterialAnnulus& r : m.typed.annuli)
            if (r.outer > 0 && r.cy - r.outer < b && r.cy + r.outer > a) return true;
    }
    return false;
}

// The levels at which a rolled outline's width changes its law: the corners
// of its polygons, the centres, ends and tops and bottoms of its sectors,
// moved by shift.
void AddBreaks(const Outline& outline, double shift, std::vector<double>& breaks) {
    for (const OutlinePiece& p : outline.pieces) {
        if (!p.sector) {
            for (const OutlinePoint& c : p.corners) breaks.push_back(c.y + shift);
            continue;
        }
        for (double y :
             {p.centre.y - p.radius, p.centre.y, p.centre.y + p.radius, p.centre.y + p.radius * std::sin(p.start),
              p.centre.y + p.radius * std::sin(p.start + p.sweep)})
            breaks.push_back(y + shift);
    }
}

PlasticAxis AxisOf(const SectionSheetRecord& sheet, const std::vector<ComponentMaterial>& outlines, double Smin) {
    PlasticAxis axis;
    axis.level = HalvingLevel(outlines);
    for (size_t i = 0; i < outlines.size(); ++i) {
        PlasticLedger line;
        line.column = sheet.components[i].column;
        line.split = SplitAtLevel(outlines[i], axis.level);
        axis.total += line.split;
        axis.components.push_back(line);
    }
    axis.Z = axis.total.momentBelow + axis.total.momentAbove;
    axis.Smin = Smin;
    axis.shapeFactor = std::isfinite(Smin) && Smin > 0 ? axis.Z / Smin : kNaN;
    return axis;
}

}  // namespace

MaterialSplit& operator+=(MaterialSplit& a, const MaterialSplit& b) {
    a.areaBelow += b.areaBelow;
    a.areaAbove += b.areaAbove;
    a.momentBelow += b.momentBelow;
    a.momentAbove += b.momentAbove;
    return a;
}

MaterialSplit SplitAtLevel(const MaterialOutline& outline, double level) {
    MaterialSplit s;
    for (const MaterialRectangle& r : outline.rectangles) s += Split(r, level);
    for (const MaterialAnnulus& a : outline.annuli) s += Split(a, level);
    return s;
}

ComponentMaterial MaterialOfComponent(const ComponentLedger& c, bool mirrored) {
    ComponentMaterial m;
    m.mirrored = mirrored;
    if (c.outline) m.outline = c.outline.get();
    else m.typed = mirrored ? Transposed(MaterialOf(c.entry)) : MaterialOf(c.entry);
    return m;
}

MaterialSplit SplitAtLevel(const ComponentMaterial& m, double level) {
    if (!m.outline) return SplitAtLevel(m.typed, level);
    // On the outline's local frame, the level measured from its insertion
    // point: the moments about the line do not depend on where it lies.
    const Outline& outline = m.mirrored ? m.outline->localMirror : m.outline->local;
    const AreaMoments& whole = m.mirrored ? m.outline->mirrorMoments : m.outline->moments;
    const double local = level - (m.mirrored ? m.outline->insertX : m.outline->insertY);
    const CutPart below = PiecesBelow(outline, local);
    MaterialSplit s;
    s.areaBelow = below.area;
    s.areaAbove = whole.area - below.area;
    s.momentBelow = local * below.area - below.sy;
    s.momentAbove = (whole.sy - below.sy) - local * s.areaAbove;
    return s;
}

MaterialOutline Transposed(const MaterialOutline& outline) {
    MaterialOutline t;
    for (const MaterialRectangle& r : outline.rectangles) t.rectangles.push_back({r.y0, r.x0, r.y1, r.x1});
    for (const MaterialAnnulus& a : outline.annuli) t.annuli.push_back({a.cy, a.cx, a.inner, a.outer});
    return t;
}

double MaterialArea(const std::vector<ComponentMaterial>& outlines) {
    double area = 0;
    for (const ComponentMaterial& m : outlines)
        area += m.outline ? m.outline->moments.area
                          : SplitAtLevel(m.typed, std::numeric_limits<double>::infinity()).areaBelow;
    return area;
}

double HalvingLevel(const std::vector<ComponentMaterial>& outlines) {
    // The levels where the width of the material changes its law: the edges
    // of the rectangles and the tops and bottoms of the circles. Between two
    // of them the area below is linear in the level, or smooth where a ring
    // runs through.
    std::vector<double> breaks;
    for (const ComponentMaterial& m : outlines) {
        if (m.outline)
            AddBreaks(m.mirrored ? m.outline->localMirror : m.outline->local,
                      m.mirrored ? m.outline->insertX : m.outline->insertY, breaks);
        for (const MaterialRectangle& r : m.typed.rectangles) breaks.insert(breaks.end(), {r.y0, r.y1});
        for (const MaterialAnnulus& a : m.typed.annuli)
            breaks.insert(breaks.end(), {a.cy - a.outer, a.cy + a.outer, a.cy - a.inner, a.cy + a.inner});
    }
    const double total = MaterialArea(outlines);
    if (breaks.empty() || !(total > 0) || !std::isfinite(total)) return kNaN;
    for (double b : breaks)
        if (!std::isfinite(b)) return kNaN;
    std::sort(breaks.begin(), breaks.end());
    breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());
    // The area below each break, found when it is first asked for: the area
    // below rises with the level, so a search by halves asks for few.
    std::vector<double> below(breaks.size(), kNaN);
    const auto belowAt = [&](size_t i) {
        if (std::isnan(below[i])) below[i] = AreaBelow(outlines, breaks[i]);
        return below[i];
    };

    // The breaks whose area below lies within the tolerance of half the
    // total run from `first` to `last`. One such break is the level (a
    // joint at mid-area); several mark a gap between parts, and the level is
    // its middle; none put the level between the two breaks around half.
    const double half = total / 2, slack = kHalvingTolerance * total;
    // first: the least break whose area below reaches half less the slack
    // (the last break when none does); last: the greatest from first on
    // whose area below stays within half and the slack (first when none).
    size_t first = 0, count = breaks.size() - 1;
    while (count > 0) {
        const size_t step = count / 2, at = first + step;
        if (belowAt(at) < half - slack) first = at + 1, count -= step + 1;
        else count = step;
    }
    size_t last = first;
    for (size_t lo = first + 1, hi = breaks.size(); lo < hi;) {
        const size_t mid = lo + (hi - lo) / 2;
        if (belowAt(mid) <= half + slack) last = mid, lo = mid + 1;
        else hi = mid;
    }
    belowAt(first);
    if (first > 0) belowAt(first - 1);
    if (std::fabs(below[first] - half) <= slack) return breaks[first] + (breaks[last] - breaks[first]) / 2;
    if (first == 0) return breaks[0];
    const double a = breaks[first - 1], b = breaks[first];
    if (CurvedWithin(outlines, a, b)) return LeastLevelReaching(outlines, half, a, b);
    const double level = a + (half - below[first - 1]) * (b - a) / (below[first] - below[first - 1]);
    return std::clamp(level, a, b);
}

double LeastModulus(double a, double b) {
    if (!std::isfinite(a)) return std::isfinite(b) ? b : kNaN;
    if (!std::isfinite(b)) return a;
    return std::min(a, b);
}

PlasticModuliRecord ComputePlasticModuli(const SectionSheetRecord& sheet) {
    PlasticModuliRecord record;
    const auto none = [&](std::string why) {
        record.warning = "no plastic figures: " + std::move(why);
        // The elastic moduli stand beside the plastic ones even so.
        record.x = PlasticAxis{kNaN, kNaN, LeastModulus(sheet.Sxtop, sheet.Sxbottom), kNaN, {}, {}};
        record.y = PlasticAxis{kNaN, kNaN, LeastModulus(sheet.Syleft, sheet.Syright), kNaN, {}, {}};
        return record;
    };
    if (sheet.components.empty()) return none("the section holds no component");
    for (const ComponentLedger& c : sheet.components)
        if (!IsRealSection(c.entry))
            return none("component " + std::to_string(c.column) + " (" + c.entry.designation + ") is no real section");
    if (!(sheet.totals.A > kNearZero)) return none("the total area is 0.01 in^2 or less");

    std::vector<ComponentMaterial> outlines, mirrored;
    for (const ComponentLedger& c : sheet.components) {
        outlines.push_back(MaterialOfComponent(c, false));
        mirrored.push_back(MaterialOfComponent(c, true));
    }
    const double area = MaterialArea(outlines);
    if (!std::isfinite(area)) return none("the material's area is no finite number: its dimensions overflow");
    if (!(area > kNearZero)) return none("the material's area is 0.01 in^2 or less");
    record.x = AxisOf(sheet, outlines, LeastModulus(sheet.Sxtop, sheet.Sxbottom));
    record.y = AxisOf(sheet, mirrored, LeastModulus(sheet.Syleft, sheet.Syright));
    if (!std::isfinite(record.x.Z) || !std::isfinite(record.y.Z) || !std::isfinite(record.x.level) ||
        !std::isfinite(record.y.level))
        return none("the material's outline is not finite");
    record.available = true;
    // The table's Zx and Zy of the one shape the section is, with the
    // tabulated basis; the axes are the material's.
    if (const auto& t = sheet.tabulatedShape) {
        for (auto [axis, z] : {std::pair{&record.x, t->Zx}, std::pair{&record.y, t->Zy}}) {
            if (!std::isfinite(z)) continue;
            axis->Z = z;
            axis->shapeFactor = std::isfinite(axis->Smin) && axis->Smin > 0 ? z / axis->Smin : kNaN;
        }
    }
    return record;
}
