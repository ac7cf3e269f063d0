#include "model/torsion/torsion_analysis.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <limits>
#include <numbers>
#include <numeric>
#include <utility>

#include "model/rolled/outline_sheet.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::string Percent(double fraction) {
    char text[40];
    std::snprintf(text, sizeof text, "%.2g %%", 100 * fraction);
    return text;
}

// The change from a to b relative to b. Cw is measured against a floor of
// 1e-4 Ip A (in^6): a section that hardly warps (a tube, a pipe, a solid
// round) has a Cw near zero whose relative change means nothing.
double Change(double a, double b, double floor = 0) {
    if (!std::isfinite(a) || !std::isfinite(b)) return kNaN;
    const double scale = std::max(std::fabs(b), floor);
    return scale > 0 ? std::fabs(b - a) / scale : 0;
}

}  // namespace

double RectangleTorsionConstant(double a, double b) {
    if (a < b) std::swap(a, b);
    if (!(b > 0) || !std::isfinite(a)) return kNaN;
    double sum = 0;
    // The terms fall as 1 / n^5: by n = 201 the rest is below 1e-12 of the sum.
    for (int n = 1; n < 202; n += 2) sum += std::tanh(n * std::numbers::pi * a / (2 * b)) / std::pow(n, 5);
    return (1.0 / 3 - 64 / std::pow(std::numbers::pi, 5) * (b / a) * sum) * a * b * b * b;
}

double FirstSizeFactor(MeshDensity density) {
    switch (density) {
        case MeshDensity::Coarse: return 2.0;
        case MeshDensity::Fine: return 0.5;
        case MeshDensity::Normal: break;
    }
    return 1.0;
}

double SettlingChange(MeshDensity density) {
    switch (density) {
        case MeshDensity::Coarse: return 0.02;
        case MeshDensity::Fine: return 0.001;
        case MeshDensity::Normal: break;
    }
    return kConvergedChange;
}

