#include "model/design/element_slenderness.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "model/rolled/outline_sheet.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The captions of AISC 360-16 Table B4.1a (1 to 9) and B4.1b (10 to 21).
constexpr const char* kCaptions[] = {
    "",
    ("flanges of rolled I-shapes, plates projecting from rolled I-shapes, outstanding legs of pairs of angles in "
     "continuous contact, flanges of channels and tees"),
    "flanges of built-up I-shapes and plates or angle legs projecting from built-up I-shapes",
    "legs of single angles, legs of double angles with separators and all other unstiffened elements",
    "stems of tees",
    "webs of doubly symmetric rolled and built-up I-shapes and channels",
    "walls of rectangular HSS",
    "flange cover plates and diaphragm plates between lines of fasteners or welds",
    "all other stiffened elements",
    "round HSS",
    "flanges of rolled I-shapes, channels and tees",
    "flanges of doubly and singly symmetric built-up I-shapes",
    "legs of single angles",
    "flanges of all I-shapes and channels in flexure about the minor axis",
    "stems of tees",
    "webs of doubly symmetric I-shapes and channels",
    "webs of singly symmetric I-shapes",
    "flanges of rectangular HSS",
    "flange cover plates and diaphragm plates between lines of fasteners or welds",
    "webs of rectangular HSS and box sections",
    "round HSS",
    "flanges of box sections",
};

bool Near(double a, double b) { return std::fabs(a - b) <= kContactTolerance; }

bool SameRectangle(const MaterialRectangle& a, const MaterialRectangle& b) {
    return Near(a.x0, b.x0) && Near(a.x1, b.x1) && Near(a.y0, b.y0) && Near(a.y1, b.y1);
}

bool Upright(const MaterialRectangle& r) { return r.y1 - r.y0 > r.x1 - r.x0; }

// Which flange of the section a piece belongs to whole: +1 the top, -1 the
// bottom, 0 neither.
int FlangeOf(const MaterialRectangle& r, const BucklingFigures& b) {
    for (const MaterialRectangle& f : b.topFlange)
        if (SameRectangle(f, r)) return 1;
    for (const MaterialRectangle& f : b.bottomFlange)
        if (SameRectangle(f, r)) return -1;
    return 0;
}

bool IsSectionWeb(const MaterialRectangle& r, const BucklingFigures& b) {
    return std::any_of(b.webs.begin(), b.webs.end(), [&](const MaterialRectangle& w) {
        return r.x0 >= w.x0 - kContactTolerance && r.x1 <= w.x1 + kContactTolerance && Near(r.y0, w.y0) &&
               Near(r.y1, w.y1);
    });
}

class Elements {
public:
    Elements(const SectionSheetRecord& sheet, const SectionJointsRecord& joints, const BucklingFigures& b)
        : sheet_(sheet), joints_(joints), b_(b) {
        // kc from the web's clear height over its thickness (one web).
        if (b.form == SectionForm::IShape && b.webClear.has() && b.tw.has() && b.webClear.value > 0)
            kc_ = std::clamp(4 / std::sqrt(b.webClear.value / b.tw.value), 0.35, 0.76);
    }

    // A deque: an element added keeps the references to those before it.
    std::deque<ElementSlenderness> out;

