#include "model/section_sheet.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "model/component_properties.h"
#include "model/shape_kinds.h"
#include "model/units.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

constexpr double Square(double v) { return v * v; }

// The quarter turn nearest to the rotation, 0..3 (anticlockwise).
int QuarterTurns(double rotation) {
    if (!std::isfinite(rotation)) return 0;
    const double turns = std::fmod(std::nearbyint(rotation / 90), 4.0);
    return (static_cast<int>(turns) + 4) % 4;
}

struct LocalPoint {
    double u = 0, v = 0;
};

// The local point (u, v) turned by q quarter turns about the insertion point
// and placed there. Quarter turns are exact: no sine or cosine.
void Place(const ShapeEntry& e, int q, LocalPoint p, double& x, double& y) {
    double gx = p.u, gy = p.v;
    if (q == 1) gx = -p.v, gy = p.u;
    else if (q == 2) gx = -p.u, gy = -p.v;
    else if (q == 3) gx = p.v, gy = -p.u;
    x = e.insertX + gx;
    y = e.insertY + gy;
}

// The local rectangle between the corners (u0, v0) and (u1, v1), placed.
MaterialRectangle PlacedRectangle(const ShapeEntry& e, int q, double u0, double v0, double u1, double v1) {
    double ax = 0, ay = 0, bx = 0, by = 0;
    Place(e, q, {u0, v0}, ax, ay);
    Place(e, q, {u1, v1}, bx, by);
    return {std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
}

// The closed intervals [a0, a1] and [b0, b1] (a0 <= a1, b0 <= b1): the length
// they share, negative by the gap when they are apart.
double SharedLength(double a0, double a1, double b0, double b1) { return std::min(a1, b1) - std::max(a0, b0); }

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A gap or an overlap of this length or less is contact.
constexpr double kContactLimit = kContactTolerance + kContactRoundingSlack;

bool HasArea(const MaterialRectangle& r) { return r.x1 - r.x0 > kContactLimit && r.y1 - r.y0 > kContactLimit; }
bool HasArea(const MaterialAnnulus& a) { return a.outer - a.inner > kContactLimit; }

// The nearest and farthest distances of the rectangle's points from (cx, cy).
void DistanceRange(const MaterialRectangle& r, double cx, double cy, double& nearest, double& farthest) {
    const double nx = std::clamp(cx, r.x0, r.x1), ny = std::clamp(cy, r.y0, r.y1);
    nearest = std::hypot(nx - cx, ny - cy);
    const double fx = std::max(std::fabs(r.x0 - cx), std::fabs(r.x1 - cx));
    const double fy = std::max(std::fabs(r.y0 - cy), std::fabs(r.y1 - cy));
    farthest = std::hypot(fx, fy);
}

// The radii rho at which a circle about the first annulus's centre runs
// inside the first annulus and meets the second: [lo, hi]. A circle of radius
// rho about c1 reaches the distances |rho - d| to rho + d from c2.
void SharedRadii(const MaterialAnnulus& a, const MaterialAnnulus& b, double& lo, double& hi) {
    const double d = std::hypot(b.cx - a.cx, b.cy - a.cy);
    lo = std::max({a.inner, d - b.outer, b.inner - d});
    hi = std::min(a.outer, d + b.outer);
}

// The two relations piece by piece. A rectangle's points reach every distance
// from a centre between its nearest and its farthest, so it meets an annulus
// exactly when that range meets the annulus's radii; its interior does so in
// an open range, which is a positive area.
bool Overlap(const MaterialRectangle& a, const MaterialRectangle& b) {
    return SharedLength(a.x0, a.x1, b.x0, b.x1) > kContactLimit && SharedLength(a.y0, a.y1, b.y0, b.y1) > kContactLimit;
}
bool Touch(const MaterialRectangle& a, const MaterialRectangle& b) {
    return SharedLength(a.x0, a.x1, b.x0, b.x1) >= -kContactLimit &&
           SharedLength(a.y0, a.y1, b.y0, b.y1) >= -kContactLimit;
}
bool Overlap(const MaterialRectangle& r, const MaterialAnnulus& a) {
    if (!HasArea(r) || !HasArea(a)) return false;
    double nearest = 0, farthest = 0;
    DistanceRange(r, a.cx, a.cy, nearest, farthest);
    return SharedLength(nearest, farthest, a.inner, a.outer) > kContactLimit;
}
bool Touch(const MaterialRectangle& r, const MaterialAnnulus& a) {
    double nearest = 0, farthest = 0;
    DistanceRange(r, a.cx, a.cy, nearest, farthest);
    return SharedLength(nearest, farthest, a.inner, a.outer) >= -kContactLimit;
}
bool Overlap(const MaterialAnnulus& a, const MaterialAnnulus& b) {
    if (!HasArea(a) || !HasArea(b)) return false;
    double lo = 0, hi = 0;
    SharedRadii(a, b, lo, hi);
    return hi - lo > kContactLimit;
}
bool Touch(const MaterialAnnulus& a, const MaterialAnnulus& b) {
    double lo = 0, hi = 0;
    SharedRadii(a, b, lo, hi);
    return hi - lo >= -kContactLimit;
}

template <typename Relation>
bool AnyPair(const MaterialOutline& a, const MaterialOutline& b, Relation relation) {
    for (const MaterialRectangle& r : a.rectangles) {
        for (const MaterialRectangle& s : b.rectangles)
            if (relation(r, s)) return true;
        for (const MaterialAnnulus& s : b.annuli)
            if (relation(r, s)) return true;
    }
    for (const MaterialAnnulus& r : a.annuli) {
        for (const MaterialRectangle& s : b.rectangles)
            if (relation(s, r)) return true;
        for (const MaterialAnnulus& s : b.annuli)
            if (relation(r, s)) return true;
    }
    return false;
}

// The signed area of the loop (anticlockwise positive) inside the rectangle:
// the loop clipped by each of the rectangle's four sides in turn
// (Sutherland-Hodgman), whose shoelace sum is the area shared even for a
// loop that is not convex, the clip window being convex.
double AreaInside(const std::vector<MaterialPoint>& loop, const MaterialRectangle& r) {
    std::vector<MaterialPoint> points = loop, clipped;
    // Side k keeps the points p with inside(p) >= 0.
    const auto inside = [&r](int side, const MaterialPoint& p) {
        switch (side) {
            case 0: return p.x - r.x0;
            case 1: return r.x1 - p.x;
            case 2: return p.y - r.y0;
            default: return r.y1 - p.y;
        }
    };
    for (int side = 0; side < 4 && !points.empty(); ++side) {
        clipped.clear();
        for (size_t i = 0; i < points.size(); ++i) {
            const MaterialPoint& a = points[i];
            const MaterialPoint& b = points[(i + 1) % points.size()];
            const double da = inside(side, a), db = inside(side, b);
            if (da >= 0) clipped.push_back(a);
            if ((da >= 0) != (db >= 0)) {
                const double t = da / (da - db);
                clipped.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
            }
        }
        points.swap(clipped);
    }
    double twice = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const MaterialPoint& a = points[i];
        const MaterialPoint& b = points[(i + 1) % points.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;
}

// Whether the rectangle, drawn in by the contact limit on every side, shares
// an area with the polygon (its outer loop less its holes).
bool Overlap(const MaterialRectangle& r, const MaterialPolygon& p) {
    const MaterialRectangle in{r.x0 + kContactLimit, r.y0 + kContactLimit, r.x1 - kContactLimit, r.y1 - kContactLimit};
    if (!(in.x1 > in.x0 && in.y1 > in.y0)) return false;
    double area = AreaInside(p.outer, in);
    for (const std::vector<MaterialPoint>& hole : p.holes) area += AreaInside(hole, in);
    // Far below any area of material, far above the rounding of the sums.
    constexpr double kLeastSharedArea = 1e-9;
    return area > kLeastSharedArea;
}

bool RectanglesOverlapPolygons(const MaterialOutline& a, const MaterialOutline& b) {
    for (const MaterialRectangle& r : a.rectangles)
        for (const MaterialPolygon& p : b.polygons)
            if (Overlap(r, p)) return true;
    return false;
}

// Distance from the centroid to an extreme fibre, and the modulus over it.
double Modulus(double moment, double distance) { return distance > kNearZero ? moment / distance : kNaN; }

std::string Named(const ComponentLedger& c) { return std::to_string(c.column) + " (" + c.entry.designation + ")"; }

// Roots of the touching relation, by column index into the ledger.
int Root(std::vector<int>& parent, int i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
}

void AddWarnings(SectionSheetRecord& sheet, const RolledMaterialOf& rolled) {
    std::vector<ComponentLedger>& parts = sheet.components;
    const size_t n = parts.size();
    if (n == 0) {
        sheet.warnings.push_back("the section holds no component");
        return;
    }
    for (const ComponentLedger& c : parts)
        if (!IsRealSection(c.entry))
            sheet.warnings.push_back("component " + Named(c) +
                                     " is no real section: a dimension is 0 or less, or a thickness does not fit the "
                                     "shape; its figures describe nothing that can be built");
    if (!(std::fabs(sheet.totals.A) > kNearZero))
        sheet.warnings.push_back(
            "the total area is 0.01 in^2 or less: the centroid is taken as (0, 0) and the radii of gyration as 0");

    std::vector<MaterialOutline> outlines;
    for (const ComponentLedger& c : parts) outlines.push_back(MaterialOf(c.entry));
    std::vector<int> parent(n);
    std::iota(parent.begin(), parent.end(), 0);
    std::vector<bool> joined(n, false);
    // A rolled shape's outline against a component of rectangles; any other
    // pair by the typed pieces. The outline lies within the typed pieces'
    // bounds, so a pair whose bounds are apart needs no outline.
    std::vector<MaterialRectangle> bounds(n, {kInfinity, kInfinity, -kInfinity, -kInfinity});
    for (size_t k = 0; k < n; ++k) {
        MaterialRectangle& b = bounds[k];
        for (const MaterialRectangle& r : outlines[k].rectangles)
            b = {std::min(b.x0, r.x0), std::min(b.y0, r.y0), std::max(b.x1, r.x1), std::max(b.y1, r.y1)};
        for (const MaterialAnnulus& a : outlines[k].annuli)
            b = {std::min(b.x0, a.cx - a.outer), std::min(b.y0, a.cy - a.outer), std::max(b.x1, a.cx + a.outer),
                 std::max(b.y1, a.cy + a.outer)};
    }
    const auto overlap = [&](size_t i, size_t j) {
        if (!rolled || !Overlap(bounds[i], bounds[j])) return OutlinesOverlap(outlines[i], outlines[j]);
        const MaterialOutline* ri = rolled(parts[i].column);
        const MaterialOutline* rj = rolled(parts[j].column);
        if (ri && !rj && outlines[j].annuli.empty()) return OutlinesOverlap(*ri, outlines[j]);
        if (rj && !ri && outlines[i].annuli.empty()) return OutlinesOverlap(outlines[i], *rj);
        return OutlinesOverlap(outlines[i], outlines[j]);
    };
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) {
            if (overlap(i, j)) {
                sheet.anyOverlap = true;
                sheet.warnings.push_back("components " + Named(parts[i]) + " and " + Named(parts[j]) +
                                         " overlap: the shared area is counted twice");
            }
            if (OutlinesTouch(outlines[i], outlines[j])) {
                joined[i] = joined[j] = true;
                parent[Root(parent, static_cast<int>(i))] = Root(parent, static_cast<int>(j));
            }
        }
    }
    if (n == 1) return;
    for (size_t i = 0; i < n; ++i)
        if (!joined[i])
            sheet.warnings.push_back("component " + Named(parts[i]) +
                                     " touches no other: the section acts as one only if its parts are joined");
    // Groups of joined components that do not touch one another; a lone
    // component has had its own warning.
    std::vector<std::vector<int>> groups;
    std::vector<int> groupOfRoot(n, -1);
    for (size_t i = 0; i < n; ++i) {
        const int root = Root(parent, static_cast<int>(i));
        if (groupOfRoot[root] < 0) {
            groupOfRoot[root] = static_cast<int>(groups.size());
            groups.emplace_back();
        }
        groups[groupOfRoot[root]].push_back(parts[i].column);
    }
    std::string described;
    int multiGroups = 0;
    for (const std::vector<int>& group : groups) {
        if (group.size() < 2) continue;
        ++multiGroups;
        described += described.empty() ? "" : "; ";
        for (size_t k = 0; k < group.size(); ++k) described += (k ? ", " : "") + std::to_string(group[k]);
    }
    if (multiGroups >= 2)
        sheet.warnings.push_back("the groups of components " + described +
                                 " touch one another nowhere: the section acts as one only if its parts are joined");
}

}  // namespace

