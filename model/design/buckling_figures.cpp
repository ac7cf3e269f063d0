#include "model/design/buckling_figures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/rolled/outline_sheet.h"
#include "model/units.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

DesignFigure Value(double v) { return {v, {}}; }
DesignFigure Absent(std::string why) { return {kNaN, std::move(why)}; }

// A rectangle of material and whether it may be a web: the web of a W or a
// C, the stem of a tee, a tube's side wall, or a plate.
struct Piece {
    MaterialRectangle r;
    bool mayBeWeb = false;
    size_t component = 0;  // its index in the sheet's components
};

double Width(const MaterialRectangle& r) { return r.x1 - r.x0; }
double Height(const MaterialRectangle& r) { return r.y1 - r.y0; }

bool MayBeWeb(const std::string& kind, size_t index) {
    if (kind == "W" || kind == "C") return index == 2;
    if (kind == "T") return index == 1;
    (void)index;
    return kind == "S" || kind == "P";
}

// Whether the rectangles and rings, mirrored about the line (x = at when
// vertical, y = at otherwise), are the same material. The rectangles are
// compared cell by cell on the grid of their edges and their mirrored
// edges, each cell covered as many times as its mirror image, so that the
// same material cut into other pieces (an angle's legs cut at the heel one
// way, its mirror image's the other) is the same.
bool MirrorSymmetric(const std::vector<MaterialRectangle>& rects, const std::vector<MaterialAnnulus>& rings,
                     bool vertical, double at) {
    const auto near = [](double a, double b) { return std::fabs(a - b) <= kContactTolerance; };
    std::vector<double> across, along;  // the grid lines across the mirror line, and along it
    for (const MaterialRectangle& r : rects) {
        const double lo = vertical ? r.x0 : r.y0, hi = vertical ? r.x1 : r.y1;
        across.insert(across.end(), {lo, hi, 2 * at - lo, 2 * at - hi});
        along.insert(along.end(), {vertical ? r.y0 : r.x0, vertical ? r.y1 : r.x1});
    }
    for (std::vector<double>* lines : {&across, &along}) {
        std::sort(lines->begin(), lines->end());
        lines->erase(std::unique(lines->begin(), lines->end(), near), lines->end());
    }
    const auto covers = [&](double u, double v) {  // u across the mirror line, v along it
        int n = 0;
        for (const MaterialRectangle& r : rects) {
            const double x = vertical ? u : v, y = vertical ? v : u;
            n += r.x0 < x && x < r.x1 && r.y0 < y && y < r.y1;
        }
        return n;
    };
    for (size_t i = 1; i < across.size(); ++i) {
        if (across[i] - across[i - 1] <= kContactTolerance) continue;
        const double u = (across[i - 1] + across[i]) / 2;
        for (size_t k = 1; k < along.size(); ++k) {
            if (along[k] - along[k - 1] <= kContactTolerance) continue;
            const double v = (along[k - 1] + along[k]) / 2;
            if (covers(u, v) != covers(2 * at - u, v)) return false;
        }
    }
    std::vector<bool> usedRing(rings.size(), false);
    for (const MaterialAnnulus& a : rings) {
        const double cx = vertical ? 2 * at - a.cx : a.cx, cy = vertical ? a.cy : 2 * at - a.cy;
        bool found = false;
        for (size_t j = 0; j < rings.size() && !found; ++j) {
            const MaterialAnnulus& b = rings[j];
            if (!usedRing[j] && near(b.cx, cx) && near(b.cy, cy) && near(b.inner, a.inner) && near(b.outer, a.outer))
                usedRing[j] = found = true;
        }
        if (!found) return false;
    }
    return true;
}

// The integrals of y (x^2 + y^2) and x (x^2 + y^2) over the material, x and
// y from (xc, yc); exact for rectangles and rings.
struct CubicMoments {
    double y = 0;
    double x = 0;
};