    void Component(const ComponentLedger& c) {
        const ShapeEntry& e = c.entry;
        const MaterialOutline m = MaterialOf(e);
        const double d = e.dimD, tw = e.dimTw, bf = e.dimBf, tf = e.dimTf;
        const SectionForm form = b_.form;
        // A web's clear height less the fillet at each flange (its radius r
        // on the basis line), for a shape computed from its outline as rolled.
        const double fillet = c.outline ? c.outline->filletRadius : 0;
        const double h = d - 2 * (tf + fillet);
        const std::string hMeasure = fillet > 0 ? "h = D - 2 Tf - 2 r" : "h = D - 2 Tf";
        if (e.kind == "W" && m.rectangles.size() == 3) {
            const bool upright = Upright(m.rectangles[2]);
            ElementSlenderness& f = Add(c, "flanges", "b/t", "b = Bf / 2", bf / 2, tf, 1);
            if (upright && (form == SectionForm::IShape || form == SectionForm::Channel)) f.flexureCase = 10;
            else if (!upright && sheet_.components.size() == 1) f.flexureCase = 13;
            else f.flexureAbsent = NotBentAsFlange();
            Web(c, m.rectangles[2], hMeasure, h, tw);
        } else if (e.kind == "C" && m.rectangles.size() == 3) {
            const bool upright = Upright(m.rectangles[2]);
            ElementSlenderness& f = Add(c, "flanges", "b/t", "b = Bf", bf, tf, 1);
            if (upright && (form == SectionForm::Channel || form == SectionForm::IShape)) {
                f.flexureCase = 10;
                Web(c, m.rectangles[2], hMeasure, h, tw);
            } else if (upright && form == SectionForm::Box) {
                // Two channels toe to toe under plates: the webs are the box's.
                f.flexureAbsent = NotBentAsFlange();
                Web(c, m.rectangles[2], hMeasure, h, tw);
            } else {
                f.flexureAbsent = upright ? NotBentAsFlange() : kFlatChannel;
                ElementSlenderness& w = Add(c, "web", "h/tw", hMeasure, h, tw, upright ? 5 : 8);
                w.flexureAbsent = upright ? NotBentAsFlange() : kFlatChannel;
            }
        } else if (e.kind == "T" && m.rectangles.size() == 2) {
            const bool upright = Upright(m.rectangles[1]);
            ElementSlenderness& f = Add(c, "flange", "b/t", "b = Bf / 2", bf / 2, tf, 1);
            if (upright && form == SectionForm::IShape && IsSectionWeb(m.rectangles[1], b_) && b_.webClear.has()) {
                // A plate on the stem's tip makes an I: the stem is its web.
                f.flexureCase = 10;
                Web(c, m.rectangles[1], "h, clear between the flanges", b_.webClear.value, tw);
                return;
            }
            ElementSlenderness& s = Add(c, "stem", "d/t", "d = D", d, tw, 4);
            if (upright && form == SectionForm::Tee) {
                f.flexureCase = 10;
                s.flexureCase = 14;
            } else {
                f.flexureAbsent = s.flexureAbsent = "the tee is not the section bent about x with its stem upright";
            }
        } else if (e.kind == "L") {
            Angle(c, m);
        } else if (e.kind == "S" && m.rectangles.size() == 4) {
            // The walls along H are the first two pieces.
            const bool hFlat = !Upright(m.rectangles[0]);
            ElementSlenderness& h = Add(c, "walls along H", "b/t", "b = H - 3 T", bf - 3 * tf, tf, 6);
            ElementSlenderness& v = Add(c, "walls along V", "b/t", "b = V - 3 T", d - 3 * tf, tf, 6);
            if (form == SectionForm::Box) {
                h.flexureCase = hFlat ? 17 : 19;
                v.flexureCase = hFlat ? 19 : 17;
            } else {
                h.flexureAbsent = v.flexureAbsent = "the section is no box";
            }
        } else if (e.kind == "R") {
            ElementSlenderness& p = Add(c, "wall", "D/t", "D = OD", d, tf, 9);
            if (sheet_.components.size() == 1) p.flexureCase = 20;
            else p.flexureAbsent = "the round tube is part of a larger section";
        } else if (e.kind == "P" && m.rectangles.size() == 1) {
            Plate(c, m.rectangles.front());
        }
    }

private:
    static constexpr const char* kFlatChannel = "no Table B4.1b case for a channel lying flat";

    std::string NotBentAsFlange() const {
        return std::string("no case for this element of a section of form ") + SectionFormName(b_.form);
    }

    ElementSlenderness& Add(const ComponentLedger& c, std::string element, std::string ratioName, std::string measure,
                            double width, double thickness, int compressionCase) {
        ElementSlenderness s;
        s.column = c.column;
        s.designation = c.entry.designation;
        s.element = std::move(element);
        s.ratioName = std::move(ratioName);
        s.measure = std::move(measure);
        s.width = width;
        s.thickness = thickness;
        s.ratio = width / thickness;
        s.compressionCase = compressionCase;
        if (compressionCase == 2) s.kc = kc_;
        out.push_back(std::move(s));
        return out.back();
    }

