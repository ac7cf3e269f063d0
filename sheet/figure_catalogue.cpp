#include "sheet/figure_catalogue.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "model/number_text.h"
#include "model/torsion/torsion_analysis.h"

namespace {

using enum FigureGroup;
using enum TextLayout;

constexpr std::string_view kResultsBox = "Built-up section (the results box)";
constexpr std::string_view kBeyond = "Beyond the results box";
constexpr std::string_view kPlasticHeading = "Plastic moduli: Z about the axes that halve the area";
constexpr std::string_view kRadiiHeading = "Principal radii of gyration";
constexpr std::string_view kWebShearHeading = "Web shear: Q at the centroid, the greatest";
constexpr std::string_view kCapacityHeading = "Capacities for the yield stress Fy";
constexpr std::string_view kTorsionHeading = "Torsion and shear (finite elements)";
constexpr std::string_view kFlexureHeading =
    "Bending about x: flange and web figures (AISC 360-16 Chapter F), the compression flange as built up";
constexpr std::string_view kFlexuralTorsionalHeading = "Flexural-torsional figures (AISC 360-16 E4)";

std::string EqualPrincipalMoments(const SheetRecord& r) {
    if (std::isfinite(r.sheet.I1) && r.sheet.I1 == r.sheet.I2)
        return "  I1 = I2: every axis through the centroid is a principal axis\n";
    return {};
}

std::string PrincipalAxisHow(const SheetRecord& r) {
    if (std::isfinite(r.sheet.I1) && r.sheet.I1 == r.sheet.I2)
        return "I1 = I2: every axis through the centroid is a principal axis";
    return "the axis of I1, anticlockwise from x: tan 2\u03b8 = \u22122 Ixy / (Ix \u2212 Iy)";
}

// J of a section whose pieces touch nowhere is the sum of the pieces' J.
std::string TorsionConstantHow(const SheetRecord& r) {
    const std::string how =
        "Saint-Venant torsion constant, \u222b(x\u00b2 + y\u00b2 + x\u00b7\u2202\u03c9/\u2202y \u2212 "
        "y\u00b7\u2202\u03c9/\u2202x) dA over the warping function \u03c9, by finite elements";
    if (r.sheet.torsion.separateParts) return how + "; the sum of the pieces' J, which twist on their own";
    return how;
}

std::string ModulusNote(const SheetRecord& r) {
    std::string out = "  (a modulus is - where its fibre lies 0.01 in or less beyond the centroid)\n";
    // With the tabulated basis, the one shape the section is: the lesser of
    // each pair is the table's.
    if (const auto& t = r.sheet.tabulatedShape)
        out += "  (the lesser Sx and the lesser Sy are the table's Sx and Sy of " + t->shape + ")\n";
    return out;
}

// With the tabulated basis, the one shape the section is: its Z are the
// table's, its plastic axes the material's.
std::string TabulatedZNote(const SheetRecord& r) {
    const auto& t = r.sheet.tabulatedShape;
    if (!t || !(std::isfinite(t->Zx) || std::isfinite(t->Zy))) return "";
    return "  (Zx and Zy are the table's of " + t->shape + "; yp and xp halve the material of its outline)\n";
}

std::string Printed(const char* format, double value) {
    char text[400];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// What the text sheet says of the torsion analysis after its figures: the
// formulation, the mesh and its check, and the time taken.
std::string TorsionNote(const SheetRecord& r) {
    const TorsionSheetRecord& t = r.sheet.torsion;
    if (t.omitted) return "  no torsion figures: the analysis was left out (--no-torsion)\n";
    if (!t.computed) return "  no torsion figures (see the warnings)\n";
    std::string out;
    if (!t.separateParts)
        out += "  shear centre by the theory of elasticity, Poisson's ratio " + Printed("%g", t.nu) +
               "; Cw about it;\n"
               "  xc, yc: the centroid of the material as meshed, overlaps counted once\n";
    out +=
        "  J takes every contact as bonded; with the parts acting separately (the sum\n"
        "    of each component's own J, no contact carrying shear) J = " +
        (std::isfinite(t.Jseparate) ? Printed("%.3f", t.Jseparate) + " in\u2074\n"
                                    : std::string("- (see the warnings)\n"));
    out += "  mesh: " + Printed("%.0f", t.elements) +
           (t.quadrilaterals && t.triangles ? " elements (nine-node quadrilaterals and\n    six-node triangles), "
            : t.quadrilaterals              ? " nine-node quadrilaterals, "
                                            : " six-node triangles, ") +
           Printed("%.0f", t.nodes) + " nodes; " + Printed("%.0f", t.meshes) + (t.meshes == 1 ? " mesh" : " meshes") +
           ", the first " + MeshDensityName(t.density) + ",\n" +
           (t.quadrilaterals && t.triangles ? "    each next finer\n"
            : t.quadrilaterals              ? "    each next dividing the first one's elements finer\n"
                                            : "    each next with sides half as long\n");
    if (std::isfinite(t.errorJ)) {
        out += "  estimated error, from the last three meshes: J " + Printed("%.2g", 100 * t.errorJ) + " %";
        if (std::isfinite(t.errorCw))
            out += ", Cw " + Printed("%.2g", 100 * t.errorCw) + " %,\n    Asx " + Printed("%.2g", 100 * t.errorAsx) +
                   " %, Asy " + Printed("%.2g", 100 * t.errorAsy) + " %, shear centre " +
                   Printed("%.2g", 100 * t.errorShearCentre) + " % (of its polar\n    radius of gyration)";
        out += t.converged ? "\n" : " (not settled: see the warnings)\n";
        if (t.extrapolated) out += "  the figures are extrapolated from the meshes (Richardson)\n";
    }
    out += "  time taken: " + Printed("%.0f", 1000 * t.seconds) + " ms\n";
    return out;
}

bool HasYieldStress(const SheetRecord& r) { return r.design.capacities.given; }

// The section's form as the sheet states it.
std::string SectionFormText(const SheetRecord& r) {
    const BucklingFigures& b = r.design.buckling;
    if (b.form == SectionForm::None)
        return "the section's form: none of I-shape, channel, tee, box, angle: " + b.formReason;
    std::string text = std::string("the section's form: ") + SectionFormName(b.form);
    if (b.doublySymmetric()) text += ", doubly symmetric";
    else if (b.symmetricAboutY) text += ", symmetric about y only";
    else if (b.symmetricAboutX) text += ", symmetric about x only";
    else text += ", not symmetric";
    return text;
}

// An explanation, or why the figure has none.
std::string HowOr(const DesignFigure& f, std::string_view name) {
    if (f.has()) return std::string(SectionFigure(name).how);
    return "\u2014 " + f.absent;
}

// The text sheet's form line and the heads of its two columns.
std::string FlexureNote(const SheetRecord& r) {
    return "  " + SectionFormText(r) + "\n" + std::string(2 + 10, ' ') + "top in compression  bottom in compression\n";
}

// The figures of a group without a value, each reason once with the
// figures it stands for: "  — Iyc, aw (top, bottom): used for ...".
std::string AbsentFigures(const SheetRecord& r, FigureGroup group) {
    struct Reason {
        std::string text;
        std::vector<std::pair<std::string, std::string>> figures;  // the text sheet's words, the side or none
    };
    std::vector<Reason> reasons;
    for (const SectionFigureRow& f : SectionFigureRows()) {
        if (f.group != group || f.layout == TextLayout::Silent || std::isfinite(f.value(r)) || !f.howFor) continue;
        const std::string reason = f.howFor(r);
        const std::string_view name = f.name;
        const std::string side = f.layout != TextLayout::Sides ? "" : name.ends_with("Top") ? "top" : "bottom";
        auto it = std::find_if(reasons.begin(), reasons.end(), [&](const Reason& p) { return p.text == reason; });
        if (it == reasons.end()) it = reasons.insert(reasons.end(), {reason, {}});
        it->figures.emplace_back(std::string(FigureText(f)), side);
    }
    std::string out;
    for (const Reason& reason : reasons) {
        // One side for all: named once after them.
        const std::string& side = reason.figures.front().second;
        const bool oneSide = std::all_of(reason.figures.begin(), reason.figures.end(),
                                         [&](const auto& f) { return f.second == side; });
        std::string names;
        for (const auto& [text, figureSide] : reason.figures) {
            names += (names.empty() ? "" : ", ") + text +
                     (oneSide || figureSide.empty() ? "" : " (" + figureSide + ")");
        }
        if (oneSide && !side.empty()) names += " (" + side + " in compression)";
        out += "  " + names + ": " + reason.text + "\n";
    }
    return out;
}
std::string AbsentFlexureFigures(const SheetRecord& r) { return AbsentFigures(r, FigureGroup::Flexure); }
std::string AbsentFlexuralTorsionalFigures(const SheetRecord& r) {
    return "  \u03b2x: y from the centroid towards the tension side, positive with the larger flange in compression;\n"
           "  \u03b2y: x from the centroid to the right; both exact over the rectangles, rings and outlines as "
           "rolled\n" +
           AbsentFigures(r, FigureGroup::FlexuralTorsional);
}

const SectionFigureRow kSectionFigureRows[] = {
    // ---- the results box and the figures beyond it ----
    {.name = "A",
     .symbol = "A",
     .unit = "in^2",
     .how = "\u03a3 A of the components",
     .group = Total,
     .value = [](const SheetRecord& r) { return r.sheet.totals.A; },
     .heading = kResultsBox},
    {.name = "Wgt",
     .symbol = "Wgt",
     .unit = "lb/ft",
     .how = "weight per foot, \u03a3 of 3.4 \u00d7 A",
     .group = Total,
     .value = [](const SheetRecord& r) { return r.sheet.totals.Wgt; }},
    {.name = "Ybar",
     .symbol = "Ybar",
     .unit = "in",
     .how = "\u03a3 A\u00b7yc / A",
     .group = Total,
     .value = [](const SheetRecord& r) { return r.sheet.totals.Ybar; }},
    {.name = "Xbar",
     .symbol = "Xbar",
     .unit = "in",
     .how = "\u03a3 A\u00b7xc / A",
     .group = Total,
     .value = [](const SheetRecord& r) { return r.sheet.totals.Xbar; }},
    {.name = "Ix",
     .symbol = "Ix",
     .unit = "in^4",
     .how = "\u03a3 (Ix own + A\u00b7dy\u00b2), about the horizontal centroidal axis x-x",
     .group = Total,
     .value = [](const SheetRecord& r) { return r.sheet.totals.Ix; }},
    {.name = "Iy",
     .symbol = "Iy",
     .unit = "in^4",
     .how = "\u03a3 (Iy own + A\u00b7dx\u00b2), about the vertical centroidal axis y-y",
     .group = Total,
     .value = [](const SheetRecord& r) { return r.sheet.totals.Iy; }},
    {.name = "Rx",
     .symbol = "Rx",
     .unit = "in",
     .how = "\u221a(Ix / A)",
     .group = Total,
     .value = [](const SheetRecord& r) { return r.sheet.totals.Rx; }},
    {.name = "Ry",
     .symbol = "Ry",
     .unit = "in",
     .how = "\u221a(Iy / A)",
     .group = Total,
     .value = [](const SheetRecord& r) { return r.sheet.totals.Ry; }},
    {.name = "Ixy",
     .symbol = "Ixy",
     .unit = "in^4",
     .how = "\u03a3 (Ixy own + A\u00b7dx\u00b7dy)",
     .group = Total,
     .value = [](const SheetRecord& r) { return r.sheet.Ixy; },
     .layout = Single,
     .heading = kBeyond},
    {.name = "I1",
     .symbol = "I1",
     .unit = "in^4",
     .how = "(Ix + Iy)/2 + \u221a(((Ix \u2212 Iy)/2)\u00b2 + Ixy\u00b2), the greater principal moment",
     .group = Total,
     .value = [](const SheetRecord& r) { return r.sheet.I1; }},
    {.name = "I2",
     .symbol = "I2",
     .unit = "in^4",
     .how = "(Ix + Iy)/2 \u2212 \u221a(((Ix \u2212 Iy)/2)\u00b2 + Ixy\u00b2), the lesser principal moment",
     .group = Total,
     .value = [](const SheetRecord& r) { return r.sheet.I2; }},
    {.name = "principalAngle",
     .symbol = "\u03b81",
     .unit = "degrees",
     .group = Total,
     .value = [](const SheetRecord& r) { return r.sheet.principalAngle; },
     .layout = Axis,
     .text = "the axis of I1 lies at",
     .note = EqualPrincipalMoments,
     .howFor = PrincipalAxisHow},
    {.name = "top",
     .symbol = "ytop",
     .unit = "in",
     .how = "highest y of the material",
     .group = Fibre,
     .value = [](const SheetRecord& r) { return r.sheet.top; },
     .layout = Fibres,
     .text = "top y"},
    {.name = "bottom",
     .symbol = "ybottom",
     .unit = "in",
     .how = "lowest y of the material",
     .group = Fibre,
     .value = [](const SheetRecord& r) { return r.sheet.bottom; },
     .layout = Fibres,
     .text = "bottom y"},
    {.name = "left",
     .symbol = "xleft",
     .unit = "in",
     .how = "leftmost x of the material",
     .group = Fibre,
     .value = [](const SheetRecord& r) { return r.sheet.left; },
     .layout = Fibres,
     .text = "left x"},
    {.name = "right",
     .symbol = "xright",
     .unit = "in",
     .how = "rightmost x of the material",
     .group = Fibre,
     .value = [](const SheetRecord& r) { return r.sheet.right; },
     .layout = Fibres,
     .text = "right x"},
    {.name = "Sxtop",
     .symbol = "Sx,top",
     .unit = "in^3",
     .how = "Ix / (top \u2212 Ybar); - where the fibre lies 0.01 in or less from the centroid",
     .group = Total,
     .value = [](const SheetRecord& r) { return r.sheet.Sxtop; },
     .layout = Formula,
     .formula = "Ix / (top \u2212 Ybar)",
     .text = "Sxtop"},
    {.name = "Sxbottom",
     .symbol = "Sx,bottom",
     .unit = "in^3",
     .group = Total,
     .value = [](const SheetRecord& r) { return r.sheet.Sxbottom; },
     .layout = Formula,
     .formula = "Ix / (Ybar \u2212 bottom)",
     .text = "Sxbottom"},
    {.name = "Syleft",
     .symbol = "Sy,left",
     .unit = "in^3",
     .group = Total,
     .value = [](const SheetRecord& r) { return r.sheet.Syleft; },
     .layout = Formula,
     .formula = "Iy / (Xbar \u2212 left)",
     .text = "Syleft"},
    {.name = "Syright",
     .symbol = "Sy,right",
     .unit = "in^3",
     .group = Total,
     .value = [](const SheetRecord& r) { return r.sheet.Syright; },
     .layout = Formula,
     .formula = "Iy / (right \u2212 Xbar)",
     .text = "Syright",
     .note = ModulusNote},

    // ---- the design figures ----
    {.name = "plasticNeutralAxisY",
     .symbol = "yp",
     .unit = "in",
     .group = Plastic,
     .value = [](const SheetRecord& r) { return r.design.plastic.x.level; },
     .layout = Measure,
     .heading = kPlasticHeading,
     .formula = "y of the horizontal axis"},
    {.name = "plasticModulusZx",
     .symbol = "Zx",
     .unit = "in^3",
     .group = Plastic,
     .value = [](const SheetRecord& r) { return r.design.plastic.x.Z; },
     .layout = Measure,
     .formula = "\u03a3A\u00b7d about yp"},
    {.name = "leastElasticModulusSx",
     .symbol = "Sx,min",
     .unit = "in^3",
     .group = Plastic,
     .value = [](const SheetRecord& r) { return r.design.plastic.x.Smin; },
     .layout = Measure,
     .formula = "lesser of Sxtop, Sxbottom"},
    {.name = "shapeFactorX",
     .symbol = "Zx/Sx,min",
     .unit = "1",
     .group = Plastic,
     .value = [](const SheetRecord& r) { return r.design.plastic.x.shapeFactor; },
     .layout = Measure,
     .formula = "the shape factor"},
    {.name = "plasticNeutralAxisX",
     .symbol = "xp",
     .unit = "in",
     .group = Plastic,
     .value = [](const SheetRecord& r) { return r.design.plastic.y.level; },
     .layout = Measure,
     .formula = "x of the vertical axis"},
    {.name = "plasticModulusZy",
     .symbol = "Zy",
     .unit = "in^3",
     .group = Plastic,
     .value = [](const SheetRecord& r) { return r.design.plastic.y.Z; },
     .layout = Measure,
     .formula = "\u03a3A\u00b7d about xp",
     .note = TabulatedZNote},
    {.name = "leastElasticModulusSy",
     .symbol = "Sy,min",
     .unit = "in^3",
     .group = Plastic,
     .value = [](const SheetRecord& r) { return r.design.plastic.y.Smin; },
     .layout = Measure,
     .formula = "lesser of Syleft, Syright"},
    {.name = "shapeFactorY",
     .symbol = "Zy/Sy,min",
     .unit = "1",
     .group = Plastic,
     .value = [](const SheetRecord& r) { return r.design.plastic.y.shapeFactor; },
     .layout = Measure,
     .formula = "the shape factor"},

    {.name = "radiusR1",
     .symbol = "r1",
     .unit = "in",
     .group = Radius,
     .value = [](const SheetRecord& r) { return r.design.radii.r1; },
     .layout = Measure,
     .heading = kRadiiHeading,
     .formula = "\u221a(I1 / A)"},
    {.name = "leastRadiusR2",
     .symbol = "r2",
     .unit = "in",
     .group = Radius,
     .value = [](const SheetRecord& r) { return r.design.radii.r2; },
     .layout = Measure,
     .formula = "\u221a(I2 / A), the least"},
    {.name = "leastRadiusAxisAngle",
     .symbol = "\u03b82",
     .unit = "degrees",
     .how = "the axis of r2 lies at",
     .group = Radius,
     .value = [](const SheetRecord& r) { return r.design.radii.leastAxisAngle; },
     .layout = Axis,
     .text = "the axis of r2 lies at"},

    {.name = "firstMomentQx",
     .symbol = "Qx",
     .unit = "in^3",
     .group = WebShear,
     .value = [](const SheetRecord& r) { return r.design.joints.QxCentroid; },
     .layout = Measure,
     .heading = kWebShearHeading,
     .formula = "\u03a3A\u00b7d above y = Ybar"},
    {.name = "firstMomentQy",
     .symbol = "Qy",
     .unit = "in^3",
     .group = WebShear,
     .value = [](const SheetRecord& r) { return r.design.joints.QyCentroid; },
     .layout = Measure,
     .formula = "\u03a3A\u00b7d right of x = Xbar"},

    {.name = "yieldStressFy",
     .symbol = "Fy",
     .unit = "ksi",
     .group = Capacity,
     .value = [](const SheetRecord& r) { return r.design.capacities.fy; },
     .layout = Measure,
     .heading = kCapacityHeading,
     .formula = "as given",
     .shown = HasYieldStress},
    {.name = "yieldMomentMyxKipIn",
     .symbol = "Myx",
     .unit = "kip*in",
     .group = Capacity,
     .value = [](const SheetRecord& r) { return r.design.capacities.Myx; },
     .layout = Measure,
     .formula = "Fy\u00b7Sx,min",
     .shown = HasYieldStress},
    {.name = "yieldMomentMyxKipFt",
     .symbol = "Myx",
     .unit = "kip*ft",
     .group = Capacity,
     .value = [](const SheetRecord& r) { return r.design.capacities.Myx / kInchesPerFoot; },
     .layout = Measure,
     .formula = "Fy\u00b7Sx,min / 12",
     .shown = HasYieldStress},
    {.name = "plasticMomentMpxKipIn",
     .symbol = "Mpx",
     .unit = "kip*in",
     .group = Capacity,
     .value = [](const SheetRecord& r) { return r.design.capacities.Mpx; },
     .layout = Measure,
     .formula = "Fy\u00b7Zx",
     .shown = HasYieldStress},
    {.name = "plasticMomentMpxKipFt",
     .symbol = "Mpx",
     .unit = "kip*ft",
     .group = Capacity,
     .value = [](const SheetRecord& r) { return r.design.capacities.Mpx / kInchesPerFoot; },
     .layout = Measure,
     .formula = "Fy\u00b7Zx / 12",
     .shown = HasYieldStress},
    {.name = "yieldMomentMyyKipIn",
     .symbol = "Myy",
     .unit = "kip*in",
     .group = Capacity,
     .value = [](const SheetRecord& r) { return r.design.capacities.Myy; },
     .layout = Measure,
     .formula = "Fy\u00b7Sy,min",
     .shown = HasYieldStress},
    {.name = "yieldMomentMyyKipFt",
     .symbol = "Myy",
     .unit = "kip*ft",
     .group = Capacity,
     .value = [](const SheetRecord& r) { return r.design.capacities.Myy / kInchesPerFoot; },
     .layout = Measure,
     .formula = "Fy\u00b7Sy,min / 12",
     .shown = HasYieldStress},
    {.name = "plasticMomentMpyKipIn",
     .symbol = "Mpy",
     .unit = "kip*in",
     .group = Capacity,
     .value = [](const SheetRecord& r) { return r.design.capacities.Mpy; },
     .layout = Measure,
     .formula = "Fy\u00b7Zy",
     .shown = HasYieldStress},
    {.name = "plasticMomentMpyKipFt",
     .symbol = "Mpy",
     .unit = "kip*ft",
     .group = Capacity,
     .value = [](const SheetRecord& r) { return r.design.capacities.Mpy / kInchesPerFoot; },
     .layout = Measure,
     .formula = "Fy\u00b7Zy / 12",
     .shown = HasYieldStress},
    {.name = "yieldLoadPyKips",
     .symbol = "Py",
     .unit = "kips",
     .group = Capacity,
     .value = [](const SheetRecord& r) { return r.design.capacities.Py; },
     .layout = Measure,
     .formula = "Fy\u00b7A",
     .shown = HasYieldStress},

    // ---- bending about x and buckling (AISC 360-16 Chapters E and F) ----
    {.name = "symmetricAboutX",
     .symbol = "symmetric about x",
     .unit = "1",
     .how = "1 when the material is its own mirror image about y = Ybar, else 0",
     .group = Flexure,
     .value = [](const SheetRecord& r) { return r.design.buckling.symmetricAboutX ? 1.0 : 0.0; },
     .layout = Silent,
     .heading = kFlexureHeading,
     .note = FlexureNote},
    {.name = "symmetricAboutY",
     .symbol = "symmetric about y",
     .unit = "1",
     .how = "1 when the material is its own mirror image about x = Xbar, else 0",
     .group = Flexure,
     .value = [](const SheetRecord& r) { return r.design.buckling.symmetricAboutY ? 1.0 : 0.0; },
     .layout = Silent},
    {.name = "SxcTop",
     .symbol = "Sxc, top",
     .unit = "in^3",
     .how = "Ix over the distance from the centroid to the compression fibre",
     .group = Flexure,
     .value = [](const SheetRecord& r) { return r.design.buckling.top.Sxc.value; },
     .layout = Sides,
     .text = "Sxc",
     .howFor =
         [](const SheetRecord& r) { return HowOr(r.design.buckling.top.Sxc, "SxcTop") + "; " + SectionFormText(r); }},
    {.name = "SxcBottom",
     .symbol = "Sxc, bottom",
     .unit = "in^3",
     .how = "Ix over the distance from the centroid to the compression fibre",
     .group = Flexure,
     .value = [](const SheetRecord& r) { return r.design.buckling.bottom.Sxc.value; },
     .layout = Sides,
     .text = "Sxc",
     .howFor = [](const SheetRecord& r) { return HowOr(r.design.buckling.bottom.Sxc, "SxcBottom"); }},
    {.name = "SxtTop",
     .symbol = "Sxt, top",
     .unit = "in^3",
     .how = "Ix over the distance from the centroid to the tension fibre",
     .group = Flexure,
     .value = [](const SheetRecord& r) { return r.design.buckling.top.Sxt.value; },
     .layout = Sides,
     .text = "Sxt",
     .howFor = [](const SheetRecord& r) { return HowOr(r.design.buckling.top.Sxt, "SxtTop"); }},
    {.name = "SxtBottom",
     .symbol = "Sxt, bottom",
     .unit = "in^3",
     .how = "Ix over the distance from the centroid to the tension fibre",
     .group = Flexure,
     .value = [](const SheetRecord& r) { return r.design.buckling.bottom.Sxt.value; },
     .layout = Sides,
     .text = "Sxt",
     .howFor = [](const SheetRecord& r) { return HowOr(r.design.buckling.bottom.Sxt, "SxtBottom"); }},
    {.name = "AfcTop",
     .symbol = "Afc, top",
     .unit = "in^2",
     .how = "area of the compression flange: the material beyond the inside face of the flange at that end of the web "
            "(a cover plate or cap channel with it)",
     .group = Flexure,
     .value = [](const SheetRecord& r) { return r.design.buckling.top.Afc.value; },
     .layout = Sides,
     .text = "Afc",
     .howFor = [](const SheetRecord& r) { return HowOr(r.design.buckling.top.Afc, "AfcTop"); }},
    {.name = "AfcBottom",
     .symbol = "Afc, bottom",
     .unit = "in^2",
     .how = "area of the compression flange: the material beyond the inside face of the flange at that end of the web "
            "(a cover plate or cap channel with it)",
     .group = Flexure,
     .value = [](const SheetRecord& r) { return r.design.buckling.bottom.Afc.value; },
     .layout = Sides,
     .text = "Afc",
     .howFor = [](const SheetRecord& r) { return HowOr(r.design.buckling.bottom.Afc, "AfcBottom"); }},
    {.name = "bfcTop",
     .symbol = "bfc, top",
     .unit = "in",
     .how = "width of the compression flange, the extent of its material along x",
     .group = Flexure,
     .value = [](const SheetRecord& r) { return r.design.buckling.top.bfc.value; },
     .layout = Sides,
     .text = "bfc",
     .howFor = [](const SheetRecord& r) { return HowOr(r.design.buckling.top.bfc, "bfcTop"); }},
    {.name = "bfcBottom",
     .symbol = "bfc, bottom",
     .unit = "in",
     .how = "width of the compression flange, the extent of its material along x",
     .group = Flexure,
     .value = [](const SheetRecord& r) { return r.design.buckling.bottom.bfc.value; },
     .layout = Sides,
     .text = "bfc",
     .howFor = [](const SheetRecord& r) { return HowOr(r.design.buckling.bottom.bfc, "bfcBottom"); }},
    {.name = "IycTop",
     .symbol = "Iyc, top",
     .unit = "in^4",
     .how = "I of the compression flange about the section's vertical centroidal axis (AISC 360-16 F4.2)",
     .group = Flexure,
     .value = [](const SheetRecord& r) { return r.design.buckling.top.Iyc.value; },
     .layout = Sides,
     .text = "Iyc",
     .howFor = [](const SheetRecord& r) { return HowOr(r.design.buckling.top.Iyc, "IycTop"); }},
    {.name = "IycBottom",
     .symbol = "Iyc, bottom",
     .unit = "in^4",
     .how = "I of the compression flange about the section's vertical centroidal axis (AISC 360-16 F4.2)",
     .group = Flexure,
     .value = [](const SheetRecord& r) { return r.design.buckling.bottom.Iyc.value; },
     .layout = Sides,
     .text = "Iyc",
     .howFor = [](const SheetRecord& r) { return HowOr(r.design.buckling.bottom.Iyc, "IycBottom"); }},
    {.name = "IycOverIyTop",
     .symbol = "Iyc/Iy, top",
     .unit = "1",
     .how = "Iyc / Iy (AISC 360-16 F4.2)",
     .group = Flexure,
     .value = [](const SheetRecord& r) { return r.design.buckling.top.IycOverIy.value; },
     .layout = Sides,
     .text = "Iyc/Iy",
     .howFor = [](const SheetRecord& r) { return HowOr(r.design.buckling.top.IycOverIy, "IycOverIyTop"); }},
    {.name = "IycOverIyBottom",
     .symbol = "Iyc/Iy, bottom",
     .unit = "1",
     .how = "Iyc / Iy (AISC 360-16 F4.2)",
     .group = Flexure,
     .value = [](const SheetRecord& r) { return r.design.buckling.bottom.IycOverIy.value; },
     .layout = Sides,
     .text = "Iyc/Iy",
     .howFor = [](const SheetRecord& r) { return HowOr(r.design.buckling.bottom.IycOverIy, "IycOverIyBottom"); }},
    {.name = "hcTop",
     .symbol = "hc, top",
     .unit = "in",
     .how = "twice the distance from the centroid to the inside face of the compression flange",
     .group = Flexure,
     .value = [](const SheetRecord& r) { return r.design.buckling.top.hc.value; },
     .layout = Sides,
     .text = "hc",
     .howFor = [](const SheetRecord& r) { return HowOr(r.design.buckling.top.hc, "hcTop"); }},
    {.name = "hcBottom",
     .symbol = "hc, bottom",
     .unit = "in",
     .how = "twice the distance from the centroid to the inside face of the compression flange",
     .group = Flexure,
     .value = [](const SheetRecord& r) { return r.design.buckling.bottom.hc.value; },
     .layout = Sides,
     .text = "hc",
     .howFor = [](const SheetRecord& r) { return HowOr(r.design.buckling.bottom.hc, "hcBottom"); }},
    {.name = "hpTop",
     .symbol = "hp, top",
     .unit = "in",
     .how = "twice the distance from the plastic neutral axis to the inside face of the compression flange",
     .group = Flexure,
     .value = [](const SheetRecord& r) { return r.design.buckling.top.hp.value; },
     .layout = Sides,
     .text = "hp",
     .howFor = [](const SheetRecord& r) { return HowOr(r.design.buckling.top.hp, "hpTop"); }},
    {.name = "hpBottom",
     .symbol = "hp, bottom",
     .unit = "in",
     .how = "twice the distance from the plastic neutral axis to the inside face of the compression flange",
     .group = Flexure,
     .value = [](const SheetRecord& r) { return r.design.buckling.bottom.hp.value; },
     .layout = Sides,
     .text = "hp",
     .howFor = [](const SheetRecord& r) { return HowOr(r.design.buckling.bottom.hp, "hpBottom"); }},
    {.name = "awTop",
     .symbol = "aw, top",
     .unit = "1",
     .how = "hc\u00b7tw / Afc, hc\u00b7tw / (bfc\u00b7tfc) for a rectangular flange (AISC 360-16 F4-12)",
     .group = Flexure,
     .value = [](const SheetRecord& r) { return r.design.buckling.top.aw.value; },
     .layout = Sides,
     .text = "aw",
     .howFor = [](const SheetRecord& r) { return HowOr(r.design.buckling.top.aw, "awTop"); }},
    {.name = "awBottom",
     .symbol = "aw, bottom",
     .unit = "1",
     .how = "hc\u00b7tw / Afc, hc\u00b7tw / (bfc\u00b7tfc) for a rectangular flange (AISC 360-16 F4-12)",
     .group = Flexure,
     .value = [](const SheetRecord& r) { return r.design.buckling.bottom.aw.value; },
     .layout = Sides,
     .text = "aw",
     .howFor = [](const SheetRecord& r) { return HowOr(r.design.buckling.bottom.aw, "awBottom"); }},
    {.name = "rtTop",
     .symbol = "rt, top",
     .unit = "in",
     .how = "radius of gyration about the vertical axis of the compression flange and a third of the web in "
            "compression, hc\u00b7tw / 6 (AISC 360-16 F4.2)",
     .group = Flexure,
     .value = [](const SheetRecord& r) { return r.design.buckling.top.rt.value; },
     .layout = Sides,
     .text = "rt",
     .howFor = [](const SheetRecord& r) { return HowOr(r.design.buckling.top.rt, "rtTop"); }},
    {.name = "rtBottom",
     .symbol = "rt, bottom",
     .unit = "in",
     .how = "radius of gyration about the vertical axis of the compression flange and a third of the web in "
            "compression, hc\u00b7tw / 6 (AISC 360-16 F4.2)",
     .group = Flexure,
     .value = [](const SheetRecord& r) { return r.design.buckling.bottom.rt.value; },
     .layout = Sides,
     .text = "rt",
     .howFor = [](const SheetRecord& r) { return HowOr(r.design.buckling.bottom.rt, "rtBottom"); }},
    {.name = "webThickness",
     .symbol = "tw",
     .unit = "in",
     .how = "the thickness of the web (of both, side by side, where two touch; of the two of a box)",
     .group = Flexure,
     .value = [](const SheetRecord& r) { return r.design.buckling.tw.value; },
     .layout = Single,
     .howFor = [](const SheetRecord& r) { return HowOr(r.design.buckling.tw, "webThickness"); }},
    {.name = "webClearHeight",
     .symbol = "h",
     .unit = "in",
     .how = "the web's clear height between the inside faces of the flanges",
     .group = Flexure,
     .value = [](const SheetRecord& r) { return r.design.buckling.webClear.value; },
     .layout = Single,
     .howFor = [](const SheetRecord& r) { return HowOr(r.design.buckling.webClear, "webClearHeight"); }},
    {.name = "flangeCentroidsDistance",
     .symbol = "h0",
     .unit = "in",
     .how = "the distance between the centroids of the two flanges",
     .group = Flexure,
     .value = [](const SheetRecord& r) { return r.design.buckling.h0.value; },
     .layout = Single,
     .howFor = [](const SheetRecord& r) { return HowOr(r.design.buckling.h0, "flangeCentroidsDistance"); }},
    {.name = "rts",
     .symbol = "rts",
     .unit = "in",
     .how = "\u221a(\u221a(Iy\u00b7Cw) / Sx) (AISC 360-16 F2-7), Cw from the torsion analysis",
     .group = Flexure,
     .value = [](const SheetRecord& r) { return r.design.buckling.rts.value; },
     .layout = Single,
     .note = AbsentFlexureFigures,
     .howFor = [](const SheetRecord& r) { return HowOr(r.design.buckling.rts, "rts"); }},
    {.name = "shearCentreX0",
     .symbol = "x0",
     .unit = "in",
     .how = "the shear centre from the centroid along x, from the torsion analysis (0 on an axis of symmetry)",
     .group = FlexuralTorsional,
     .value = [](const SheetRecord& r) { return r.design.buckling.x0.value; },
     .layout = Single,
     .heading = kFlexuralTorsionalHeading,
     .howFor = [](const SheetRecord& r) { return HowOr(r.design.buckling.x0, "shearCentreX0"); }},
    {.name = "shearCentreY0",
     .symbol = "y0",
     .unit = "in",
     .how = "the shear centre from the centroid along y, from the torsion analysis (0 on an axis of symmetry)",
     .group = FlexuralTorsional,
     .value = [](const SheetRecord& r) { return r.design.buckling.y0.value; },
     .layout = Single,
     .howFor = [](const SheetRecord& r) { return HowOr(r.design.buckling.y0, "shearCentreY0"); }},
    {.name = "polarRadiusRo2",
     .symbol = "r\u0304o\u00b2",
     .unit = "in^2",
     .how = "x0\u00b2 + y0\u00b2 + (Ix + Iy) / A (AISC 360-16 E4-9)",
     .group = FlexuralTorsional,
     .value = [](const SheetRecord& r) { return r.design.buckling.ro2.value; },
     .layout = Single,
     .howFor = [](const SheetRecord& r) { return HowOr(r.design.buckling.ro2, "polarRadiusRo2"); }},
    {.name = "flexuralConstantH",
     .symbol = "H",
     .unit = "1",
     .how = "1 \u2212 (x0\u00b2 + y0\u00b2) / r\u0304o\u00b2 (AISC 360-16 E4-8)",
     .group = FlexuralTorsional,
     .value = [](const SheetRecord& r) { return r.design.buckling.H.value; },
     .layout = Single,
     .howFor = [](const SheetRecord& r) { return HowOr(r.design.buckling.H, "flexuralConstantH"); }},
    {.name = "betaXTop",
     .symbol = "\u03b2x, top in compression",
     .unit = "in",
     .how =
         "(1/Ix)\u00b7\u222by(x\u00b2 + y\u00b2)dA \u2212 2y0, y from the centroid towards the tension side: "
         "positive when the larger flange is in compression; exact over the rectangles, rings and outlines as rolled",
     .group = FlexuralTorsional,
     .value = [](const SheetRecord& r) { return r.design.buckling.betaXTop.value; },
     .layout = Single,
     .text = "\u03b2x,top",
     .howFor = [](const SheetRecord& r) { return HowOr(r.design.buckling.betaXTop, "betaXTop"); }},
    {.name = "betaXBottom",
     .symbol = "\u03b2x, bottom in compression",
     .unit = "in",
     .how = "\u2212\u03b2x of the top in compression",
     .group = FlexuralTorsional,
     .value = [](const SheetRecord& r) { return r.design.buckling.betaXBottom.value; },
     .layout = Single,
     .text = "\u03b2x,bot",
     .howFor = [](const SheetRecord& r) { return HowOr(r.design.buckling.betaXBottom, "betaXBottom"); }},
    {.name = "betaY",
     .symbol = "\u03b2y",
     .unit = "in",
     .how = "(1/Iy)\u00b7\u222bx(x\u00b2 + y\u00b2)dA \u2212 2x0, x from the centroid to the right; exact over the "
            "rectangles and rings",
     .group = FlexuralTorsional,
     .value = [](const SheetRecord& r) { return r.design.buckling.betaY.value; },
     .layout = Single,
     .note = AbsentFlexuralTorsionalFigures,
     .howFor = [](const SheetRecord& r) { return HowOr(r.design.buckling.betaY, "betaY"); }},

    // ---- torsion and shear by finite elements ----
    {.name = "J",
     .symbol = "J",
     .unit = "in^4",
     .group = Torsion,
     .value = [](const SheetRecord& r) { return r.sheet.torsion.J; },
     .heading = kTorsionHeading,
     .howFor = TorsionConstantHow},
    {.name = "Cw",
     .symbol = "Cw",
     .unit = "in^6",
     .how = "warping constant, \u222b\u03c9\u00b2 dA of the warping function about the shear centre with "
            "\u222b\u03c9 dA = 0, by finite elements",
     .group = Torsion,
     .value = [](const SheetRecord& r) { return r.sheet.torsion.Cw; }},
    {.name = "xs",
     .symbol = "xs",
     .unit = "in",
     .how = "x of the shear centre, by the theory of elasticity from the two shear functions (Poisson's ratio "
            "\u03bd)",
     .group = Torsion,
     .value = [](const SheetRecord& r) { return r.sheet.torsion.xs; }},
    {.name = "ys",
     .symbol = "ys",
     .unit = "in",
     .how = "y of the shear centre, as xs",
     .group = Torsion,
     .value = [](const SheetRecord& r) { return r.sheet.torsion.ys; }},
    {.name = "xsOffset",
     .symbol = "xs\u2212xc",
     .unit = "in",
     .how = "the shear centre's offset from the centroid xc of the material as meshed",
     .group = Torsion,
     .value = [](const SheetRecord& r) { return r.sheet.torsion.xsOffset; }},
    {.name = "ysOffset",
     .symbol = "ys\u2212yc",
     .unit = "in",
     .how = "the same along y, from yc",
     .group = Torsion,
     .value = [](const SheetRecord& r) { return r.sheet.torsion.ysOffset; }},
    {.name = "Asx",
     .symbol = "Asx",
     .unit = "in^2",
     .how = "shear area for a shear force along x: \u0394\u00b2 / \u03bax, \u0394 = 2(1 + \u03bd)(Ix\u00b7Iy "
            "\u2212 Ixy\u00b2), \u03bax the energy of the stresses of the shear function, by finite elements",
     .group = Torsion,
     .value = [](const SheetRecord& r) { return r.sheet.torsion.Asx; }},
    {.name = "Asy",
     .symbol = "Asy",
     .unit = "in^2",
     .how = "shear area for a shear force along y, as Asx",
     .group = Torsion,
     .value = [](const SheetRecord& r) { return r.sheet.torsion.Asy; }},
    {.name = "nu",
     .symbol = "\u03bd",
     .unit = "1",
     .how = "Poisson's ratio of the shear centre and shear areas",
     .group = Torsion,
     .value = [](const SheetRecord& r) { return r.sheet.torsion.nu; },
     .layout = Silent},
    {.name = "meshElements",
     .symbol = "elements",
     .unit = "",
     .how = "elements of the finest mesh",
     .group = Torsion,
     .value = [](const SheetRecord& r) { return r.sheet.torsion.elements; },
     .layout = Silent},
    {.name = "meshNodes",
     .symbol = "nodes",
     .unit = "",
     .how = "nodes of the finest mesh",
     .group = Torsion,
     .value = [](const SheetRecord& r) { return r.sheet.torsion.nodes; },
     .layout = Silent},
    {.name = "meshes",
     .symbol = "meshes",
     .unit = "",
     .how = "meshes solved",
     .group = Torsion,
     .value = [](const SheetRecord& r) { return r.sheet.torsion.meshes; },
     .layout = Silent},
    {.name = "changeJ",
     .symbol = "\u0394J/J",
     .unit = "1",
     .how = "the change of J on the last refinement",
     .group = Torsion,
     .value = [](const SheetRecord& r) { return r.sheet.torsion.changeJ; },
     .layout = Silent},
    {.name = "changeCw",
     .symbol = "\u0394Cw/Cw",
     .unit = "1",
     .how = "the change of Cw on the last refinement",
     .group = Torsion,
     .value = [](const SheetRecord& r) { return r.sheet.torsion.changeCw; },
     .layout = Silent},
    {.name = "errorJ",
     .symbol = "eJ",
     .unit = "1",
     .how = "the estimated error of J, relative",
     .group = Torsion,
     .value = [](const SheetRecord& r) { return r.sheet.torsion.errorJ; },
     .layout = Silent},
    {.name = "errorCw",
     .symbol = "eCw",
     .unit = "1",
     .how = "the estimated error of Cw, relative",
     .group = Torsion,
     .value = [](const SheetRecord& r) { return r.sheet.torsion.errorCw; },
     .layout = Silent},
    {.name = "errorAsx",
     .symbol = "eAsx",
     .unit = "1",
     .how = "the estimated error of Asx, relative",
     .group = Torsion,
     .value = [](const SheetRecord& r) { return r.sheet.torsion.errorAsx; },
     .layout = Silent},
    {.name = "errorAsy",
     .symbol = "eAsy",
     .unit = "1",
     .how = "the estimated error of Asy, relative",
     .group = Torsion,
     .value = [](const SheetRecord& r) { return r.sheet.torsion.errorAsy; },
     .layout = Silent},
    {.name = "errorShearCentre",
     .symbol = "exs",
     .unit = "1",
     .how = "the estimated error of the shear centre, of its polar radius of gyration",
     .group = Torsion,
     .value = [](const SheetRecord& r) { return r.sheet.torsion.errorShearCentre; },
     .layout = Silent},
    {.name = "Jseparate",
     .symbol = "J separate",
     .unit = "in^4",
     .how = "J of the parts acting separately: the sum of each component's own J",
     .group = Torsion,
     .value = [](const SheetRecord& r) { return r.sheet.torsion.Jseparate; },
     .layout = Silent},
    {.name = "errorJseparate",
     .symbol = "eJ separate",
     .unit = "1",
     .how = "the estimated error of J of the parts acting separately, relative",
     .group = Torsion,
     .value = [](const SheetRecord& r) { return r.sheet.torsion.errorJseparate; },
     .layout = Silent},
    {.name = "seconds",
     .symbol = "t",
     .unit = "s",
     .how = "the time the analysis took",
     .group = Torsion,
     .value = [](const SheetRecord& r) { return r.sheet.torsion.seconds; },
     .layout = Silent,
     .note = TorsionNote},
};

constexpr FigureGroupNames kFigureGroups[] = {
    {Total, "total", "totals"},
    {Fibre, "fibre", "extremeFibres"},
    {Plastic, "plastic", "plastic"},
    {Radius, "radius", "principalRadii"},
    {WebShear, "shear", "webShear"},
    {Capacity, "capacity", "capacities"},
    {Torsion, "torsion", "torsion"},
    {Flexure, "flexure", "bendingAboutX"},
    {FlexuralTorsional, "flexuralTorsional", "flexuralTorsional"},
};

bool IsAngle(const ComponentLedger& c) { return c.entry.kind == "L"; }

const ComponentFigureRow kComponentFigureRows[] = {
    {"A", "A", "in^2", [](const ComponentLedger& c) -> std::optional<double> { return c.entry.area; }},
    {"Wgt", "Wgt", "lb/ft", [](const ComponentLedger& c) -> std::optional<double> { return c.entry.weight; }},
    {"xc", "xc", "in", [](const ComponentLedger& c) -> std::optional<double> { return c.xc; }},
    {"yc", "yc", "in", [](const ComponentLedger& c) -> std::optional<double> { return c.yc; }},
    {"A_xc", "A\u00b7xc", "in^3", [](const ComponentLedger& c) -> std::optional<double> { return c.areaXc; }},
    {"A_yc", "A\u00b7yc", "in^3", [](const ComponentLedger& c) -> std::optional<double> { return c.areaYc; }},
    {"Ix", "Ix", "in^4", [](const ComponentLedger& c) -> std::optional<double> { return c.entry.ix; }},
    {"Iy", "Iy", "in^4", [](const ComponentLedger& c) -> std::optional<double> { return c.entry.iy; }},
    {"Ixy", "Ixy", "in^4", [](const ComponentLedger& c) -> std::optional<double> { return c.ixy; }},
    {"A_dy2", "A\u00b7dy\u00b2", "in^4", [](const ComponentLedger& c) -> std::optional<double> { return c.transferX; }},
    {"A_dx2", "A\u00b7dx\u00b2", "in^4", [](const ComponentLedger& c) -> std::optional<double> { return c.transferY; }},
    {"A_dxdy", "A\u00b7dx\u00b7dy", "in^4",
     [](const ComponentLedger& c) -> std::optional<double> { return c.transferXY; }},
    {"IxPart", "Ix part", "in^4", [](const ComponentLedger& c) -> std::optional<double> { return c.partIx; }},
    {"IyPart", "Iy part", "in^4", [](const ComponentLedger& c) -> std::optional<double> { return c.partIy; }},
    {"IxyPart", "Ixy part", "in^4", [](const ComponentLedger& c) -> std::optional<double> { return c.partIxy; }},
    {"Rx", "Rx", "in", [](const ComponentLedger& c) -> std::optional<double> { return c.entry.rx; }},
    {"Ry", "Ry", "in", [](const ComponentLedger& c) -> std::optional<double> { return c.entry.ry; }},
    {"Rz", "Rz", "in",
     [](const ComponentLedger& c) { return IsAngle(c) ? std::optional<double>(c.entry.rz) : std::nullopt; }},
    {"principalAngle", "\u0398", "degrees",
     [](const ComponentLedger& c) {
         return IsAngle(c) ? std::optional<double>(c.entry.principalAngle) : std::nullopt;
     }},
};

}  // namespace

std::span<const SectionFigureRow> SectionFigureRows() { return kSectionFigureRows; }
std::span<const FigureGroupNames> FigureGroups() { return kFigureGroups; }

std::vector<std::pair<std::string, std::string>> AbsentFigureReasons(const SheetRecord& record) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const SectionFigureRow& f : SectionFigureRows()) {
        if (f.group != FigureGroup::Flexure && f.group != FigureGroup::FlexuralTorsional) continue;
        if (f.layout == TextLayout::Silent || !f.howFor || std::isfinite(f.value(record))) continue;
        std::string reason = f.howFor(record);
        const std::string dash = "\u2014 ";
        if (reason.rfind(dash, 0) == 0) reason.erase(0, dash.size());
        out.emplace_back(std::string(f.name), reason);
    }
    return out;
}
std::span<const ComponentFigureRow> ComponentFigureRows() { return kComponentFigureRows; }

