#include "model/rolled/rolled_outline.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>

namespace {

struct Vector {
    double x, y;
};
Vector Unit(double x, double y) {
    const double n = std::hypot(x, y);
    return {x / n, y / n};
}

// The arc that rounds the corner b between the edges a-b and b-c: its
// tangent points on the two edges, its centre and its signed sweep (the
// boundary's turn at b, negative for a right turn).
struct CornerArc {
    OutlinePoint in, out, centre;
    double sweep = 0;
};
CornerArc ArcAt(const RoundedCorner& a, const RoundedCorner& b, const RoundedCorner& c) {
    const Vector u = Unit(b.x - a.x, b.y - a.y), v = Unit(c.x - b.x, c.y - b.y);
    const double cross = u.x * v.y - u.y * v.x, dot = u.x * v.x + u.y * v.y;
    const double turn = std::atan2(cross, dot);
    // The tangent points lie r tan(|turn| / 2) from the corner.
    const double reach = b.radius * std::tan(std::fabs(turn) / 2);
    CornerArc arc;
    arc.in = {b.x - u.x * reach, b.y - u.y * reach};
    arc.out = {b.x + v.x * reach, b.y + v.y * reach};
    // The centre lies r off the incoming edge, on the side the boundary turns to.
    const double side = turn > 0 ? 1 : -1;
    arc.centre = {arc.in.x - side * u.y * b.radius, arc.in.y + side * u.x * b.radius};
    arc.sweep = turn;
    return arc;
}

const RoundedCorner& At(const std::vector<RoundedCorner>& corners, size_t i) {
    return corners[(i + corners.size()) % corners.size()];
}

bool Finite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v) && v > 0; });
}

// ---- the shapes, sharp where their corners are rounded ---------------------
// Each shape is a rounded polygon for its loops and a set of convex pieces
// that make up the same polygon with its corners sharp; the rounding pieces
// then turn the pieces into the rounded polygon.

struct Shape {
    std::vector<std::vector<RoundedCorner>> loops;  // the outer loop first, then the holes
    std::vector<OutlinePiece> sharp;
    bool real = true;  // false: a flange's toe left with no thickness
};

// Whether the rounded polygon is one: every corner's arc ends on its edges
// before the next corner's begins, and no edge is of no length. A flange
// whose slope would leave its toe with no thickness fails here too.
bool RoundingFits(const Shape& shape) {
    if (!shape.real) return false;
    for (const auto& loop : shape.loops) {
        const size_t n = loop.size();
        for (size_t i = 0; i < n; ++i) {
            const RoundedCorner &a = At(loop, i), &b = At(loop, i + 1);
            const double length = std::hypot(b.x - a.x, b.y - a.y);
            if (!(length > 0)) return false;
            auto reach = [&](size_t k) {
                const RoundedCorner& c = At(loop, k);
                if (!(c.radius > 0)) return 0.0;
                const CornerArc arc = ArcAt(At(loop, k - 1), c, At(loop, k + 1));
                return std::hypot(arc.in.x - c.x, arc.in.y - c.y);
            };
            if (!(reach(i) + reach(i + 1) <= length * (1 + 1e-12))) return false;
        }
    }
    return true;
}

Outline Build(const Shape& shape) {
    Outline outline;
    outline.pieces = shape.sharp;
    for (const auto& loop : shape.loops) {
        outline.loops.push_back(RoundedLoop(loop));
        AddRoundingPieces(loop, outline.pieces);
    }
    return outline;
}