    // A web: its h/tw for axial compression, and for flexure h/tw (doubly
    // symmetric) or hc/tw with either side in compression (singly symmetric).
    // A rolled shape alone is its own doubly symmetric I or channel.
    void Web(const ComponentLedger& c, const MaterialRectangle& piece, std::string measure, double h, double tw) {
        const SectionForm form = b_.form;
        const bool web = IsSectionWeb(piece, b_);
        const bool symmetric = (form == SectionForm::IShape && b_.doublySymmetric()) ||
                               (form == SectionForm::Channel && b_.symmetricAboutX);
        const bool rolledAlone = c.entry.kind != "P" && sheet_.components.size() == 1;
        ElementSlenderness& w = Add(c, "web", "h/tw", std::move(measure), h, tw, symmetric || rolledAlone ? 5 : 8);
        if (!web) {
            w.flexureAbsent = "not a web of the section between its flanges";
            return;
        }
        if (form == SectionForm::Box) {
            w.ratioName = "h/t";
            w.flexureCase = 19;
            return;
        }
        if (symmetric) {
            w.flexureCase = 15;
            return;
        }
        if (form != SectionForm::IShape) {
            w.flexureAbsent = "the channel is not symmetric about x";
            return;
        }
        w.flexureAbsent = "singly symmetric: hc/tw on the lines below";
        for (const bool top : {true, false}) {
            const CompressionSide& s = top ? b_.top : b_.bottom;
            ElementSlenderness& e = Add(c, top ? "web, top in compression" : "web, bottom in compression", "hc/tw",
                                        top ? "hc = 2 (face - Ybar)" : "hc = 2 (Ybar - face)",
                                        s.hc.has() ? s.hc.value : kNaN, tw, 0);
            e.side = top ? 1 : -1;
            e.compressionAbsent = "axial compression takes h/tw (the line above)";
            if (s.hc.has()) e.flexureCase = 16;
            else e.flexureAbsent = s.hc.absent;
        }
    }

    // The legs, full width. A pair in contact: the leg on the joint is not
    // outstanding.
    void Angle(const ComponentLedger& c, const MaterialOutline& m) {
        const ShapeEntry& e = c.entry;
        const SectionForm form = b_.form;
        for (int leg = 0; leg < 2; ++leg) {
            const double width = leg == 0 ? e.dimD : e.dimBf;
            int kase = 3;
            if (form == SectionForm::IShape) kase = 2;
            if (form == SectionForm::DoubleAngle && m.rectangles.size() == 2) {
                // In contact along more than its thickness: back to back,
                // not outstanding (a leg's end touching is its heel).
                bool contact = false;
                double along = 0;
                for (const SectionJoint& j : joints_.joints) {
                    if (j.lowerColumn != c.column && j.upperColumn != c.column) continue;
                    contact = true;
                    along += AlongFace(m.rectangles[leg], j);
                }
                if (contact && along <= e.dimTf + kContactTolerance) kase = 1;
            }
            ElementSlenderness& s = Add(c, leg == 0 ? "leg V" : "leg H", "b/t", leg == 0 ? "b = V" : "b = H", width,
                                        e.dimTf, kase);
            if (form == SectionForm::Angle) s.flexureCase = 12;
            else if (form == SectionForm::DoubleAngle) s.flexureAbsent = "double angles in flexure: AISC F9";
            else s.flexureAbsent = NotBentAsFlange();
        }
    }

    // The length of the joint along a face of the rectangle.
    static double AlongFace(const MaterialRectangle& r, const SectionJoint& j) {
        const bool onFace = j.horizontal ? Near(j.line, r.y0) || Near(j.line, r.y1)
                                         : Near(j.line, r.x0) || Near(j.line, r.x1);
        if (!onFace) return 0;
        const double lo = j.horizontal ? r.x0 : r.y0, hi = j.horizontal ? r.x1 : r.y1;
        return std::max(0.0, std::min(hi, j.to) - std::max(lo, j.from));
    }