namespace {

// The structured meshes divide the elements of the first mesh into these
// many each way, one mesh after another: elements 1, 4, 9, 16 and 36 times
// the first mesh's. The triangles' meshes halve their sides instead.
constexpr std::array<int, kMostMeshLevels> kDivisions = {1, 2, 3, 4, 6};

// An estimate of a figure from the last three meshes, f0 (coarsest) to f2.
struct Estimate {
    double value = kNaN;
    double error = kNaN;  // absolute
    bool extrapolated = false;
};

// The error of a figure of a mesh of element size h (relative to the first
// mesh's) is taken as C h^p, p found from the meshes. A section with
// re-entrant corners takes two terms instead, A h^kCornerRate + B
// h^kSmoothRate: the first from the corners, where the warping function is
// singular (near a corner of 270 degrees it goes as r^(2/3), and the
// energy's error as h^(4/3)), the second from the smooth remainder
// (quadratic elements: h^4). The first is small but shrinks slowly, the
// second is large on a coarse mesh and shrinks fast; where they have
// opposite signs the figures first fall and then rise, and no single rate
// describes them.
constexpr double kCornerRate = 4.0 / 3;
constexpr double kSmoothRate = 4.0;
// The single rates believed: outside them the meshes are not yet fine
// enough for the error to shrink steadily, and no extrapolation is made.
constexpr double kSlowestRate = 0.5;
constexpr double kFastestRate = 12;

// Richardson extrapolation from three meshes, coarse to fine, of relative
// sizes h0 > h1 > h2: the terms of the error follow from the changes f0 - f1
// and f1 - f2, the extrapolated figure F (f2 less the terms on the finest
// mesh) is given, and the sizes of the terms, the finest mesh's own error, are
// stated as its error: far more than what is left in F. Where the changes
// do not fit the terms, f2 is given with the larger change as its error.
// Changes within rounding of the scale count as none.
Estimate Extrapolate(const std::array<double, 3>& h, double f0, double f1, double f2, double scale, bool corners) {
    Estimate e;
    if (!std::isfinite(f0) || !std::isfinite(f1) || !std::isfinite(f2)) return e;
    const double d1 = f0 - f1, d2 = f1 - f2, rounding = 1e-11 * std::fabs(scale);
    e.value = f2;
    e.error = std::max(std::fabs(d1), std::fabs(d2)) + rounding;
    if (std::fabs(d2) <= rounding && std::fabs(d1) <= 1e3 * rounding) return e;
    const auto power = [&](size_t k, double p) { return std::pow(h[k], p); };
    double terms = 0, size = 0;
    if (corners) {
        const double a11 = power(0, kCornerRate) - power(1, kCornerRate),
                     a12 = power(0, kSmoothRate) - power(1, kSmoothRate);
        const double a21 = power(1, kCornerRate) - power(2, kCornerRate),
                     a22 = power(1, kSmoothRate) - power(2, kSmoothRate);
        const double det = a11 * a22 - a12 * a21;
        if (!(std::fabs(det) > 0)) return e;
        const double A = (d1 * a22 - a12 * d2) / det, B = (a11 * d2 - a21 * d1) / det;
        const double corner = A * power(2, kCornerRate), smooth = B * power(2, kSmoothRate);
        terms = corner + smooth;
        size = std::fabs(corner) + std::fabs(smooth);
    } else {
        if (d1 == 0 || d2 / d1 <= 0) return e;
        // (h0^p - h1^p) / (h1^p - h2^p) grows with p: bisection for the ratio seen.
        const auto ratio = [&](double p) { return (power(0, p) - power(1, p)) / (power(1, p) - power(2, p)); };
        const double seen = d1 / d2;
        double lo = kSlowestRate, hi = kFastestRate;
        if (seen < ratio(lo) || seen > ratio(hi)) return e;
        for (int i = 0; i < 60; ++i) {
            const double mid = (lo + hi) / 2;
            (ratio(mid) < seen ? lo : hi) = mid;
        }
        const double p = (lo + hi) / 2;
        terms = d2 * power(2, p) / (power(1, p) - power(2, p));
        size = std::fabs(terms);
    }
    if (!std::isfinite(terms)) return e;
    e.value = f2 - terms;
    e.error = size + rounding;
    e.extrapolated = true;
    return e;
}

// Whether the outline of the mesh turns into the material anywhere by more
// than 20 degrees: a re-entrant corner (a circle's polygon turns by far less
// at each of its corners). Every loop has the material on its left.
bool HasReentrantCorner(const SectionMesh& mesh) {
    const double sine = std::sin(20 * std::numbers::pi / 180);
    for (const std::vector<MeshNode>& loop : mesh.boundary) {
        const size_t n = loop.size();
        for (size_t i = 0; i < n; ++i) {
            const MeshNode &a = loop[(i + n - 1) % n], &b = loop[i], &c = loop[(i + 1) % n];
            const double ux = b.x - a.x, uy = b.y - a.y, vx = c.x - b.x, vy = c.y - b.y;
            const double cross = ux * vy - uy * vx, lengths = std::hypot(ux, uy) * std::hypot(vx, vy);
            if (lengths > 0 && cross < -sine * lengths) return true;
        }
    }
    return false;
}

// How two parts meet: not at all, only at a point, or along a side or over
// an area (joined).
enum class Contact { None, Point, Joined };

double Gap(double a0, double a1, double b0, double b1) { return std::max(a0, b0) - std::min(a1, b1); }

Contact RectangleContact(const MaterialRectangle& a, const MaterialRectangle& b) {
    const double tol = kContactTolerance + kContactRoundingSlack;
    // Overlap along each axis (negative: a gap).
    const double ox = -Gap(a.x0, a.x1, b.x0, b.x1), oy = -Gap(a.y0, a.y1, b.y0, b.y1);
    if (ox < -tol || oy < -tol) return Contact::None;
    if ((ox > tol && oy >= -tol) || (oy > tol && ox >= -tol)) return Contact::Joined;
    return Contact::Point;
}

// The least and greatest distance from (cx, cy) to the points of a rectangle.
std::pair<double, double> DistanceRange(double cx, double cy, const MaterialRectangle& r) {
    const double nx = std::clamp(cx, r.x0, r.x1) - cx, ny = std::clamp(cy, r.y0, r.y1) - cy;
    const double fx = std::max(std::fabs(r.x0 - cx), std::fabs(r.x1 - cx));
    const double fy = std::max(std::fabs(r.y0 - cy), std::fabs(r.y1 - cy));
    return {std::hypot(nx, ny), std::hypot(fx, fy)};
}

// A ring and a rectangle: joined when they share an area, however thin (the
// polygon of the circle, whose corners lie on it, overlaps the rectangle too
// where the circle crosses one of the rectangle's sides at a corner of it);
// a point contact when the circle comes within the tolerance of it.
Contact RingContact(const MaterialAnnulus& g, const MaterialRectangle& r) {
    const double tol = kContactTolerance + kContactRoundingSlack;
    const auto [near, far] = DistanceRange(g.cx, g.cy, r);
    if (near > g.outer + tol || far < g.inner - tol) return Contact::None;
    if (near < g.outer && far > g.inner) return Contact::Joined;
    return Contact::Point;
}

Contact RingsContact(const MaterialAnnulus& a, const MaterialAnnulus& b) {
    const double tol = kContactTolerance + kContactRoundingSlack;
    const double d = std::hypot(a.cx - b.cx, a.cy - b.cy);
    // The farthest point of each from the other's centre, the nearest.
    if (d > a.outer + b.outer + tol || d + b.outer < a.inner - tol || d + a.outer < b.inner - tol) return Contact::None;
    if (d < a.outer + b.outer && d + b.outer > a.inner && d + a.outer > b.inner) return Contact::Joined;
    return Contact::Point;
}

// A part drawn as polygons (a rolled shape's outline) is taken as joined
// to every other: the mesh alone finds how they touch, and the check of the
// pieces leaves it out.
Contact PartsContact(const MaterialOutline& a, const MaterialOutline& b) {
    if (!a.polygons.empty() || !b.polygons.empty()) return Contact::Joined;
    Contact most = Contact::None;
    const auto take = [&](Contact c) { most = std::max(most, c); };
    for (const MaterialRectangle& r : a.rectangles) {
        for (const MaterialRectangle& s : b.rectangles) take(RectangleContact(r, s));
        for (const MaterialAnnulus& g : b.annuli) take(RingContact(g, r));
    }
    for (const MaterialAnnulus& g : a.annuli) {
        for (const MaterialRectangle& s : b.rectangles) take(RingContact(g, s));
        for (const MaterialAnnulus& h : b.annuli) take(RingsContact(g, h));
    }
    return most;
}

int Root(std::vector<int>& parent, int i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
}

// A point well inside a part's material: the middle of its first rectangle,
// or halfway through a ring's wall. False for a part of no material.
bool InsidePoint(const MaterialOutline& o, double& x, double& y) {
    for (const MaterialRectangle& r : o.rectangles) {
        if (r.x1 > r.x0 && r.y1 > r.y0) {
            x = (r.x0 + r.x1) / 2;
            y = (r.y0 + r.y1) / 2;
            return true;
        }
    }
    for (const MaterialAnnulus& g : o.annuli) {
        if (g.outer > g.inner) {
            x = g.cx + (g.inner + g.outer) / 2;
            y = g.cy;
            return true;
        }
    }
    return false;
}

// Whether a part has any material: a rectangle or ring of some area, or a
// polygon.
bool HasMaterial(const MaterialOutline& o) {
    double x = 0, y = 0;
    return InsidePoint(o, x, y) || !o.polygons.empty();
}

// The piece of the element whose corners hold (x, y), or -1.
int PieceAt(const SectionMesh& mesh, double x, double y) {
    const auto side = [&](const MeshNode& a, const MeshNode& b) {
        return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
    };
    for (const MeshQuad& q : mesh.quads) {
        bool inside = true;
        for (int i = 0; i < 4 && inside; ++i)
            inside = side(mesh.nodes[q.nodes[i]], mesh.nodes[q.nodes[(i + 1) % 4]]) >= 0;
        if (inside) return q.piece;
    }
    for (const MeshTriangle& t : mesh.triangles) {
        bool inside = true;
        for (int i = 0; i < 3 && inside; ++i)
            inside = side(mesh.nodes[t.nodes[i]], mesh.nodes[t.nodes[(i + 1) % 3]]) >= 0;
        if (inside) return t.piece;
    }
    return -1;
}

// The parts as they touch, and the mesh's pieces of them: empty when they
// agree, otherwise what is wrong.
std::string CheckPieces(const std::vector<MaterialOutline>& material, const std::vector<int>& groupOf,
                        const SectionMesh& mesh) {
    std::vector<int> pieceOf(material.size(), -1);
    for (size_t i = 0; i < material.size(); ++i) {
        double x = 0, y = 0;
        if (material[i].polygons.empty() && InsidePoint(material[i], x, y)) pieceOf[i] = PieceAt(mesh, x, y);
    }
    for (size_t i = 0; i < material.size(); ++i) {
        for (size_t j = i + 1; j < material.size(); ++j) {
            if (pieceOf[i] < 0 || pieceOf[j] < 0) continue;
            const bool meshed = pieceOf[i] == pieceOf[j], touching = groupOf[i] == groupOf[j];
            if (meshed && !touching) return "the mesh joins parts that are apart";
            if (!meshed && touching) return "the mesh parts material that is joined";
        }
    }
    return "";
}

// Calls f(x, y) with points whose bounding box is the outline's: the
// corners of its rectangles, of the squares round its circles and its
// polygons' outer corners.
template <class F>
void ForEachBoundingPoint(const MaterialOutline& o, const F& f) {
    for (const MaterialRectangle& r : o.rectangles) {
        f(r.x0, r.y0);
        f(r.x1, r.y1);
    }
    for (const MaterialAnnulus& g : o.annuli) {
        f(g.cx - g.outer, g.cy - g.outer);
        f(g.cx + g.outer, g.cy + g.outer);
    }
    for (const MaterialPolygon& p : o.polygons)
        for (const MaterialPoint& q : p.outer) f(q.x, q.y);
}

// A part's material in a form that is the same for every copy of it moved,
// turned by quarter turns or mirrored (all of which leave J as it is): of
// the eight such turns of it, each moved to the origin with its coordinates
// rounded to a billionth of its extent, the least in order. Two parts with
// the same form have the same J.
std::vector<double> CongruenceForm(const MaterialOutline& o) {
    double extent = 0;
    {
        double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
        const auto take = [&](double x, double y) {
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        };
        ForEachBoundingPoint(o, take);
        extent = std::max(x1 - x0, y1 - y0);
    }
    if (!(extent > 0) || !std::isfinite(extent)) return {};
    const double quantum = 1e-9 * extent;
    std::vector<double> best;
    for (int turn = 0; turn < 8; ++turn) {
        const bool swap = (turn & 4) != 0, flipX = (turn & 1) != 0, flipY = (turn & 2) != 0;
        // A mirror reverses the order of a loop's points.
        const bool mirrored = ((swap ? 1 : 0) + (flipX ? 1 : 0) + (flipY ? 1 : 0)) % 2 == 1;
        const auto map = [&](double x, double y) {
            if (swap) std::swap(x, y);
            return std::pair<double, double>{flipX ? -x : x, flipY ? -y : y};
        };
        double mx = INFINITY, my = INFINITY;
        const auto low = [&](double x, double y) {
            const auto [u, v] = map(x, y);
            mx = std::min(mx, u);
            my = std::min(my, v);
        };
        ForEachBoundingPoint(o, low);
        const auto round = [&](double v) { return std::round(v / quantum); };
        const auto point = [&](double x, double y) {
            const auto [u, v] = map(x, y);
            return std::array<double, 2>{round(u - mx), round(v - my)};
        };
        std::vector<double> form;
        std::vector<std::array<double, 4>> boxes;
        for (const MaterialRectangle& r : o.rectangles) {
            const auto a = point(r.x0, r.y0), b = point(r.x1, r.y1);
            boxes.push_back({std::min(a[0], b[0]), std::min(a[1], b[1]), std::max(a[0], b[0]), std::max(a[1], b[1])});
        }
        std::sort(boxes.begin(), boxes.end());
        form.push_back(static_cast<double>(boxes.size()));
        for (const auto& b : boxes) form.insert(form.end(), b.begin(), b.end());
        std::vector<std::array<double, 4>> rings;
        for (const MaterialAnnulus& g : o.annuli) {
            const auto c = point(g.cx, g.cy);
            rings.push_back({c[0], c[1], round(g.inner), round(g.outer)});
        }
        std::sort(rings.begin(), rings.end());
        form.push_back(static_cast<double>(rings.size()));
        for (const auto& g : rings) form.insert(form.end(), g.begin(), g.end());
        // A loop from its least point on, in the turned order.
        const auto loop = [&](const std::vector<MaterialPoint>& points) {
            std::vector<std::array<double, 2>> q;
            for (const MaterialPoint& p : points) q.push_back(point(p.x, p.y));
            if (mirrored) std::reverse(q.begin(), q.end());
            if (!q.empty()) std::rotate(q.begin(), std::min_element(q.begin(), q.end()), q.end());
            std::vector<double> out = {static_cast<double>(q.size())};
            for (const auto& p : q) out.insert(out.end(), p.begin(), p.end());
            return out;
        };
        std::vector<std::vector<double>> polygons;
        for (const MaterialPolygon& p : o.polygons) {
            std::vector<double> shape = loop(p.outer);
            std::vector<std::vector<double>> holes;
            for (const std::vector<MaterialPoint>& h : p.holes) holes.push_back(loop(h));
            std::sort(holes.begin(), holes.end());
            shape.push_back(static_cast<double>(holes.size()));
            for (const std::vector<double>& h : holes) shape.insert(shape.end(), h.begin(), h.end());
            shape.push_back(round(p.thickness));
            polygons.push_back(std::move(shape));
        }
        std::sort(polygons.begin(), polygons.end());
        form.push_back(static_cast<double>(polygons.size()));
        for (const std::vector<double>& p : polygons) form.insert(form.end(), p.begin(), p.end());
        if (best.empty() || form < best) best = std::move(form);
    }
    return best;
}

std::string PartName(const TorsionSettings& settings, size_t i) {
    return i < settings.partNames.size() ? settings.partNames[i] : "part " + std::to_string(i + 1);
}

}  // namespace

