#include "model/rolled/outline_figures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "model/section_sheet.h"

namespace {

// The centroidal figures of the moments about the origin.
struct Centroidal {
    double area, xBar, yBar, ix, iy, ixy;
};
Centroidal CentroidalOf(const AreaMoments& m) {
    Centroidal c{m.area, 0, 0, 0, 0, 0};
    if (!(m.area > 0)) return c;
    c.xBar = m.sx / m.area;
    c.yBar = m.sy / m.area;
    c.ix = m.yy - m.area * c.yBar * c.yBar;
    c.iy = m.xx - m.area * c.xBar * c.xBar;
    c.ixy = m.xy - m.area * c.xBar * c.yBar;
    return c;
}

// Z about the horizontal line y = level: the first moments of the parts
// below and above about it, both positive.
double PlasticModulusAt(const Outline& outline, double level, const AreaMoments& total) {
    const CutPart below = PiecesBelow(outline, level);
    const double aboveArea = total.area - below.area, aboveSy = total.sy - below.sy;
    return (level * below.area - below.sy) + (aboveSy - level * aboveArea);
}

// Gauss-Legendre rule of three points: exact for the segments' cubic
// integrands; along an arc, 20 points in parts of at most a quarter turn.
struct Rule {
    std::vector<double> x, w;
};
Rule MakeRule(int n) {
    Rule r;
    for (int i = 0; i < n; ++i) {
        double z = std::cos(std::numbers::pi * (i + 0.75) / (n + 0.5)), dp = 1;
        for (int iteration = 0; iteration < 100; ++iteration) {
            double p0 = 1, p1 = z;
            for (int k = 2; k <= n; ++k) {
                const double p2 = ((2 * k - 1) * z * p1 - (k - 1) * p0) / k;
                p0 = p1;
                p1 = p2;
            }
            dp = n * (z * p1 - p0) / (z * z - 1);
            const double step = p1 / dp;
            z -= step;
            if (std::fabs(step) < 1e-16) break;
        }
        r.x.push_back(z);
        r.w.push_back(2 / ((1 - z * z) * dp * dp));
    }
    return r;
}

// Along the loops, by Green's theorem, split wherever an edge crosses the
// line y = level so that each part's integrand is smooth: the integral of
// |y - level| dA (the loop integral of x |y - level| dy) and the area below
// the line (of x dy where y < level).
struct LoopSplit {
    double absoluteMoment = 0;
    double areaBelow = 0;
};
LoopSplit LoopsAbout(const Outline& outline, double level) {
    static const Rule line = MakeRule(3), arc = MakeRule(20);
    LoopSplit s;
    auto add = [&s, level](double x, double y, double dy, double weight) {
        s.absoluteMoment += weight * x * std::fabs(y - level) * dy;
        if (y < level) s.areaBelow += weight * x * dy;
    };
    for (const OutlineLoop& loop : outline.loops) {
        for (const OutlineEdge& e : loop.edges) {
            std::vector<double> cuts{0, 1};
            if (!e.arc) {
                if ((e.from.y - level) * (e.to.y - level) < 0) cuts.push_back((level - e.from.y) / (e.to.y - e.from.y));
            } else {
                const double k = (level - e.centre.y) / e.radius;
                if (std::fabs(k) < 1) {
                    for (double root : {std::asin(k), std::numbers::pi - std::asin(k)})
                        for (int n = -3; n <= 3; ++n) {
                            const double u = (root + 2 * n * std::numbers::pi - e.start) / e.sweep;
                            if (u > 0 && u < 1) cuts.push_back(u);
                        }
                }
                const int quarters = static_cast<int>(std::ceil(std::fabs(e.sweep) / (std::numbers::pi / 2)));
                for (int q = 1; q < quarters; ++q) cuts.push_back(static_cast<double>(q) / quarters);
            }
            std::sort(cuts.begin(), cuts.end());
            for (size_t i = 0; i + 1 < cuts.size(); ++i) {
                const double u0 = cuts[i], du = cuts[i + 1] - cuts[i];
                const Rule& rule = e.arc ? arc : line;
                for (size_t g = 0; g < rule.x.size(); ++g) {
                    const double u = u0 + du * (rule.x[g] + 1) / 2, weight = rule.w[g] / 2;
                    if (!e.arc) {
                        const double dy = (e.to.y - e.from.y) * du;
                        add(e.from.x + u * (e.to.x - e.from.x), e.from.y + u * (e.to.y - e.from.y), dy, weight);
                    } else {
                        const double t = e.start + e.sweep * u;
                        add(e.centre.x + e.radius * std::cos(t), e.centre.y + e.radius * std::sin(t),
                            e.radius * std::cos(t) * e.sweep * du, weight);
                    }
                }
            }
        }
    }
    return s;
}

double Relative(double a, double b, double scale) {
    const double d = std::fabs(a - b);
    return scale > 0 ? d / scale : d;
}

}  // namespace