    // A plate: a web of the section, a flange of a built-up I-shape or of a
    // box, or read with its joints: between the lines of its welds on a
    // broad face and its outstand beyond them, or held at its narrow edges.
    // Its thickness is its lesser side, whichever field gives it.
    void Plate(const ComponentLedger& c, const MaterialRectangle& r) {
        const ShapeEntry& e = c.entry;
        const SectionForm form = b_.form;
        const bool wide = e.dimBf >= e.dimTf;
        const double w = wide ? e.dimBf : e.dimTf, t = wide ? e.dimTf : e.dimBf;
        const std::string side = wide ? "b = W" : "b = T";
        if (IsSectionWeb(r, b_) && b_.webClear.has()) {
            Web(c, r, "h, clear between the flanges", b_.webClear.value, t);
            return;
        }
        const int flange = FlangeOf(r, b_);
        const bool alongX = std::fabs((r.x1 - r.x0) - w) <= std::fabs((r.y1 - r.y0) - w);
        const double lo = alongX ? r.x0 : r.y0, hi = alongX ? r.x1 : r.y1;
        const double face0 = alongX ? r.y0 : r.x0, face1 = alongX ? r.y1 : r.x1;
        double from = hi, to = lo;
        bool heldLo = false, heldHi = false, onRolledI = false, onWeb = false;
        for (const SectionJoint& j : joints_.joints) {
            if (j.lowerColumn != c.column && j.upperColumn != c.column) continue;
            const int other = j.lowerColumn == c.column ? j.upperColumn : j.lowerColumn;
            if (j.horizontal == alongX && (Near(j.line, face0) || Near(j.line, face1))) {
                from = std::min(from, j.from);
                to = std::max(to, j.to);
                for (const ComponentLedger& o : sheet_.components)
                    if (o.column == other && o.entry.kind == "W") onRolledI = true;
                // On the end of a web: the flange plate of a built-up I.
                for (const MaterialRectangle& web : b_.webs)
                    onWeb = onWeb || (alongX && j.from < web.x1 && j.to > web.x0 &&
                                      (Near(j.line, web.y0) || Near(j.line, web.y1)));
            } else if (j.horizontal != alongX) {
                heldLo = heldLo || Near(j.line, lo);
                heldHi = heldHi || Near(j.line, hi);
            }
        }
        if (form == SectionForm::IShape && flange != 0 && alongX && onWeb && b_.webs.size() == 1) {
            // A flange of a built-up I: b from the web's middle line to the
            // farther free edge, Bf / 2 with the web centred.
            const MaterialRectangle& web = b_.webs.front();
            const double middle = (web.x0 + web.x1) / 2;
            ElementSlenderness& f = Add(c, "flange", "b/t", "b = Bf / 2, from the web's middle",
                                        std::max(middle - lo, hi - middle), t, 2);
            f.flexureCase = 11;
            f.kc = kc_;
            f.side = flange;
            return;
        }
        if (form == SectionForm::Box && flange != 0 && alongX && b_.webs.size() == 2) {
            const double inner0 = b_.webs[0].x1, inner1 = b_.webs[1].x0;
            ElementSlenderness& f = Add(c, "flange between webs", "b/t", "b, clear between the webs", inner1 - inner0,
                                        t, 7);
            f.flexureCase = 21;
            const double outstand = std::max(b_.webs[0].x0 - lo, hi - b_.webs[1].x1);
            if (outstand > kContactTolerance) {
                ElementSlenderness& o = Add(c, "flange outstand", "b/t", "b, beyond the web's face", outstand, t, 3);
                o.flexureAbsent = "no Table B4.1b case for the outstand of a box's flange";
            }
            return;
        }
        const bool flangeOfForm = flange != 0 && form != SectionForm::None;
        if (from < to) {
            ElementSlenderness& p = Add(c, "plate between welds", "b/t", "b, between its outer joints", to - from, t,
                                        7);
            if (flangeOfForm) p.flexureCase = 18;
            else p.flexureAbsent = "not in a flange of an I-shape, channel, tee or box";
            const double outstand = std::max(from - lo, hi - to);
            if (outstand > kContactTolerance) {
                const int kase = onRolledI ? 1 : form == SectionForm::IShape ? 2 : 3;
                ElementSlenderness& o = Add(c, "plate outstand", "b/t", "b, free edge to outer joint", outstand, t,
                                            kase);
                if (flangeOfForm && form == SectionForm::IShape) {
                    o.flexureCase = 11;
                    o.kc = kc_;
                    o.side = flange;
                } else {
                    o.flexureAbsent = "not an outstand of an I-shape's flange";
                }
            }
        } else if (heldLo && heldHi) {
            ElementSlenderness& p = Add(c, "plate", "b/t", side + ", held at both edges", w, t, 8);
            p.flexureAbsent = "not a web or flange of the section";
        } else if (heldLo || heldHi) {
            ElementSlenderness& p = Add(c, "plate", "b/t", side + ", held at one edge", w, t, 3);
            p.flexureAbsent = "not a web or flange of the section";
        } else {
            ElementSlenderness& p = Add(c, "plate", "b/t", side + ", free", w, t, 0);
            p.compressionAbsent = p.flexureAbsent = "held at neither edge nor face";
        }
    }