// The analysis of material whose parts are groupOf[i] (the parts as they
// touch): its meshes, their estimates, the check that the mesh's pieces are
// the groups, and the warnings on settling.
TorsionRecord AnalyseMaterial(const std::vector<MaterialOutline>& material, const TorsionSettings& settings,
                              const std::vector<int>& groupOf) {
    TorsionRecord record;
    record.changeJ = record.changeCw = kNaN;
    record.errorJ = record.errorCw = record.errorAsx = record.errorAsy = record.errorShearCentre = kNaN;
    record.Jseparate = record.errorJseparate = kNaN;
    // The structured meshers (rectangles, a lone ring) refine the first mesh
    // by dividing its elements; the triangles' mesher halves their sides.
    const bool rectangles = IsRectangleUnion(material), ring = !rectangles && IsLoneRing(material);
    const bool structured = rectangles || ring;
    const double first = FirstSizeFactor(settings.density);
    const double settle = SettlingChange(settings.density);
    std::vector<WarpingFigures> solved;
    for (int level = 0; level < kMostMeshLevels; ++level) {
        MeshSettings meshSettings;
        // The triangles' first mesh has sides twice the density's size, so
        // that its third has the size itself.
        meshSettings.sizeFactor = structured ? first : std::ldexp(2 * first, -level);
        meshSettings.maxTriangles = settings.maxTriangles;
        SectionMesh mesh = rectangles ? MeshRectangleUnion(material, meshSettings, kDivisions[level])
                           : ring     ? MeshLoneRing(material, meshSettings, kDivisions[level])
                                      : MeshSectionMaterial(material, meshSettings);
        const std::string trouble = mesh.refusal.empty() ? "" : mesh.refusal;
        if (!trouble.empty()) {
            if (level == 0) record.warnings.push_back("no torsion figures: " + trouble);
            else record.warnings.push_back("the mesh was not refined further: " + trouble);
            break;
        }
        WarpingFigures figures = SolveSectionWarping(mesh, settings.nu, settings.torsionOnly);
        if (!figures.failure.empty()) {
            if (level == 0) record.warnings.push_back("no torsion figures: " + figures.failure);
            else record.warnings.push_back("the mesh was not refined further: " + figures.failure);
            break;
        }
        record.levels.push_back({meshSettings.sizeFactor, structured ? kDivisions[level] : 0, figures.elements,
                                 figures.nodes, figures.J, figures.Cw, figures.Asx, figures.Asy, figures.xs,
                                 figures.ys});
        record.computed = true;
        record.mesh = std::move(mesh);
        record.separateParts = record.mesh.pieces > 1;
        solved.push_back(figures);
        record.figures = std::move(figures);
        const size_t n = solved.size();
        const WarpingFigures& f = solved.back();
        // Cw is measured against a floor: a section that hardly warps (a
        // tube, a pipe, a solid round or square) has a Cw near zero whose
        // relative change means nothing. The floor is 1e-4 Ip A, and J Ip /
        // (20 A): a Cw under that adds little to the torsional stiffness of
        // any member longer than the section is deep.
        const double floorCw = std::max(1e-4 * (f.ixx + f.iyy) * f.area, 0.05 * f.J * (f.ixx + f.iyy) / f.area);
        if (n >= 2) {
            record.changeJ = Change(solved[n - 2].J, f.J);
            record.changeCw = Change(solved[n - 2].Cw, f.Cw, floorCw);
        }
        if (n < static_cast<size_t>(kFewestMeshLevels)) continue;

        const WarpingFigures &a = solved[n - 3], &b = solved[n - 2];
        // The relative sizes of the elements of the three meshes.
        const auto size = [&](size_t k) { return structured ? 1.0 / kDivisions[k] : record.levels[k].sizeFactor; };
        const std::array<double, 3> h = {size(n - 3), size(n - 2), size(n - 1)};
        const bool corners = HasReentrantCorner(record.mesh);
        const double gyration = std::sqrt((f.ixx + f.iyy) / f.area);
        const auto relative = [](double error, double scale) { return scale > 0 ? error / scale : kNaN; };
        const Estimate J = Extrapolate(h, a.J, b.J, f.J, f.J, corners);
        record.figures.J = J.value;
        record.errorJ = relative(J.error, std::fabs(J.value));
        record.extrapolated = J.extrapolated;
        bool settled = record.errorJ <= settle;
        if (!record.separateParts && !settings.torsionOnly) {
            const Estimate Cw = Extrapolate(h, a.Cw, b.Cw, f.Cw, std::max(std::fabs(f.Cw), floorCw), corners);
            const Estimate Asx = Extrapolate(h, a.Asx, b.Asx, f.Asx, f.Asx, corners);
            const Estimate Asy = Extrapolate(h, a.Asy, b.Asy, f.Asy, f.Asy, corners);
            const Estimate xs = Extrapolate(h, a.xs - a.xc, b.xs - b.xc, f.xs - f.xc, gyration, corners);
            const Estimate ys = Extrapolate(h, a.ys - a.yc, b.ys - b.yc, f.ys - f.yc, gyration, corners);
            record.figures.Cw = Cw.value;
            record.figures.Asx = Asx.value;
            record.figures.Asy = Asy.value;
            record.figures.xs = f.xc + xs.value;
            record.figures.ys = f.yc + ys.value;
            record.errorCw = relative(Cw.error, std::max(std::fabs(Cw.value), floorCw));
            record.errorAsx = relative(Asx.error, std::fabs(Asx.value));
            record.errorAsy = relative(Asy.error, std::fabs(Asy.value));
            record.errorShearCentre = relative(std::max(xs.error, ys.error), gyration);
            settled = settled && record.errorCw <= settle && record.errorAsx <= settle && record.errorAsy <= settle &&
                      record.errorShearCentre <= settle;
        }
        record.converged = settled;
        if (settled) break;
    }
    if (record.computed) {
        const std::string wrong = CheckPieces(material, groupOf, record.mesh);
        if (!wrong.empty()) {
            TorsionRecord refused;
            refused.changeJ = refused.changeCw = kNaN;
            refused.errorJ = refused.errorCw = refused.errorAsx = refused.errorAsy = refused.errorShearCentre = kNaN;
            refused.Jseparate = refused.errorJseparate = kNaN;
            refused.warnings.push_back("no torsion figures: " + wrong);
            record = std::move(refused);
            return record;
        }
    }
    if (record.computed && !record.converged && record.levels.size() >= static_cast<size_t>(kFewestMeshLevels)) {
        std::string which = "J " + Percent(record.errorJ);
        if (!record.separateParts)
            which += ", Cw " + Percent(record.errorCw) + ", Asx " + Percent(record.errorAsx) + ", Asy " +
                     Percent(record.errorAsy) + ", the shear centre " + Percent(record.errorShearCentre);
        record.warnings.push_back("the torsion figures did not settle within " + Percent(settle) +
                                  ": their estimated errors are " + which);
    } else if (record.computed && record.levels.size() < static_cast<size_t>(kFewestMeshLevels)) {
        record.warnings.push_back("the torsion figures have no estimate of their error: fewer than " +
                                  std::to_string(kFewestMeshLevels) + " meshes were solved");
    }
    return record;
}