const ComponentFigureRow& ComponentFigure(std::string_view name) {
    for (const ComponentFigureRow& row : kComponentFigureRows)
        if (row.name == name) return row;
    return kComponentFigureRows[0];
}

const SectionFigureRow& SectionFigure(std::string_view name) {
    for (const SectionFigureRow& row : kSectionFigureRows)
        if (row.name == name) return row;
    return kSectionFigureRows[0];
}

bool FigureShown(const SectionFigureRow& row, const SheetRecord& record) { return !row.shown || row.shown(record); }

std::string_view FigureText(const SectionFigureRow& row) { return row.text.empty() ? row.symbol : row.text; }

std::string HowItIsFound(const SectionFigureRow& row, const SheetRecord& record) {
    if (row.howFor) return row.howFor(record);
    if (!row.how.empty()) return std::string(row.how);
    if (row.layout == TextLayout::Measure) return std::string(row.symbol) + " = " + std::string(row.formula);
    return std::string(row.formula);
}

std::string FigureValueText(const SectionFigureRow& row, const SheetRecord& record) {
    std::string text = FixedText(row.value(record));
    if (row.layout == TextLayout::Axis && text == "-90.000") text = "90.000";
    return text;
}

std::string CsvUnit(std::string_view unit) {
    if (unit == "degrees") return "deg";
    return std::string(unit);
}

std::string TextUnit(std::string_view unit) {
    if (unit == "1") return "";
    if (unit == "in^2") return " in\u00b2";
    if (unit == "in^3") return " in\u00b3";
    if (unit == "in^4") return " in\u2074";
    if (unit == "in^6") return " in\u2076";
    if (unit == "kip*in") return " kip\u00b7in";
    if (unit == "kip*ft") return " kip\u00b7ft";
    return " " + std::string(unit);
}

std::string PrintedUnit(std::string_view unit) {
    static const std::pair<const char*, const char*> kPowers[] = {
        {"^2", "\u00b2"}, {"^3", "\u00b3"}, {"^4", "\u2074"}, {"^5", "\u2075"}, {"^6", "\u2076"}};
    if (unit == "degrees") return "deg";
    if (unit == "1") return "";  // a ratio
    std::string out(unit);
    for (char& c : out)
        if (c == '*') c = '.';  // kip*in
    for (const auto& [power, superscript] : kPowers)
        for (size_t at = out.find(power); at != std::string::npos; at = out.find(power))
            out.replace(at, 2, superscript);
    return out;
}