    const SectionSheetRecord& sheet_;
    const SectionJointsRecord& joints_;
    const BucklingFigures& b_;
    double kc_ = kNaN;
};

std::string FlexureClass(double ratio, double p, double r) {
    if (!std::isfinite(ratio) || !std::isfinite(r)) return "";
    if (std::isfinite(p) && ratio <= p) return "compact";
    return ratio <= r ? "noncompact" : "slender";
}

// The limits at Fy and E.
void Limit(ElementSlenderness& s, const SectionSheetRecord& sheet, const BucklingFigures& b,
           const PlasticModuliRecord& plastic, double fy, double E) {
    const double r = std::sqrt(E / fy);
    switch (s.compressionCase) {
        case 1: s.lambdaRCompression = 0.56 * r; break;
        case 2: s.lambdaRCompression = 0.64 * std::sqrt(s.kc * E / fy); break;
        case 3: s.lambdaRCompression = 0.45 * r; break;
        case 4: s.lambdaRCompression = 0.75 * r; break;
        case 5:
        case 8: s.lambdaRCompression = 1.49 * r; break;
        case 6:
        case 7: s.lambdaRCompression = 1.40 * r; break;
        case 9: s.lambdaRCompression = 0.11 * E / fy; break;
        default: break;
    }
    const auto both = [&](double p, double q) {
        s.lambdaP = p * r;
        s.lambdaR = q * r;
    };
    switch (s.flexureCase) {
        case 10:
        case 13: both(0.38, 1.0); break;
        case 11: {
            // FL by the ratio of the moduli with this flange in compression.
            const bool top = s.side > 0;
            const double sxc = top ? sheet.Sxtop : sheet.Sxbottom, sxt = top ? sheet.Sxbottom : sheet.Sxtop;
            const double ratio = sxt / sxc;
            s.FL = ratio >= 0.7 ? 0.7 * fy : std::max(fy * ratio, 0.5 * fy);
            s.lambdaP = 0.38 * r;
            s.lambdaR = 0.95 * std::sqrt(s.kc * E / s.FL);
            break;
        }
        case 12: both(0.54, 0.91); break;
        case 14: both(0.84, 1.52); break;
        case 15: both(3.76, 5.70); break;
        case 16: {
            const CompressionSide& side = s.side > 0 ? b.top : b.bottom;
            s.lambdaR = 5.70 * r;
            if (side.hc.has() && side.hp.has() && plastic.available && std::isfinite(plastic.x.shapeFactor)) {
                const double p = side.hc.value / side.hp.value * r / std::pow(0.54 * plastic.x.shapeFactor - 0.09, 2);
                s.lambdaP = std::min(p, s.lambdaR);
            }
            break;
        }
        case 17:
        case 18: both(1.12, 1.40); break;
        case 19: both(2.42, 5.70); break;
        case 20:
            s.lambdaP = 0.07 * E / fy;
            s.lambdaR = 0.31 * E / fy;
            break;
        case 21: both(1.12, 1.49); break;
        default: break;
    }
    if (std::isfinite(s.lambdaRCompression) && std::isfinite(s.ratio))
        s.compressionClass = s.ratio <= s.lambdaRCompression ? "nonslender" : "slender";
    s.flexureClass = FlexureClass(s.ratio, s.lambdaP, s.lambdaR);
}

}  // namespace

const char* SlendernessCaseCaption(int number) {
    if (number < 1 || number > 21) return "";
    return kCaptions[number];
}

std::vector<ElementSlenderness> ComputeElementSlenderness(const SectionSheetRecord& sheet,
                                                          const SectionJointsRecord& joints,
                                                          const BucklingFigures& buckling,
                                                          const PlasticModuliRecord& plastic, double fy, double E) {
    Elements elements(sheet, joints, buckling);
    for (const ComponentLedger& c : sheet.components)
        if (IsRealSection(c.entry)) elements.Component(c);
    std::vector<ElementSlenderness> out(elements.out.begin(), elements.out.end());
    if (std::isfinite(fy) && fy > 0 && E > 0)
        for (ElementSlenderness& s : out) Limit(s, sheet, buckling, plastic, fy, E);
    return out;
}