// Appends a mesh to another: its nodes after the other's, its pieces too.
void AppendMesh(SectionMesh& to, const SectionMesh& from) {
    const int offset = static_cast<int>(to.nodes.size());
    to.nodes.insert(to.nodes.end(), from.nodes.begin(), from.nodes.end());
    for (MeshTriangle t : from.triangles) {
        for (int& n : t.nodes) n += offset;
        t.piece += to.pieces;
        to.triangles.push_back(t);
    }
    for (MeshQuad q : from.quads) {
        for (int& n : q.nodes) n += offset;
        q.piece += to.pieces;
        to.quads.push_back(q);
    }
    to.pieces += from.pieces;
    to.boundary.insert(to.boundary.end(), from.boundary.begin(), from.boundary.end());
    to.pointContacts.insert(to.pointContacts.end(), from.pointContacts.begin(), from.pointContacts.end());
}

// The analyses of groups of parts that touch one another nowhere (or at a
// point) as one record: J the sum of theirs, its error the sum of theirs,
// the meshes side by side; the figures that need the parts to act together
// not given. A group that has no figures leaves the whole without them.
TorsionRecord CombineGroups(std::vector<TorsionRecord>& groups) {
    TorsionRecord total;
    total.changeJ = total.changeCw = kNaN;
    total.errorJ = total.errorCw = total.errorAsx = total.errorAsy = total.errorShearCentre = kNaN;
    total.Jseparate = total.errorJseparate = kNaN;
    WarpingFigures& f = total.figures;
    f.area = f.xc = f.yc = f.ixx = f.iyy = f.ixy = kNaN;
    f.Cw = f.xs = f.ys = f.xsTrefftz = f.ysTrefftz = f.Asx = f.Asy = kNaN;
    double J = 0, error = 0;
    size_t levels = 0;
    total.converged = true;
    for (TorsionRecord& g : groups) {
        for (const std::string& w : g.warnings)
            if (std::find(total.warnings.begin(), total.warnings.end(), w) == total.warnings.end())
                total.warnings.push_back(w);
        if (!g.computed) {
            TorsionRecord refused;
            refused.changeJ = refused.changeCw = kNaN;
            refused.errorJ = refused.errorCw = refused.errorAsx = refused.errorAsy = refused.errorShearCentre = kNaN;
            refused.Jseparate = refused.errorJseparate = kNaN;
            refused.warnings = std::move(total.warnings);
            return refused;
        }
        J += g.figures.J;
        error += g.errorJ * std::fabs(g.figures.J);
        f.elements += g.figures.elements;
        f.nodes += g.figures.nodes;
        total.converged = total.converged && g.converged;
        total.extrapolated = total.extrapolated || g.extrapolated;
        levels = std::max(levels, g.levels.size());
        AppendMesh(total.mesh, g.mesh);
    }
    // Each mesh of the record: the groups' meshes of that rank, a group with
    // fewer taking its last.
    for (size_t k = 0; k < levels; ++k) {
        TorsionLevel level;
        for (const TorsionRecord& g : groups) {
            const TorsionLevel& own = g.levels[std::min(k, g.levels.size() - 1)];
            level.elements += own.elements;
            level.nodes += own.nodes;
            level.J += own.J;
        }
        level.Cw = level.Asx = level.Asy = level.xs = level.ys = kNaN;
        total.levels.push_back(level);
    }
    if (levels >= 2) total.changeJ = Change(total.levels[levels - 2].J, total.levels[levels - 1].J);
    f.J = J;
    f.pieces = total.mesh.pieces;
    total.errorJ = J > 0 ? error / J : kNaN;
    total.computed = true;
    total.separateParts = true;
    return total;
}