// A flanged shape: a web of thickness tw between x = w0 and x = w0 + tw up
// the whole depth d, and flange outstands at the bottom (and the top when
// top) reaching to x = 0 on the left (when left) and to x = width on the
// right. An outstand's outer face is flat; its inner face slopes so that it
// is thicker at the web, and its thickness is tf at the middle of the
// outstand. r rounds the corners between the web and the inner faces, rt the
// corners between the inner faces and the toes.
Shape Flanged(double d, double width, double w0, double tw, double tf, double slope, double r, double rt, bool left,
              bool top) {
    const double w1 = w0 + tw;
    Shape s;
    s.sharp.push_back(RectanglePiece(w0, 0, w1, d));
    // The outstand between the web face x = face and the toe x = toe, below.
    auto outstand = [&](double face, double toe) {
        const double run = std::fabs(toe - face);
        const double atFace = tf + slope * run / 2, atToe = tf - slope * run / 2;
        if (!(atToe > 0) || !((top ? 2 * atFace : atFace) < d)) s.real = false;
        const double lo = std::min(face, toe), hi = std::max(face, toe);
        const double yLo = face < toe ? atFace : atToe, yHi = face < toe ? atToe : atFace;
        const std::vector<OutlinePoint> bottom{{lo, 0}, {hi, 0}, {hi, yHi}, {lo, yLo}};
        s.sharp.push_back(PolygonPiece(bottom));
        if (top) s.sharp.push_back(PolygonPiece({{lo, d - yLo}, {hi, d - yHi}, {hi, d}, {lo, d}}));
        return std::pair{atFace, atToe};
    };
    const auto [rightFace, rightToe] = outstand(w1, width);
    double leftFace = 0, leftToe = 0;
    if (left) std::tie(leftFace, leftToe) = outstand(w0, 0);
    // The outer loop anticlockwise from the lower left.
    std::vector<RoundedCorner> loop;
    if (left) loop.insert(loop.end(), {{0, 0, 0}});
    else loop.insert(loop.end(), {{w0, 0, 0}});
    loop.insert(loop.end(), {{width, 0, 0}, {width, rightToe, rt}, {w1, rightFace, r}});
    if (top) loop.insert(loop.end(), {{w1, d - rightFace, r}, {width, d - rightToe, rt}, {width, d, 0}});
    else loop.insert(loop.end(), {{w1, d, 0}});
    if (left) {
        if (top) loop.insert(loop.end(), {{0, d, 0}, {0, d - leftToe, rt}, {w0, d - leftFace, r}});
        else loop.insert(loop.end(), {{w0, d, 0}});
        loop.insert(loop.end(), {{w0, leftFace, r}, {0, leftToe, rt}});
    } else {
        loop.insert(loop.end(), {{w0, d, 0}});
    }
    s.loops.push_back(loop);
    return s;
}

// An angle: the heel at the origin, a leg of length v up the y axis and one
// of length h along the x axis, both t thick; r rounds the root.
Shape Angle(double v, double h, double t, double r) {
    Shape s;
    s.sharp.push_back(RectanglePiece(0, 0, t, v));
    s.sharp.push_back(RectanglePiece(t, 0, h, t));
    s.loops.push_back({{0, 0, 0}, {h, 0, 0}, {h, t, 0}, {t, t, r}, {t, v, 0}, {0, v, 0}});
    return s;
}

// A rectangular tube h wide and v high, wall t, the outside corners rounded
// to ro and the inside ones to ri.
Shape Tube(double h, double v, double t, double ro, double ri) {
    Shape s;
    s.sharp.push_back(RectanglePiece(0, 0, h, v));
    s.sharp.push_back(RectanglePiece(t, t, h - t, v - t, -1));
    s.loops.push_back({{0, 0, ro}, {h, 0, ro}, {h, v, ro}, {0, v, ro}});
    // The hole runs clockwise.
    s.loops.push_back({{t, t, ri}, {t, v - t, ri}, {h - t, v - t, ri}, {h - t, t, ri}});
    return s;
}

Outline Ring(double outside, double inside) {
    Outline o;
    o.pieces.push_back(SectorPiece({0, 0}, outside, 0, 2 * std::numbers::pi));
    LoopPath outer({outside, 0});
    o.loops.push_back(outer.ArcAbout(0, 0, 2 * std::numbers::pi).Close());
    if (inside > 0) {
        o.pieces.push_back(SectorPiece({0, 0}, inside, 0, 2 * std::numbers::pi, -1));
        LoopPath hole({inside, 0});
        o.loops.push_back(hole.ArcAbout(0, 0, -2 * std::numbers::pi).Close());
    }
    return o;
}

