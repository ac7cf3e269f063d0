#include "model/loads/load_effects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/number_text.h"
#include "model/units.h"

namespace {

// Ix Iy - Ixy^2 relative to Ix Iy below this: the section bends about no
// axis stiffly enough to find a stress by (a line of material).
constexpr double kLeastDeterminant = 1e-12;
// Ixy relative to sqrt(Ix Iy) within this is 0: the rounding of a centroid
// that falls on no binary fraction (x = 3.94) leaves 1e-30 on a symmetric
// section, enough to put a flow of 1e-17 where symmetry puts none.
constexpr double kRoundingOfIxy = 1e-12;

void AddPoint(std::vector<StressPoint>& points, double x, double y, std::string where) {
    for (const StressPoint& p : points)
        if (std::fabs(p.x - x) <= kContactTolerance && std::fabs(p.y - y) <= kContactTolerance) return;
    points.push_back({x, y, 0, std::move(where)});
}

// The outline's corners (a polygon's outer vertices), and on a pipe's circles the points of greatest and
// least stress and those on the axes through its centre.
std::vector<StressPoint> OutlinePoints(const SectionSheetRecord& sheet, const SectionJointsRecord& joints, double a,
                                       double b) {
    std::vector<StressPoint> points;
    for (const ComponentLedger& c : sheet.components) {
        const MaterialOutline outline = MaterialOf(c.entry);
        const std::string corner = "column " + std::to_string(c.column) + " corner";
        for (const MaterialRectangle& r : outline.rectangles) {
            AddPoint(points, r.x0, r.y0, corner);
            AddPoint(points, r.x1, r.y0, corner);
            AddPoint(points, r.x1, r.y1, corner);
            AddPoint(points, r.x0, r.y1, corner);
        }
        // A polygon's outer vertices: a linear stress is greatest and least on them.
        for (const MaterialPolygon& polygon : outline.polygons)
            for (const MaterialPoint& p : polygon.outer) AddPoint(points, p.x, p.y, corner);
        const std::string edge = "column " + std::to_string(c.column) + " outside";
        const double g = std::hypot(a, b);
        for (const MaterialAnnulus& ring : outline.annuli) {
            const double r = ring.outer;
            if (g > 0) {
                AddPoint(points, ring.cx + r * a / g, ring.cy + r * b / g, edge);
                AddPoint(points, ring.cx - r * a / g, ring.cy - r * b / g, edge);
            }
            AddPoint(points, ring.cx + r, ring.cy, edge);
            AddPoint(points, ring.cx - r, ring.cy, edge);
            AddPoint(points, ring.cx, ring.cy + r, edge);
            AddPoint(points, ring.cx, ring.cy - r, edge);
        }
    }
    for (size_t k = 0; k < joints.joints.size(); ++k) {
        const SectionJoint& j = joints.joints[k];
        const std::string where = "joint " + std::to_string(k + 1) + " end";
        // A joint end may be a corner already: the joint's name is the more useful.
        for (double along : {j.from, j.to}) {
            const double x = j.horizontal ? along : j.line, y = j.horizontal ? j.line : along;
            const auto same = std::find_if(points.begin(), points.end(), [&](const StressPoint& p) {
                return std::fabs(p.x - x) <= kContactTolerance && std::fabs(p.y - y) <= kContactTolerance;
            });
            if (same != points.end()) same->where = where;
            else points.push_back({x, y, 0, where});
        }
    }
    return points;
}

double AngleOf(double dx, double dy) {
    double angle = std::atan2(dy, dx) * 180 / std::numbers::pi;
    if (angle <= -90) angle += 180;
    if (angle > 90) angle -= 180;
    return angle;
}

// Whether the joints of a cut are mirror images about the section's axis
// square to their line, so that a symmetric load shares the cut equally.
bool MirroredAbout(const SectionJointsRecord& joints, const std::vector<int>& cut, double axis) {
    for (int k : cut) {
        const SectionJoint& j = joints.joints[static_cast<size_t>(k)];
        const bool mirrored = std::any_of(cut.begin(), cut.end(), [&](int m) {
            const SectionJoint& o = joints.joints[static_cast<size_t>(m)];
            return std::fabs((o.from + o.to) / 2 - (2 * axis - (j.from + j.to) / 2)) <= kContactTolerance &&
                   std::fabs(o.length - j.length) <= kContactTolerance;
        });
        if (!mirrored) return false;
    }
    return true;
}

// The pieces of the column's material on the given side of the joint's
// line that meet it along the joint: each one's thickness across the line
// and its extent along it. Empty when the column's material there is no
// rectangle.
struct JointPiece {
    double across = 0, from = 0, to = 0;
};
std::vector<JointPiece> PartAt(const SectionSheetRecord& sheet, const SectionJoint& j, int column, bool below) {
    std::vector<JointPiece> part;
    for (const ComponentLedger& c : sheet.components) {
        if (c.column != column) continue;
        for (const MaterialRectangle& r : MaterialOf(c.entry).rectangles) {
            const double face = j.horizontal ? (below ? r.y1 : r.y0) : (below ? r.x1 : r.x0);
            const double from = j.horizontal ? r.x0 : r.y0, to = j.horizontal ? r.x1 : r.y1;
            if (std::fabs(face - j.line) > kContactTolerance) continue;
            if (std::min(to, j.to) - std::max(from, j.from) <= kContactTolerance) continue;
            part.push_back({j.horizontal ? r.y1 - r.y0 : r.x1 - r.x0, from, to});
        }
    }
    return part;
}

// The piece of the part that ends at one end of the contact; none when the
// part runs on past it.
const JointPiece* EndingAt(const std::vector<JointPiece>& part, double at, bool atFrom) {
    for (const JointPiece& p : part)
        if (std::fabs((atFrom ? p.from : p.to) - at) <= kContactTolerance) return &p;
    return nullptr;
}

constexpr double kSixteenth = 1.0 / 16;
// Sizes are compared in sixteenths: a hair over a sixteenth by rounding is that sixteenth.
constexpr double kSizeRounding = 1e-9;

FilletWeld DesignFillet(const SectionSheetRecord& sheet, const SectionJoint& j, double q, const WeldRequest& request) {
    FilletWeld w;
    const std::vector<JointPiece> lower = PartAt(sheet, j, j.lowerColumn, true);
    const std::vector<JointPiece> upper = PartAt(sheet, j, j.upperColumn, false);
    if (lower.empty() || upper.empty()) return w;
    w.sized = true;
    // A plate's thickness is its lesser side: across the line for a plate
    // lying along it, along the line for a web standing on it.
    w.thinner = HUGE_VAL;
    for (const std::vector<JointPiece>* part : {&lower, &upper})
        for (const JointPiece& p : *part) w.thinner = std::min({w.thinner, p.across, p.to - p.from});
    // At each end of the contact a fillet runs along the part that ends
    // there: along its edge where its piece there lies along the line, in a
    // T corner, with no greatest size by J2.2b, where it stands on it (a web
    // on a flange, a tube's wall). An angle's flat leg ends in an edge at its
    // toe and its other leg stands at the heel: the edge sets the size.
    // Where both parts end flush there is no corner for a fillet.
    w.alongEdge = false;
    for (const bool atFrom : {true, false}) {
        const double at = atFrom ? j.from : j.to;
        const JointPiece* lowerEnd = EndingAt(lower, at, atFrom);
        const JointPiece* upperEnd = EndingAt(upper, at, atFrom);
        if ((lowerEnd == nullptr) == (upperEnd == nullptr)) continue;
        const JointPiece& end = lowerEnd ? *lowerEnd : *upperEnd;
        if (end.across > end.to - end.from) continue;
        if (!w.alongEdge || end.across < w.edgeThickness) {
            w.alongEdge = true;
            w.edgeThickness = end.across;
            w.edgeColumn = lowerEnd ? j.lowerColumn : j.upperColumn;
        }
    }
    if (!w.alongEdge) {
        // The column of the T corner: the part that ends the contact.
        const auto extent = [](const std::vector<JointPiece>& part) {
            double from = HUGE_VAL, to = -HUGE_VAL;
            for (const JointPiece& p : part) {
                from = std::min(from, p.from);
                to = std::max(to, p.to);
            }
            return to - from;
        };
        w.edgeColumn = extent(lower) <= extent(upper) ? j.lowerColumn : j.upperColumn;
    }
    w.strengthPerSize = 0.75 * 0.60 * request.electrode * 0.707;
    w.required = q / (2 * w.strengthPerSize);
    w.least = LeastFilletSize(w.thinner);
    w.greatest = w.alongEdge ? GreatestFilletSizeAlongEdge(w.edgeThickness) : HUGE_VAL;
    const double rounded = std::ceil(w.required / kSixteenth - kSizeRounding) * kSixteenth;
    w.size = std::max(rounded, w.least);
    w.fits = w.size <= w.greatest + kSizeRounding;
    if (request.segment > 0) {
        w.segment = request.segment;
        w.leastSegment = std::max(4 * w.size, 1.5);
        w.segmentLongEnough = w.segment >= w.leastSegment - kSizeRounding;
        w.pitch = q > 0 ? 2 * w.strengthPerSize * w.size * w.segment / q : HUGE_VAL;
    }
    return w;
}

}  // namespace