bool IsRealSection(const ShapeEntry& e) {
    const ShapeKind* kind = FindShapeKind(e.kind);
    return kind && kind->isRealSection(e);
}

double OwnProductOfInertia(const ShapeEntry& e) {
    const ShapeKind* kind = FindShapeKind(e.kind);
    if (!kind || !kind->ownProduct) return 0;
    // The stored offsets are exchanged for a quarter turn; take them back to
    // the local frame.
    const bool quarter = IsQuarterTurn(e.rotation);
    const double xBar = quarter ? e.yBar : e.xBar;
    const double yBar = quarter ? e.xBar : e.yBar;
    const double local = kind->ownProduct(e, xBar, yBar);
    // A quarter turn maps (x, y) to (-y, x) or (y, -x): the product changes
    // sign. A half turn maps it to (-x, -y) and keeps it.
    return quarter ? -local : local;
}

PrincipalMoments PrincipalMomentsOf(double ix, double iy, double ixy) {
    PrincipalMoments p;
    const double mean = (ix + iy) / 2;
    const double radius = std::hypot((ix - iy) / 2, ixy);
    // Equal moments and no product: every centroidal axis is principal (a
    // square, a round or a point-symmetric section). Sums of parallel-axis
    // terms leave a rounding difference there that would otherwise turn into
    // an arbitrary axis; the moments are taken as equal and the axis as x.
    if (radius <= kEqualMomentsTolerance * (std::fabs(ix) + std::fabs(iy))) {
        p.i1 = p.i2 = mean;
        p.angle = 0;
        return p;
    }
    p.i1 = mean + radius;
    p.i2 = mean - radius;
    // The moment about the axis at a is ix cos^2 a + iy sin^2 a - ixy sin 2a,
    // greatest where tan 2a = -2 ixy / (ix - iy). atan2 gives 2a in (-pi, pi];
    // -pi (a product of -0 with iy above ix) is the same axis as +pi.
    double a = 0.5 * std::atan2(-2 * ixy, ix - iy);
    if (a <= -kExactPi / 2) a += kExactPi;
    // The angle is atan2's, in radians to the precision of a double: it is
    // brought to degrees with the same pi, so that a principal axis at 45
    // degrees is 45 degrees to the last bits.
    p.angle = a * 180 / kExactPi + 0.0;
    return p;
}