// The fillet radius at which the outline's area is the table's: the area
// of a shape whose fillets all have the radius r is A0 + r^2 (A1 - A0), with
// A0 its area with sharp corners and A1 with r = 1. None (0) when the table's
// area is no more than the sharp outline's. A radius too large for the shape
// is left to RoundingFits to refuse.
template <typename MakeShape>
double FittedRadius(double tabulated, MakeShape make) {
    const double a0 = PiecesMoments(Build(make(0.0))).area;
    const double a1 = PiecesMoments(Build(make(1.0))).area;
    if (!(tabulated > a0) || !(a1 > a0)) return 0;
    return std::sqrt((tabulated - a0) / (a1 - a0));
}

// The slope of the inner faces of the flanges of S shapes and of standard
// channels (C): 2 in 12.
constexpr double kFlangeSlope = 2.0 / 12.0;

// The toes of the sloped flanges (S, ST, C, MC) are rounded, those of the
// wide flanges (W, M, HP and their tees) square. The table gives no toe
// radius: it is taken as half the fillet radius, which brings the S, ST and
// C rows' Iy from a median of +2.3 % over the table's to +0.6 %.
double ToeRadius(const std::string& type, double filletRadius) {
    return type == "S" || type == "ST" || type == "C" || type == "MC" ? filletRadius / 2 : 0.0;
}

// A dimension written in a designation: "3/8", "1-3/8", "5", "6.625".
std::optional<double> DesignationNumber(std::string_view text) {
    double whole = 0, numerator = 0, denominator = 1;
    auto number = [](std::string_view t, double& value) {
        const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
        return ec == std::errc{} && end == t.data() + t.size() && !t.empty();
    };
    std::string_view fraction = text;
    if (const size_t dash = text.find('-'); dash != std::string_view::npos) {
        if (!number(text.substr(0, dash), whole)) return std::nullopt;
        fraction = text.substr(dash + 1);
    }
    if (const size_t slash = fraction.find('/'); slash != std::string_view::npos) {
        if (!number(fraction.substr(0, slash), numerator) || !number(fraction.substr(slash + 1), denominator) ||
            !(denominator > 0))
            return std::nullopt;
    } else if (fraction.size() == text.size()) {
        if (!number(text, whole)) return std::nullopt;
    } else {
        return std::nullopt;
    }
    return whole + numerator / denominator;
}

// The field of the designation after the type, its fields split at 'X'
// (L4X3X1/4: 0 the 4, 2 the 1/4); empty when there is none.
std::string_view DesignationField(const RolledShape& shape, size_t index) {
    std::string_view body = std::string_view(shape.label).substr(std::min(shape.label.size(), shape.type.size()));
    for (size_t i = 0; i < index; ++i) {
        const size_t cross = body.find('X');
        if (cross == std::string_view::npos) return {};
        body = body.substr(cross + 1);
    }
    return body.substr(0, body.find('X'));
}

// The thickness the designation gives (the leading number of the field),
// where the table's column is it rounded to three figures (an
// L12X12X1-3/8's t 1.38 is 1.375; within 1 %); the column's otherwise.
double DesignatedThickness(std::string_view field, double tabulated) {
    size_t digits = 0;
    while (digits < field.size() && (std::isdigit(static_cast<unsigned char>(field[digits])) || field[digits] == '-' ||
                                     field[digits] == '/' || field[digits] == '.'))
        ++digits;
    const auto nominal = DesignationNumber(field.substr(0, digits));
    return nominal && std::fabs(*nominal - tabulated) <= 0.01 * tabulated ? *nominal : tabulated;
}

// The shape a tee is cut from: a WT from the W of twice its depth and
// weight (WT22X204 from W44X408), an MT from the M, an ST from the S; none
// when the table has no such shape or its flange and web differ from the
// tee's by more than 1 % (the table writes the same dimension alike for
// both).
const RolledShape* ParentOfTee(const RolledShape& tee) {
    const std::string_view body = std::string_view(tee.label).substr(std::min(tee.label.size(), tee.type.size()));
    const size_t cross = body.find('X');
    if (cross == std::string_view::npos) return nullptr;
    auto doubled = [](std::string_view text) -> std::optional<std::string> {
        double value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc{} || end != text.data() + text.size() || !(value > 0)) return std::nullopt;
        char out[32];
        const auto [last, ec2] = std::to_chars(out, out + sizeof out, 2 * value);
        if (ec2 != std::errc{}) return std::nullopt;
        return std::string(out, last);
    };
    const auto depth = doubled(body.substr(0, cross)), weight = doubled(body.substr(cross + 1));
    if (!depth || !weight) return nullptr;
    const RolledShape* parent = FindRolledShape(tee.type.substr(0, 1) + *depth + "X" + *weight);
    if (!parent || parent->type != tee.type.substr(0, 1)) return nullptr;
    auto near = [](double a, double b) { return std::fabs(a - b) <= 0.01 * b; };
    if (!near(parent->bf, tee.bf) || !near(parent->tw, tee.tw) || !near(parent->tf, tee.tf)) return nullptr;
    return parent;
}

}  // namespace