Outline Transposed(const Outline& outline) { return Mapped(outline, 0, 1, 1, 0, 0, 0); }

CubicMomentsAbout LoopsCubicMoments(const Outline& outline, double xc, double yc) {
    // The loop integrals of (x^3 y / 3 + x y^3) dy and (x^4 / 4 + x^2 y^2 / 2) dy,
    // whose x derivatives are the integrands. Along a segment each is a
    // polynomial of degree 4 in the parameter: three points are exact.
    static const Rule line = MakeRule(3), arc = MakeRule(20);
    CubicMomentsAbout m;
    for (const OutlineLoop& loop : outline.loops)
        for (const OutlineEdge& e : loop.edges) {
            const int parts = e.arc ? std::max(1,
                                               static_cast<int>(std::ceil(std::fabs(e.sweep) / (std::numbers::pi / 2))))
                                    : 1;
            const Rule& rule = e.arc ? arc : line;
            for (int part = 0; part < parts; ++part) {
                const double u0 = static_cast<double>(part) / parts, du = 1.0 / parts;
                for (size_t g = 0; g < rule.x.size(); ++g) {
                    const double u = u0 + du * (rule.x[g] + 1) / 2, weight = rule.w[g] / 2 * du;
                    double x = 0, y = 0, dy = 0;
                    if (!e.arc) {
                        x = e.from.x + u * (e.to.x - e.from.x) - xc;
                        y = e.from.y + u * (e.to.y - e.from.y) - yc;
                        dy = e.to.y - e.from.y;
                    } else {
                        const double t = e.start + e.sweep * u;
                        x = e.centre.x + e.radius * std::cos(t) - xc;
                        y = e.centre.y + e.radius * std::sin(t) - yc;
                        dy = e.radius * std::cos(t) * e.sweep;
                    }
                    m.y += weight * (x * x * x * y / 3 + x * y * y * y) * dy;
                    m.x += weight * (x * x * x * x / 4 + x * x * y * y / 2) * dy;
                }
            }
        }
    return m;
}

LoopsSplit LoopsSplitAt(const Outline& outline, double level) {
    const LoopSplit s = LoopsAbout(outline, level);
    return {s.absoluteMoment, s.areaBelow};
}

double HalvingLevel(const Outline& outline) {
    const double half = PiecesMoments(outline).area / 2;
    const OutlineExtent x = ExtentOf(outline);
    if (!(half > 0) || !std::isfinite(x.yMin) || !std::isfinite(x.yMax)) return NAN;
    // The levels where the area below reaches just under half and just over
    // it: the two ends of the band of halving levels (one level but for
    // rounding where no gap lies at mid-area). The area below is monotone in
    // the level; regula falsi with the Illinois step, and a bisection
    // whenever the bracket fails to halve, finds each.
    auto solve = [&](double target) {
        double lo = x.yMin, hi = x.yMax;
        double gLo = -target, gHi = 2 * half - target;
        int side = 0;
        double width = hi - lo;
        for (int i = 0; i < 200 && hi - lo > 1e-15 * (x.yMax - x.yMin); ++i) {
            double mid = (lo * gHi - hi * gLo) / (gHi - gLo);
            if (i % 3 == 2) {
                if (hi - lo > width / 2) mid = (lo + hi) / 2;
                width = hi - lo;
            }
            if (!(mid > lo && mid < hi)) mid = (lo + hi) / 2;
            if (mid <= lo || mid >= hi) break;
            const double g = PiecesBelow(outline, mid).area - target;
            if (g == 0) return mid;
            if (g < 0) {
                lo = mid, gLo = g;
                if (side == -1) gHi /= 2;
                side = -1;
            } else {
                hi = mid, gHi = g;
                if (side == 1) gLo /= 2;
                side = 1;
            }
        }
        return (lo + hi) / 2;
    };
    return (solve(half * (1 - 1e-13)) + solve(half * (1 + 1e-13))) / 2;
}