CubicMoments CubicMomentsOf(const std::vector<MaterialRectangle>& rects, const std::vector<MaterialAnnulus>& rings,
                            double xc, double yc) {
    CubicMoments m;
    for (const MaterialRectangle& r : rects) {
        const double x0 = r.x0 - xc, x1 = r.x1 - xc, y0 = r.y0 - yc, y1 = r.y1 - yc;
        const double dx = x1 - x0, dy = y1 - y0;
        const double x2 = (x1 * x1 - x0 * x0) / 2, y2 = (y1 * y1 - y0 * y0) / 2;  // integrals of x and y
        const double x3 = (x1 * x1 * x1 - x0 * x0 * x0) / 3, y3 = (y1 * y1 * y1 - y0 * y0 * y0) / 3;
        const double x4 = (std::pow(x1, 4) - std::pow(x0, 4)) / 4, y4 = (std::pow(y1, 4) - std::pow(y0, 4)) / 4;
        m.y += x3 * y2 + dx * y4;
        m.x += x4 * dy + x2 * y3;
    }
    for (const MaterialAnnulus& a : rings) {
        // About the ring's centre (u, v): the odd moments vanish, so
        // integral of (cy + v)((cx + u)^2 + (cy + v)^2) = cy (c^2 A + 4 I)
        // with I the ring's second moment about a diameter.
        const double cx = a.cx - xc, cy = a.cy - yc;
        const double area = kPi * (a.outer * a.outer - a.inner * a.inner);
        const double i = kPi * (std::pow(a.outer, 4) - std::pow(a.inner, 4)) / 4;
        const double c2 = cx * cx + cy * cy;
        m.y += cy * (c2 * area + 4 * i);
        m.x += cx * (c2 * area + 4 * i);
    }
    return m;
}

// A figure within rounding of zero (a symmetric section's) is zero.
double Snapped(double v, double scale) { return std::fabs(v) <= 1e-9 * std::max(1.0, scale) ? 0.0 : v; }

// The flange at one end of the web: its pieces, clipped where they reach past
// the other face, and its inside face.
struct Flange {
    std::vector<MaterialRectangle> rects;
    double face = kNaN;  // y of its inside face
};

double AreaOf(const std::vector<MaterialRectangle>& rects) {
    double a = 0;
    for (const MaterialRectangle& r : rects) a += Width(r) * Height(r);
    return a;
}

// The second moment of rectangles about the vertical line x = at.
double IyAbout(const std::vector<MaterialRectangle>& rects, double at) {
    double i = 0;
    for (const MaterialRectangle& r : rects) {
        const double w = Width(r), h = Height(r), d = (r.x0 + r.x1) / 2 - at;
        i += h * w * w * w / 12 + w * h * d * d;
    }
    return i;
}

double CentroidY(const std::vector<MaterialRectangle>& rects) {
    double a = 0, ay = 0;
    for (const MaterialRectangle& r : rects) {
        a += Width(r) * Height(r);
        ay += Width(r) * Height(r) * (r.y0 + r.y1) / 2;
    }
    return ay / a;
}

struct Analysis {
    std::vector<Piece> pieces;
    std::vector<MaterialAnnulus> rings;
    std::vector<MaterialRectangle> webs;
    Flange top, bottom;
};

// Webs: upright pieces that may be webs and span at least half the depth;
// webs that touch side by side are one web.
std::vector<MaterialRectangle> WebsOf(const std::vector<Piece>& pieces, double depth) {
    std::vector<MaterialRectangle> webs;
    for (const Piece& p : pieces)
        if (p.mayBeWeb && Height(p.r) > Width(p.r) && Height(p.r) >= depth / 2) webs.push_back(p.r);
    std::sort(webs.begin(), webs.end(), [](const auto& a, const auto& b) { return a.x0 < b.x0; });
    std::vector<MaterialRectangle> merged;
    for (const MaterialRectangle& w : webs) {
        if (!merged.empty() && w.x0 <= merged.back().x1 + kContactTolerance &&
            std::fabs(w.y0 - merged.back().y0) <= kContactTolerance &&
            std::fabs(w.y1 - merged.back().y1) <= kContactTolerance) {
            merged.back().x1 = std::max(merged.back().x1, w.x1);
            continue;
        }
        merged.push_back(w);
    }
    return merged;
}