MaterialOutline MaterialOf(const ShapeEntry& e) {
    // Places and turns the kind's pieces onto the global axes.
    class Placer final : public MaterialSink {
    public:
        Placer(const ShapeEntry& e, MaterialOutline& o) : e_(e), o_(o), q_(QuarterTurns(e.rotation)) {}
        void Rectangle(double u0, double v0, double u1, double v1) override {
            o_.rectangles.push_back(PlacedRectangle(e_, q_, u0, v0, u1, v1));
        }
        void Annulus(double inner, double outer) override {
            o_.annuli.push_back({e_.insertX, e_.insertY, inner, outer});
        }

    private:
        const ShapeEntry& e_;
        MaterialOutline& o_;
        int q_;
    };
    MaterialOutline o;
    if (const ShapeKind* kind = FindShapeKind(e.kind)) {
        Placer placer(e, o);
        kind->material(e, placer);
    }
    return o;
}

void TakeOwnProducts(SectionSheetRecord& sheet, const std::function<std::optional<double>(int column)>& own) {
    sheet.Ixy = 0;
    for (ComponentLedger& c : sheet.components) {
        if (const std::optional<double> product = own(c.column)) {
            c.ixy = *product;
            c.partIxy = c.ixy + c.transferXY;
        }
        sheet.Ixy += c.partIxy;
    }
    const PrincipalMoments principal = PrincipalMomentsOf(sheet.totals.Ix, sheet.totals.Iy, sheet.Ixy);
    sheet.I1 = principal.i1;
    sheet.I2 = principal.i2;
    sheet.principalAngle = principal.angle;
}