namespace {

// The outline of the shape, or a refusal when its rounding does not fit.
void Finish(const Shape& shape, RolledOutline& out) {
    if (RoundingFits(shape)) out.outline = Build(shape);
    else out.refusal = "the fillets or rounded corners do not fit the table's dimensions";
}

}  // namespace

OutlineLoop RoundedLoop(const std::vector<RoundedCorner>& corners) {
    const size_t n = corners.size();
    if (n < 3) return {};
    auto startOf = [&](size_t i) {
        const RoundedCorner& b = At(corners, i);
        return b.radius > 0 ? ArcAt(At(corners, i - 1), b, At(corners, i + 1)).out : OutlinePoint{b.x, b.y};
    };
    LoopPath path(startOf(0));
    for (size_t k = 1; k <= n; ++k) {
        const size_t i = k % n;
        const RoundedCorner& b = At(corners, i);
        if (b.radius > 0) {
            const CornerArc arc = ArcAt(At(corners, i - 1), b, At(corners, i + 1));
            path.LineTo(arc.in.x, arc.in.y).ArcAbout(arc.centre.x, arc.centre.y, arc.sweep);
        } else {
            path.LineTo(b.x, b.y);
        }
    }
    return path.Close();
}

void AddRoundingPieces(const std::vector<RoundedCorner>& corners, std::vector<OutlinePiece>& pieces) {
    for (size_t i = 0; i < corners.size(); ++i) {
        const RoundedCorner& b = corners[i];
        if (!(b.radius > 0)) continue;
        const CornerArc arc = ArcAt(At(corners, i - 1), b, At(corners, i + 1));
        if (arc.sweep == 0) continue;
        // A right turn: the fillet fills the re-entrant corner; a left turn:
        // the rounding takes the corner away.
        const int sign = arc.sweep < 0 ? 1 : -1;
        std::vector<OutlinePoint> kite{{b.x, b.y}, arc.in, arc.centre, arc.out};
        if (arc.sweep > 0) std::reverse(kite.begin(), kite.end());
        // The kite's corners run anticlockwise: corner, tangent in, centre,
        // tangent out for a right turn.
        pieces.push_back(PolygonPiece(kite, sign));
        const double a0 = std::atan2(arc.in.y - arc.centre.y, arc.in.x - arc.centre.x);
        const double sweep = std::fabs(arc.sweep);
        // The sector between the tangent points, anticlockwise.
        const double start = arc.sweep > 0 ? a0 : a0 + arc.sweep;
        pieces.push_back(SectorPiece(arc.centre, b.radius, start, sweep, -sign));
    }
}