TorsionRecord AnalyseTorsion(const std::vector<MaterialOutline>& material, const TorsionSettings& settings) {
    const auto start = std::chrono::steady_clock::now();
    TorsionRecord record;
    record.changeJ = record.changeCw = kNaN;
    record.errorJ = record.errorCw = record.errorAsx = record.errorAsy = record.errorShearCentre = kNaN;
    record.Jseparate = record.errorJseparate = kNaN;
    const auto finish = [&] {
        record.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return std::move(record);
    };
    if (!std::isfinite(settings.nu) || settings.nu <= -1 || settings.nu >= 0.5) {
        record.warnings.push_back("no torsion figures: Poisson's ratio must lie between -1 and 0.5");
        return finish();
    }

    // The parts as they touch: joined along a side or over an area; a point
    // carries no shear.
    std::vector<int> parent(material.size());
    std::iota(parent.begin(), parent.end(), 0);
    std::vector<std::pair<size_t, size_t>> pointContacts;
    for (size_t i = 0; i < material.size(); ++i) {
        for (size_t j = i + 1; j < material.size(); ++j) {
            const Contact c = PartsContact(material[i], material[j]);
            if (c == Contact::Joined) parent[Root(parent, static_cast<int>(i))] = Root(parent, static_cast<int>(j));
            if (c == Contact::Point) pointContacts.emplace_back(i, j);
        }
    }
    std::vector<int> groupOf(material.size());
    for (size_t i = 0; i < material.size(); ++i) groupOf[i] = Root(parent, static_cast<int>(i));
    std::erase_if(pointContacts, [&](const auto& p) { return groupOf[p.first] == groupOf[p.second]; });

    // Parts that touch one another nowhere (or at a point) are analysed
    // group by group, each with its own mesher and meshes: a pipe apart from
    // a plated beam leaves the beam to the structured mesh.
    std::vector<int> groups;
    for (size_t i = 0; i < material.size(); ++i) {
        if (HasMaterial(material[i]) && std::find(groups.begin(), groups.end(), groupOf[i]) == groups.end())
            groups.push_back(groupOf[i]);
    }
    if (groups.size() > 1) {
        std::vector<TorsionRecord> analysed;
        for (int g : groups) {
            std::vector<MaterialOutline> part;
            // The bound of triangles is shared among the groups.
            TorsionSettings own = settings;
            own.maxTriangles = std::max<size_t>(1, settings.maxTriangles / groups.size());
            own.partNames.clear();
            for (size_t i = 0; i < material.size(); ++i) {
                if (groupOf[i] != g) continue;
                part.push_back(material[i]);
                own.partNames.push_back(PartName(settings, i));
            }
            analysed.push_back(AnalyseMaterial(part, own, std::vector<int>(part.size(), 0)));
        }
        record = CombineGroups(analysed);
    } else {
        record = AnalyseMaterial(material, settings, groupOf);
    }
    if (!record.computed) return finish();

    for (const auto& [i, j] : pointContacts)
        record.warnings.push_back(PartName(settings, i) + " and " + PartName(settings, j) +
                                  " meet only at a point, which carries no shear: they act separately");
    if (record.separateParts)
        record.warnings.push_back("the parts act separately: the section is in " + std::to_string(record.mesh.pieces) +
                                  " pieces joined along no side, and each twists on its own; J is the sum of the "
                                  "pieces' J, and the shear centre, Cw and the shear areas are not given");

    // J of the parts acting separately: each part's own.
    if (record.computed && settings.separateJ) {
        if (material.size() == 1) {
            record.Jseparate = record.figures.J;
            record.errorJseparate = record.errorJ;
        } else {
            TorsionSettings alone = settings;
            alone.separateJ = false;
            alone.torsionOnly = true;
            alone.partNames.clear();
            double sum = 0, error = 0;
            // The parts solved so far, by their form: a copy of one (the
            // channels of a pair, turned back to back) is solved once.
            std::vector<std::pair<std::vector<double>, TorsionRecord>> solvedParts;
            for (const MaterialOutline& part : material) {
                // A part of no material (a dimension of 0) has no J, as the
                // union has none of it.
                if (!HasMaterial(part)) continue;
                // A plate alone: Saint-Venant's series, to the last digit.
                if (part.rectangles.size() == 1 && part.annuli.empty() && part.polygons.empty()) {
                    const MaterialRectangle& r = part.rectangles[0];
                    const double j = RectangleTorsionConstant(std::fabs(r.x1 - r.x0), std::fabs(r.y1 - r.y0));
                    if (std::isfinite(j) && j > 0) {
                        sum += j;
                        continue;
                    }
                }
                // A pipe or a round bar alone: the polar moment, pi (ro^4 -
                // ri^4) / 2, exactly (a circle's section does not warp).
                if (part.annuli.size() == 1 && part.rectangles.empty() && part.polygons.empty()) {
                    const MaterialAnnulus& g = part.annuli[0];
                    const double j = std::numbers::pi / 2 * (std::pow(g.outer, 4) - std::pow(g.inner, 4));
                    if (g.inner >= 0 && g.outer > g.inner && std::isfinite(j) && j > 0) {
                        sum += j;
                        continue;
                    }
                }
                const std::vector<double> form = CongruenceForm(part);
                size_t copy = 0;
                while (copy < solvedParts.size() && (form.empty() || solvedParts[copy].first != form)) ++copy;
                if (copy == solvedParts.size()) solvedParts.emplace_back(form, AnalyseTorsion({part}, alone));
                const TorsionRecord& own = solvedParts[copy].second;
                if (!own.computed) {
                    sum = error = kNaN;
                    std::string why = own.warnings.empty() ? "it could not be analysed" : own.warnings.front();
                    if (why.starts_with("no torsion figures: ")) why = why.substr(20);
                    record.warnings.push_back("J of the parts acting separately is not given: " +
                                              PartName(settings, static_cast<size_t>(&part - material.data())) +
                                              " alone: " + why);
                    break;
                }
                sum += own.figures.J;
                error += own.errorJ * std::fabs(own.figures.J);
            }
            record.Jseparate = sum;
            record.errorJseparate = sum > 0 ? error / sum : kNaN;
        }
    }
    return finish();
}