std::vector<int> OutlineColumns(const SectionSheetRecord& sheet) {
    std::vector<int> columns;
    for (const ComponentLedger& c : sheet.components)
        if (c.outline) columns.push_back(c.column);
    return columns;
}

bool OutlinesOverlap(const MaterialOutline& a, const MaterialOutline& b) {
    return AnyPair(a, b, [](const auto& r, const auto& s) { return Overlap(r, s); }) ||
           RectanglesOverlapPolygons(a, b) || RectanglesOverlapPolygons(b, a);
}

bool OutlinesTouch(const MaterialOutline& a, const MaterialOutline& b) {
    return AnyPair(a, b, [](const auto& r, const auto& s) { return Touch(r, s); });
}

SectionSheetRecord ComputeSectionSheet(const SectionTotalsRecord& totals) {
    return ComputeSectionSheet(totals, ShapeTable, columnCount);
}

SectionSheetRecord ComputeSectionSheet(const SectionTotalsRecord& totals, const ShapeColumns& table, int columnCount,
                                       const RolledMaterialOf& rolled) {
    SectionSheetRecord sheet;
    sheet.totals = totals;
    const int lastColumn = std::clamp(columnCount, 0, kMaxColumns);
    for (int column = 1; column <= lastColumn; ++column) {
        const ShapeEntry& e = table[column];
        if (e.designation.empty()) continue;
        ComponentLedger c;
        c.column = column;
        c.entry = e;
        const GlobalPoint centroid = ComponentCentroid(e);
        c.xc = centroid.x;
        c.yc = centroid.y;
        c.areaXc = e.area * c.xc;
        c.areaYc = e.area * c.yc;
        // The same terms, in the same order, as the totals add up.
        c.transferX = e.area * Square(totals.Ybar - c.yc);
        c.transferY = e.area * Square(totals.Xbar - c.xc);
        c.partIx = e.ix + c.transferX;
        c.partIy = e.iy + c.transferY;
        c.ixy = OwnProductOfInertia(e);
        c.transferXY = e.area * (c.xc - totals.Xbar) * (c.yc - totals.Ybar);
        c.partIxy = c.ixy + c.transferXY;
        sheet.sumAreaXc += c.areaXc;
        sheet.sumAreaYc += c.areaYc;
        sheet.components.push_back(c);
    }
    TakeOwnProducts(sheet, [](int) { return std::nullopt; });

    // Extreme fibres over every piece of every component; a coordinate that
    // is not a number makes the fibre none.
    double top = -std::numeric_limits<double>::infinity(), bottom = -top;
    double right = top, left = bottom;
    bool finite = !sheet.components.empty();
    const auto take = [&](double x0, double y0, double x1, double y1) {
        if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) finite = false;
        left = std::min(left, x0);
        right = std::max(right, x1);
        bottom = std::min(bottom, y0);
        top = std::max(top, y1);
    };
    for (const ComponentLedger& c : sheet.components) {
        const MaterialOutline outline = MaterialOf(c.entry);
        for (const MaterialRectangle& r : outline.rectangles) take(r.x0, r.y0, r.x1, r.y1);
        for (const MaterialAnnulus& a : outline.annuli)
            take(a.cx - a.outer, a.cy - a.outer, a.cx + a.outer, a.cy + a.outer);
    }
    sheet.top = finite ? top : kNaN;
    sheet.bottom = finite ? bottom : kNaN;
    sheet.left = finite ? left : kNaN;
    sheet.right = finite ? right : kNaN;
    sheet.Sxtop = Modulus(totals.Ix, sheet.top - totals.Ybar);
    sheet.Sxbottom = Modulus(totals.Ix, totals.Ybar - sheet.bottom);
    sheet.Syleft = Modulus(totals.Iy, totals.Xbar - sheet.left);
    sheet.Syright = Modulus(totals.Iy, sheet.right - totals.Xbar);

    AddWarnings(sheet, rolled);
    return sheet;
}