double LeastFilletSize(double thinner) {
    if (thinner <= 0.25 + kSizeRounding) return 2 * kSixteenth;
    if (thinner <= 0.5 + kSizeRounding) return 3 * kSixteenth;
    if (thinner <= 0.75 + kSizeRounding) return 4 * kSixteenth;
    return 5 * kSixteenth;
}

double GreatestFilletSizeAlongEdge(double t) { return t < 0.25 - kSizeRounding ? t : t - kSixteenth; }

double NormalStressAt(const LoadCaseEffects& e, const SectionSheetRecord& sheet, double x, double y) {
    return e.axial + e.a * (x - sheet.totals.Xbar) + e.b * (y - sheet.totals.Ybar);
}

LoadEffectsRecord ComputeLoadEffects(const std::vector<LoadCase>& loads, const SectionSheetRecord& sheet,
                                     const SectionJointsRecord& joints, const WeldRequest& welds) {
    LoadEffectsRecord record;
    record.welds = welds;
    const SectionTotalsRecord& t = sheet.totals;
    const double ix = t.Ix, iy = t.Iy;
    const double ixy = std::fabs(sheet.Ixy) <= kRoundingOfIxy * std::sqrt(ix * iy) ? 0.0 : sheet.Ixy;
    const double det = ix * iy - ixy * ixy;
    std::string why;
    if (sheet.components.empty() || !(t.A > kNearZero)) why = "the section has no area";
    else if (!(ix > kNearZero && iy > kNearZero && det > kLeastDeterminant * ix * iy))
        why = "the section has no stiffness in bending about some axis";
    for (const LoadCase& load : loads) {
        LoadCaseEffects e;
        e.load = load;
        if (!why.empty()) {
            e.why = why;
            record.cases.push_back(std::move(e));
            continue;
        }
        e.available = true;
        e.axial = load.N / t.A;
        e.b = (-load.Mx * iy + load.My * ixy) / det;
        e.a = (-load.My * ix + load.Mx * ixy) / det;
        e.points = OutlinePoints(sheet, joints, e.a, e.b);
        for (size_t i = 0; i < e.points.size(); ++i) {
            StressPoint& p = e.points[i];
            p.sigma = NormalStressAt(e, sheet, p.x, p.y);
            if (p.sigma == 0) p.sigma = 0;  // no -0
            if (p.sigma > 0 && (e.tension < 0 || p.sigma > e.points[static_cast<size_t>(e.tension)].sigma))
                e.tension = static_cast<int>(i);
            if (p.sigma < 0 && (e.compression < 0 || p.sigma < e.points[static_cast<size_t>(e.compression)].sigma))
                e.compression = static_cast<int>(i);
        }
        const double g2 = e.a * e.a + e.b * e.b;
        if (g2 > 0) {
            NeutralAxis& n = e.neutralAxis;
            n.exists = true;
            n.x = t.Xbar - e.axial * e.a / g2;
            n.y = t.Ybar - e.axial * e.b / g2;
            n.angle = AngleOf(e.b, -e.a);  // along the line: square to the gradient (a, b)
            n.crosses = e.tension >= 0 && e.compression >= 0;
        }
        for (size_t k = 0; k < joints.joints.size(); ++k) {
            const SectionJoint& j = joints.joints[k];
            JointFlow f;
            f.joint = static_cast<int>(k);
            f.determinate = j.determinate;
            f.lines = 1 + static_cast<int>(j.sharedWith.size());
            if (j.determinate) {
                for (const ComponentLedger& c : sheet.components)
                    if (std::find(j.farColumns.begin(), j.farColumns.end(), c.column) != j.farColumns.end()) {
                        f.Qx += c.entry.area * (c.yc - t.Ybar);
                        f.Qy += c.entry.area * (c.xc - t.Xbar);
                    }
                f.qCut = std::fabs(load.Vy * (iy * f.Qx - ixy * f.Qy) + load.Vx * (ix * f.Qy - ixy * f.Qx)) / det;
                f.qLine = f.qCut / f.lines;
                if (f.lines > 1) {
                    std::vector<int> cut = j.sharedWith;
                    cut.push_back(static_cast<int>(k));
                    const double shearAlong = j.horizontal ? load.Vx : load.Vy;
                    // Symmetry makes mirrored lines carry the same flow; it
                    // halves a cut of two lines, but says nothing of how a
                    // third (on the axis) or a second pair shares with them.
                    f.shareExact = f.lines == 2 && shearAlong == 0 && ixy == 0 &&
                                   MirroredAbout(joints, cut, j.horizontal ? t.Xbar : t.Ybar);
                }
                if (welds.electrode > 0) f.weld = DesignFillet(sheet, j, f.qLine, welds);
            }
            e.flows.push_back(f);
        }
        for (const JointFlow& f : e.flows)
            if (!f.shareExact) {
                record.warnings.push_back("load case " + load.name + ": the lines of a shared cut (joint " +
                                          std::to_string(f.joint + 1) +
                                          ") are given equal shares of its shear flow, which statics cannot "
                                          "split here; check those welds by an analysis of the closed cell");
                break;
            }
        // A weld the joint cannot take is a finding of the sheet, not only a
        // mark in the weld table.
        for (const JointFlow& f : e.flows) {
            const FilletWeld& w = f.weld;
            const std::string joint = "load case " + load.name + ": joint " + std::to_string(f.joint + 1);
            if (w.sized && !w.fits)
                record.warnings.push_back(joint + ": the fillet weld adopted, " + SizeText(w.size) +
                                          " in, is larger than the greatest along the edge of column " +
                                          std::to_string(w.edgeColumn) + ", " + SizeText(w.greatest) +
                                          " in (J2.2b): the joint needs another weld");
            if (w.sized && w.segment > 0 && !w.segmentLongEnough)
                record.warnings.push_back(joint + ": intermittent segments of " + FixedText(w.segment) +
                                          " in are shorter than the least, " + FixedText(w.leastSegment) +
                                          " in (J2.2b)");
        }
        if (load.T != 0 && !joints.joints.empty())
            record.warnings.push_back("load case " + load.name +
                                      ": the joints' shear flow and welds are those of Vx and Vy only, not of T");
        record.cases.push_back(std::move(e));
    }
    if (!why.empty() && !loads.empty()) record.warnings.push_back("no stresses for the load cases: " + why);
    if (loads.empty() && welds.electrode > 0)
        record.warnings.push_back(
            "an electrode is given but no load case: welds are sized for a load case's shear "
            "flow, so none is sized");
    return record;
}