bool IsWeb(const MaterialRectangle& r, const std::vector<MaterialRectangle>& webs) {
    return std::any_of(webs.begin(), webs.end(), [&](const MaterialRectangle& w) {
        return r.x0 >= w.x0 - kContactTolerance && r.x1 <= w.x1 + kContactTolerance &&
               std::fabs(r.y0 - w.y0) <= kContactTolerance && std::fabs(r.y1 - w.y1) <= kContactTolerance;
    });
}

// The inside faces: the ends of the webs, or nearer the centroid where a
// flat piece on the same side touches a web lower down (a box's plate set
// between full-depth walls); then the material beyond each face.
void FindFlanges(Analysis& a, double ybar) {
    double top = -std::numeric_limits<double>::infinity(), bottom = std::numeric_limits<double>::infinity();
    for (const MaterialRectangle& w : a.webs) {
        top = std::max(top, w.y1);
        bottom = std::min(bottom, w.y0);
    }
    for (const Piece& p : a.pieces) {
        const MaterialRectangle& r = p.r;
        if (IsWeb(r, a.webs) || Width(r) < Height(r)) continue;
        const bool touchesWeb = std::any_of(a.webs.begin(), a.webs.end(), [&](const MaterialRectangle& w) {
            return r.x0 <= w.x1 + kContactTolerance && r.x1 >= w.x0 - kContactTolerance;
        });
        if (!touchesWeb) continue;
        if (r.y0 > ybar && r.y0 < top) top = r.y0;
        if (r.y1 < ybar && r.y1 > bottom) bottom = r.y1;
    }
    a.top.face = top;
    a.bottom.face = bottom;
    const double tol = kContactTolerance;
    for (const Piece& p : a.pieces) {
        const MaterialRectangle& r = p.r;
        const bool above = r.y1 > top + tol, below = r.y0 < bottom - tol;
        const bool web = IsWeb(r, a.webs);
        if (above && (web || below)) a.top.rects.push_back({r.x0, std::max(r.y0, top), r.x1, r.y1});
        else if (above) a.top.rects.push_back(r);
        if (below && (web || above)) a.bottom.rects.push_back({r.x0, r.y0, r.x1, std::min(r.y1, bottom)});
        else if (below) a.bottom.rects.push_back(r);
    }
    // A component in a flange belongs to it whole, as a cap channel's legs
    // do: a flange angle's other leg, between the faces on the flange's side
    // of the centroid, however the angle's legs are cut at the heel.
    const auto inFlange = [&](size_t component, bool upper) {
        return std::any_of(a.pieces.begin(), a.pieces.end(), [&](const Piece& p) {
            return p.component == component && !IsWeb(p.r, a.webs) &&
                   (upper ? p.r.y1 > top + tol : p.r.y0 < bottom - tol);
        });
    };
    for (const Piece& p : a.pieces) {
        const MaterialRectangle& r = p.r;
        if (IsWeb(r, a.webs) || r.y1 > top + tol || r.y0 < bottom - tol) continue;
        if (r.y0 >= ybar - tol && inFlange(p.component, true)) a.top.rects.push_back(r);
        else if (r.y1 <= ybar + tol && inFlange(p.component, false)) a.bottom.rects.push_back(r);
    }
}

// Whether all the flanges' material lies on one side of the web's middle.
bool FlangesOnOneSide(const Analysis& a) {
    const MaterialRectangle& w = a.webs.front();
    const auto all = [&](auto test) {
        for (const Flange* f : {&a.top, &a.bottom})
            for (const MaterialRectangle& r : f->rects)
                if (!test(r)) return false;
        return true;
    };
    return all([&](const MaterialRectangle& r) { return r.x0 >= w.x0 - kContactTolerance; }) ||
           all([&](const MaterialRectangle& r) { return r.x1 <= w.x1 + kContactTolerance; });
}