std::optional<MeshDensity> ParseMeshDensity(std::string_view name) {
    if (name == "coarse") return MeshDensity::Coarse;
    if (name == "normal") return MeshDensity::Normal;
    if (name == "fine") return MeshDensity::Fine;
    return std::nullopt;
}

TorsionRecord AddTorsionToSheet(SectionSheetRecord& sheet, const TorsionSettings& settings) {
    TorsionSheetRecord& t = sheet.torsion;
    t = TorsionSheetRecord{};
    t.nu = settings.nu;
    t.density = settings.density;
    if (sheet.components.empty()) return TorsionRecord{};
    std::vector<MaterialOutline> material;
    TorsionSettings named = settings;
    named.partNames.clear();
    for (const ComponentLedger& c : sheet.components) {
        material.push_back(TorsionMaterialOf(c));
        named.partNames.push_back("component " + std::to_string(c.column) + " (" + c.entry.designation + ")");
    }
    TorsionRecord record = AnalyseTorsion(material, named);

    t.computed = record.computed;
    t.seconds = record.seconds;
    if (record.computed) {
        const WarpingFigures& f = record.figures;
        t.J = f.J;
        t.Cw = f.Cw;
        t.xs = f.xs;
        t.ys = f.ys;
        t.xsOffset = f.xs - f.xc;
        t.ysOffset = f.ys - f.yc;
        t.Asx = f.Asx;
        t.Asy = f.Asy;
        t.elements = f.elements;
        t.nodes = f.nodes;
        t.meshes = static_cast<double>(record.levels.size());
        t.changeJ = record.changeJ;
        t.changeCw = record.changeCw;
        t.errorJ = record.errorJ;
        t.errorCw = record.errorCw;
        t.errorAsx = record.errorAsx;
        t.errorAsy = record.errorAsy;
        t.errorShearCentre = record.errorShearCentre;
        t.extrapolated = record.extrapolated;
        t.Jseparate = record.Jseparate;
        t.errorJseparate = record.errorJseparate;
        t.converged = record.converged;
        t.separateParts = record.separateParts;
        t.quadrilaterals = !record.mesh.quads.empty();
        t.triangles = !record.mesh.triangles.empty();
    }

    // The sheet's overlap warnings end so; the note on the union follows the
    // last of them.
    if (record.computed) {
        size_t after = 0;
        bool overlaps = false;
        for (size_t i = 0; i < sheet.warnings.size(); ++i) {
            if (sheet.warnings[i].find(" overlap: the shared area is counted twice") != std::string::npos) {
                after = i + 1;
                overlaps = true;
            }
        }
        if (overlaps)
            sheet.warnings.insert(sheet.warnings.begin() + static_cast<std::ptrdiff_t>(after),
                                  "overlapping components are meshed as their union: the torsion and shear figures "
                                  "count the shared area once");
    }
    for (const std::string& w : record.warnings) sheet.warnings.push_back(w);
    return record;
}