double FirstMomentAbove(const Outline& outline, double level, double yBar) {
    const AreaMoments total = PiecesMoments(outline);
    const CutPart below = PiecesBelow(outline, level);
    return (total.sy - below.sy) - yBar * (total.area - below.area);
}

OutlineFigures FiguresOf(const Outline& outline) {
    OutlineFigures f;
    const AreaMoments m = PiecesMoments(outline);
    const Centroidal c = CentroidalOf(m);
    f.area = c.area;
    f.xBar = c.xBar;
    f.yBar = c.yBar;
    f.ix = c.ix;
    f.iy = c.iy;
    f.ixy = c.ixy;
    const PrincipalMoments principal = PrincipalMomentsOf(c.ix, c.iy, c.ixy);
    f.iMajor = principal.i1;
    f.iMinor = principal.i2;
    f.majorAngle = principal.angle;
    f.extent = ExtentOf(outline);
    f.sxTop = c.ix / (f.extent.yMax - c.yBar);
    f.sxBottom = c.ix / (c.yBar - f.extent.yMin);
    f.syRight = c.iy / (f.extent.xMax - c.xBar);
    f.syLeft = c.iy / (c.xBar - f.extent.xMin);
    f.yp = HalvingLevel(outline);
    f.zx = PlasticModulusAt(outline, f.yp, m);
    const Outline mirror = Transposed(outline);
    const AreaMoments mm = PiecesMoments(mirror);
    f.xp = HalvingLevel(mirror);
    f.zy = PlasticModulusAt(mirror, f.xp, mm);
    f.qx = FirstMomentAbove(outline, c.yBar, c.yBar);
    f.qy = FirstMomentAbove(mirror, c.xBar, c.xBar);
    return f;
}

std::vector<OutlineEdge> OuterFaces(const Outline& outline) {
    const OutlineExtent x = ExtentOf(outline);
    const double slack = 1e-9 * std::max(x.xMax - x.xMin, x.yMax - x.yMin);
    auto at = [slack](double a, double b) { return std::fabs(a - b) <= slack; };
    std::vector<OutlineEdge> faces;
    for (const OutlineLoop& loop : outline.loops)
        for (const OutlineEdge& e : loop.edges) {
            if (e.arc) continue;
            const bool onX = (at(e.from.x, x.xMin) && at(e.to.x, x.xMin)) ||
                             (at(e.from.x, x.xMax) && at(e.to.x, x.xMax));
            const bool onY = (at(e.from.y, x.yMin) && at(e.to.y, x.yMin)) ||
                             (at(e.from.y, x.yMax) && at(e.to.y, x.yMax));
            if (onX || onY) faces.push_back(e);
        }
    return faces;
}

std::vector<OutlineCheck> CheckOutline(const Outline& outline) { return CheckOutline(outline, FiguresOf(outline)); }

std::vector<OutlineCheck> CheckOutline(const Outline& outline, const OutlineFigures& f) {
    const Centroidal g = CentroidalOf(LoopsMoments(outline));
    const OutlineExtent& x = f.extent;
    const double size = std::max(x.xMax - x.xMin, x.yMax - x.yMin);
    const double iScale = std::max({std::fabs(f.ix), std::fabs(f.iy)});
    const LoopSplit aboutYp = LoopsAbout(outline, f.yp);
    const LoopSplit aboutXp = LoopsAbout(Transposed(outline), f.xp);
    std::vector<OutlineCheck> checks = {
        {"A", f.area, g.area, Relative(f.area, g.area, f.area)},
        {"Xbar", f.xBar, g.xBar, Relative(f.xBar, g.xBar, size)},
        {"Ybar", f.yBar, g.yBar, Relative(f.yBar, g.yBar, size)},
        {"Ix", f.ix, g.ix, Relative(f.ix, g.ix, iScale)},
        {"Iy", f.iy, g.iy, Relative(f.iy, g.iy, iScale)},
        {"Ixy", f.ixy, g.ixy, Relative(f.ixy, g.ixy, iScale)},
        {"Zx", f.zx, aboutYp.absoluteMoment, Relative(f.zx, aboutYp.absoluteMoment, f.zx)},
        {"Zy", f.zy, aboutXp.absoluteMoment, Relative(f.zy, aboutXp.absoluteMoment, f.zy)},
        {"area either side of yp", f.area / 2, aboutYp.areaBelow, Relative(f.area / 2, aboutYp.areaBelow, f.area)},
        {"area either side of xp", f.area / 2, aboutXp.areaBelow, Relative(f.area / 2, aboutXp.areaBelow, f.area)},
    };
    return checks;
}