SectionForm FormOf(const SectionSheetRecord& sheet, Analysis& a, std::string& reason) {
    if (sheet.components.empty()) {
        reason = "no components";
        return SectionForm::None;
    }
    size_t angles = 0;
    for (const ComponentLedger& c : sheet.components) {
        if (c.entry.kind == "R") {
            reason = "a round tube has no flange or web";
            return SectionForm::None;
        }
        if (!IsRealSection(c.entry)) {
            reason = "a component is no real section";
            return SectionForm::None;
        }
        angles += c.entry.kind == "L";
    }
    if (angles == sheet.components.size()) {
        if (angles <= 2) return angles == 1 ? SectionForm::Angle : SectionForm::DoubleAngle;
        reason = "more than two angles";
        return SectionForm::None;
    }
    a.webs = WebsOf(a.pieces, sheet.top - sheet.bottom);
    if (a.webs.empty()) {
        reason = "no upright web spans the depth";
        return SectionForm::None;
    }
    if (a.webs.size() > 2) {
        reason = "more than two webs";
        return SectionForm::None;
    }
    FindFlanges(a, sheet.totals.Ybar);
    const bool top = !a.top.rects.empty(), bottom = !a.bottom.rects.empty();
    if (a.webs.size() == 2) {
        if (top && bottom) return SectionForm::Box;
        reason = "two webs without a flange at each end";
        return SectionForm::None;
    }
    if (top && bottom) return FlangesOnOneSide(a) ? SectionForm::Channel : SectionForm::IShape;
    if (top || bottom) return SectionForm::Tee;
    reason = "a web with no flange";
    return SectionForm::None;
}

// The figures of one side in compression. sign is +1 with the top in
// compression, -1 with the bottom.
CompressionSide SideFigures(const SectionSheetRecord& sheet, const PlasticModuliRecord& plastic,
                            const BucklingFigures& b, const Analysis& a, bool topInCompression) {
    CompressionSide s;
    const double toTop = sheet.Sxtop, toBottom = sheet.Sxbottom;
    const char* fibre = "the extreme fibre lies 0.01 in or less from the centroid";
    const double sxc = topInCompression ? toTop : toBottom, sxt = topInCompression ? toBottom : toTop;
    s.Sxc = std::isfinite(sxc) ? Value(sxc) : Absent(fibre);
    s.Sxt = std::isfinite(sxt) ? Value(sxt) : Absent(fibre);

    const SectionForm form = b.form;
    const std::string formName = SectionFormName(form);
    if (form == SectionForm::None || form == SectionForm::Angle || form == SectionForm::DoubleAngle) {
        const std::string why = form == SectionForm::None
                                    ? "not an I-shape, channel, tee or box: " + b.formReason
                                    : (form == SectionForm::Angle ? "an " : "a ") + formName + " has no flange or web";
        s.Afc = s.bfc = s.Iyc = s.IycOverIy = s.hc = s.hp = s.aw = s.rt = Absent(why);
        return s;
    }
    const Flange& f = topInCompression ? a.top : a.bottom;
    const double sign = topInCompression ? 1 : -1;
    if (f.rects.empty()) {
        s.Afc = s.bfc = s.Iyc = s.IycOverIy = s.hc = s.hp = s.aw = s.rt = Absent(
            "the stem is in compression: no compression flange");
        return s;
    }
    const double xbar = sheet.totals.Xbar, ybar = sheet.totals.Ybar;
    const double afc = AreaOf(f.rects);
    double left = f.rects.front().x0, right = f.rects.front().x1;
    for (const MaterialRectangle& r : f.rects) {
        left = std::min(left, r.x0);
        right = std::max(right, r.x1);
    }
    s.Afc = Value(afc);
    s.bfc = Value(right - left);
    const double iyc = IyAbout(f.rects, xbar);
    const char* iShapeOnly = "used for I-shaped members only";
    if (form == SectionForm::IShape) {
        s.Iyc = Value(iyc);
        s.IycOverIy = sheet.totals.Iy > kNearZero ? Value(iyc / sheet.totals.Iy) : Absent("Iy is 0.01 or less");
    } else {
        s.Iyc = s.IycOverIy = Absent(iShapeOnly);
    }
    if (form == SectionForm::Tee) {
        s.hc = s.hp = s.aw = s.rt = Absent("a tee's stem is no web between flanges");
        return s;
    }
    const double hc = 2 * sign * (f.face - ybar);
    const double hp = 2 * sign * (f.face - plastic.x.level);
    s.hc = hc > kContactTolerance ? Value(hc) : Absent("the centroid lies in the compression flange");
    if (!plastic.available) s.hp = Absent("no plastic figures");
    else s.hp = hp > kContactTolerance ? Value(hp) : Absent("the plastic neutral axis lies in the compression flange");
    if (form != SectionForm::IShape) {
        s.aw = s.rt = Absent(iShapeOnly);
        return s;
    }
    if (!s.hc.has()) {
        s.aw = s.rt = s.hc;
        return s;
    }
    // One third of the web in compression, hc / 2 deep: a strip hc / 6 deep.
    const MaterialRectangle& web = a.webs.front();
    const double tw = Width(web), strip = hc / 6, dx = (web.x0 + web.x1) / 2 - xbar;
    s.aw = Value(hc * tw / afc);
    const double iStrip = strip * tw * tw * tw / 12 + strip * tw * dx * dx;
    s.rt = Value(std::sqrt((iyc + iStrip) / (afc + strip * tw)));
    return s;
}

}  // namespace