RolledOutline RolledOutlineOf(const RolledShape& s) {
    RolledOutline out;
    const std::string& type = s.type;
    if (type == "W" || type == "M" || type == "HP" || type == "S") {
        if (!Finite({s.d, s.bf, s.tw, s.tf}) || 2 * s.tf >= s.d || s.tw >= s.bf) {
            out.refusal = "no real I-shape in the table's figures";
            return out;
        }
        const double slope = type == "S" ? kFlangeSlope : 0;
        const double w0 = (s.bf - s.tw) / 2;
        auto make = [&](double r) {
            return Flanged(s.d, s.bf, w0, s.tw, s.tf, slope, r, ToeRadius(type, r), true, true);
        };
        out.filletRadius = FittedRadius(s.A, make);
        out.flangeSlope = slope;
        Finish(make(out.filletRadius), out);
    } else if (type == "C" || type == "MC") {
        if (!Finite({s.d, s.bf, s.tw, s.tf}) || 2 * s.tf >= s.d || s.tw >= s.bf) {
            out.refusal = "no real channel in the table's figures";
            return out;
        }
        auto make = [&](double slope, double r) {
            return Flanged(s.d, s.bf, 0, s.tw, s.tf, slope, r, ToeRadius(type, r), false, true);
        };
        auto fitted = [&](double slope) { return FittedRadius(s.A, [&](double r) { return make(slope, r); }); };
        double slope = kFlangeSlope;
        if (type == "MC") {
            // The slope at which the outline's centroid lies the table's x
            // from the back of the web: the centroid moves towards the web
            // as the slope grows. A slope of 0 to 1 in 3, and less than
            // leaves the toe no thickness.
            auto xBar = [&](double m) {
                const AreaMoments a = PiecesMoments(Build(make(m, fitted(m))));
                return a.sx / a.area;
            };
            double lo = 0, hi = std::min(1.0 / 3, 1.9 * s.tf / (s.bf - s.tw));
            if (!(std::isfinite(s.x) && xBar(lo) > s.x)) hi = 0;
            else if (xBar(hi) > s.x) lo = hi;
            for (int i = 0; i < 50 && hi > lo; ++i) {
                const double mid = (lo + hi) / 2;
                (xBar(mid) > s.x ? lo : hi) = mid;
            }
            slope = (lo + hi) / 2;
        }
        out.filletRadius = fitted(slope);
        out.flangeSlope = slope;
        Finish(make(slope, out.filletRadius), out);
    } else if (type == "WT" || type == "MT" || type == "ST") {
        if (!Finite({s.d, s.bf, s.tw, s.tf}) || s.tf >= s.d || s.tw >= s.bf) {
            out.refusal = "no real tee in the table's figures";
            return out;
        }
        const double slope = type == "ST" ? kFlangeSlope : 0;
        const double w0 = (s.bf - s.tw) / 2;
        auto make = [&](double r) {
            return Flanged(s.d, s.bf, w0, s.tw, s.tf, slope, r, ToeRadius(type, r), true, false);
        };
        const RolledShape* parent = ParentOfTee(s);
        out.filletRadius = parent ? RolledOutlineOf(*parent).filletRadius : FittedRadius(s.A, make);
        out.flangeSlope = slope;
        Finish(make(out.filletRadius), out);
    } else if (type == "L" || type == "2L") {
        // A single angle stands on its long leg (b); each angle of a pair
        // on its leg d, the other leg b.
        const bool pair = type == "2L";
        const double v = pair ? s.d : s.b, h = pair ? s.b : s.d;
        const double t = DesignatedThickness(DesignationField(s, 2), s.t);
        if (!Finite({v, h, t}) || t >= v || t >= h || (pair && !(s.gap >= 0))) {
            out.refusal = "no real angle in the table's figures";
            return out;
        }
        const double area = pair ? s.A / 2 : s.A;
        auto make = [&](double r) { return Angle(v, h, t, r); };
        out.filletRadius = FittedRadius(area, make);
        Finish(make(out.filletRadius), out);
        const Outline angle = out.outline;
        if (!out.refusal.empty()) {
            return out;
        } else if (!pair) {
            out.outline = angle;
        } else {
            const Outline right = Mapped(angle, 1, 0, 0, 1, s.gap / 2, 0);
            const Outline left = Mapped(angle, -1, 0, 0, 1, -s.gap / 2, 0);
            out.outline = Joined(left, right);
        }
    } else if ((type == "HSS" || type == "PIPE") && std::isfinite(s.OD)) {
        if (!Finite({s.OD, s.tdes}) || 2 * s.tdes > s.OD) {
            out.refusal = "no real round section in the table's figures";
            return out;
        }
        out.outline = Ring(s.OD / 2, s.OD / 2 - s.tdes);
    } else if (type == "HSS") {
        const double t = s.tdes;
        if (!Finite({s.Ht, s.B, t}) || 4 * t > s.Ht || 4 * t > s.B) {
            out.refusal = "no real rectangular tube in the table's figures";
            return out;
        }
        out.filletRadius = 2 * t;
        Finish(Tube(s.B, s.Ht, t, 2 * t, t), out);
    } else {
        out.refusal = "no outline for the shape type " + type;
    }
    return out;
}