const char* SectionFormName(SectionForm form) {
    switch (form) {
        case SectionForm::IShape: return "I-shape";
        case SectionForm::Channel: return "channel";
        case SectionForm::Tee: return "tee";
        case SectionForm::Box: return "box";
        case SectionForm::Angle: return "angle";
        case SectionForm::DoubleAngle: return "double angle";
        case SectionForm::None: break;
    }
    return "none";
}

BucklingFigures ComputeBucklingFigures(const SectionSheetRecord& sheet, const PlasticModuliRecord& plastic) {
    BucklingFigures b;
    Analysis a;
    std::vector<MaterialRectangle> rects;
    for (const ComponentLedger& c : sheet.components) {
        const MaterialOutline o = MaterialOf(c.entry);
        for (size_t i = 0; i < o.rectangles.size(); ++i) {
            a.pieces.push_back(
                {o.rectangles[i], MayBeWeb(c.entry.kind, i), static_cast<size_t>(&c - sheet.components.data())});
            rects.push_back(o.rectangles[i]);
        }
        a.rings.insert(a.rings.end(), o.annuli.begin(), o.annuli.end());
    }
    const SectionTotalsRecord& t = sheet.totals;
    b.form = FormOf(sheet, a, b.formReason);
    if (!sheet.components.empty()) {
        b.symmetricAboutX = MirrorSymmetric(rects, a.rings, false, t.Ybar);
        b.symmetricAboutY = MirrorSymmetric(rects, a.rings, true, t.Xbar);
    }
    if (b.form != SectionForm::None) {
        b.webs = a.webs;
        b.topFace = a.top.face;
        b.bottomFace = a.bottom.face;
        b.topFlange = a.top.rects;
        b.bottomFlange = a.bottom.rects;
    }
    b.top = SideFigures(sheet, plastic, b, a, true);
    b.bottom = SideFigures(sheet, plastic, b, a, false);

    // The web and the distance between the flanges.
    const bool flanged = b.form == SectionForm::IShape || b.form == SectionForm::Channel || b.form == SectionForm::Box;
    const std::string noWeb = b.form == SectionForm::None ? "not an I-shape, channel, tee or box: " + b.formReason
                                                          : std::string(b.form == SectionForm::Angle ? "an " : "a ") +
                                                                SectionFormName(b.form) + " has no web between flanges";
    if (flanged) {
        double tw = 0;
        for (const MaterialRectangle& w : a.webs) tw += Width(w);
        b.tw = Value(tw);
        b.webClear = Value(a.top.face - a.bottom.face);
    } else {
        b.tw = b.webClear = Absent(noWeb);
    }
    if (b.form == SectionForm::IShape || b.form == SectionForm::Channel)
        b.h0 = Value(CentroidY(a.top.rects) - CentroidY(a.bottom.rects));
    else b.h0 = Absent(flanged ? "used for I-shapes and channels" : noWeb);

    // The shear centre and what needs it.
    const TorsionSheetRecord& tor = sheet.torsion;
    const bool centre = tor.computed && std::isfinite(tor.xs) && std::isfinite(tor.ys);
    const char* noCentre = "no shear centre from the torsion analysis";
    const bool rtsForm = (b.form == SectionForm::IShape && b.doublySymmetric()) ||
                         (b.form == SectionForm::Channel && b.symmetricAboutX);
    const double sx = sheet.Sxtop;
    if (!rtsForm)
        b.rts = Absent(b.form == SectionForm::IShape ? "the I-shape is not doubly symmetric: see rt"
                                                     : "used for doubly symmetric I-shapes and channels");
    else if (!(tor.computed && std::isfinite(tor.Cw))) b.rts = Absent("no Cw from the torsion analysis");
    else if (!std::isfinite(sx)) b.rts = Absent("no Sx");
    else b.rts = Value(std::sqrt(std::sqrt(t.Iy * tor.Cw) / sx));

    if (sheet.components.empty() || !(t.A > 0)) {
        b.x0 = b.y0 = b.ro2 = b.H = b.betaXTop = b.betaXBottom = b.betaY = Absent("no section");
        return b;
    }
    if (!centre) {
        b.x0 = b.y0 = b.ro2 = b.H = b.betaXTop = b.betaXBottom = b.betaY = Absent(noCentre);
        return b;
    }
    const double depth = sheet.top - sheet.bottom, width = sheet.right - sheet.left;
    // The shear centre lies on every axis of symmetry.
    const double x0 = b.symmetricAboutY ? 0.0 : Snapped(tor.xs - t.Xbar, width);
    const double y0 = b.symmetricAboutX ? 0.0 : Snapped(tor.ys - t.Ybar, depth);
    b.x0 = Value(x0);
    b.y0 = Value(y0);
    const double ro2 = x0 * x0 + y0 * y0 + (t.Ix + t.Iy) / t.A;
    b.ro2 = Value(ro2);
    b.H = Value(1 - (x0 * x0 + y0 * y0) / ro2);
    // A component computed from its outline as rolled by its outline; the
    // others by their rectangles and rings.
    std::vector<MaterialRectangle> typedRects;
    std::vector<MaterialAnnulus> typedRings;
    CubicMoments m;
    for (const ComponentLedger& c : sheet.components) {
        if (c.outline) {
            const CubicMomentsAbout o = LoopsCubicMoments(c.outline->local, t.Xbar - c.outline->insertX,
                                                          t.Ybar - c.outline->insertY);
            m.y += o.y;
            m.x += o.x;
            continue;
        }
        const MaterialOutline o = MaterialOf(c.entry);
        typedRects.insert(typedRects.end(), o.rectangles.begin(), o.rectangles.end());
        typedRings.insert(typedRings.end(), o.annuli.begin(), o.annuli.end());
    }
    const CubicMoments typed = CubicMomentsOf(typedRects, typedRings, t.Xbar, t.Ybar);
    m.y += typed.y;
    m.x += typed.x;
    if (t.Ix > kNearZero) {
        // With y up, (1/Ix) integral - 2 y0 is the value with the bottom in
        // compression; measured towards the tension side it changes sign.
        const double up = Snapped(m.y / t.Ix - 2 * y0, depth);
        b.betaXTop = Value(up == 0 ? 0.0 : -up);
        b.betaXBottom = Value(up);
    } else {
        b.betaXTop = b.betaXBottom = Absent("Ix is 0.01 or less");
    }
    b.betaY = t.Iy > kNearZero ? Value(Snapped(m.x / t.Iy - 2 * x0, width)) : Absent("Iy is 0.01 or less");
    return b;
}
