#include "model/design/design_figures.h"

#include <cmath>
#include <limits>

#include "model/component_properties.h"
#include "model/design/rolled_model_gap.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

PrincipalRadii RadiiOf(const SectionSheetRecord& sheet) {
    PrincipalRadii r;
    r.r1 = RadiusOfGyration(sheet.I1, sheet.totals.A);
    r.r2 = RadiusOfGyration(sheet.I2, sheet.totals.A);
    // The axis of I2 is a quarter turn from that of I1, in (-90, 90].
    double angle = sheet.principalAngle + 90;
    if (angle > 90) angle -= 180;
    r.leastAxisAngle = std::isfinite(angle) ? angle + 0.0 : kNaN;
    return r;
}

SectionCapacities CapacitiesOf(const SectionSheetRecord& sheet, const PlasticModuliRecord& plastic, double fy) {
    SectionCapacities c;
    if (!std::isfinite(fy)) return c;
    c.given = true;
    c.fy = fy;
    c.Myx = fy * LeastModulus(sheet.Sxtop, sheet.Sxbottom);
    c.Myy = fy * LeastModulus(sheet.Syleft, sheet.Syright);
    c.Mpx = plastic.available ? fy * plastic.x.Z : kNaN;
    c.Mpy = plastic.available ? fy * plastic.y.Z : kNaN;
    c.Py = fy * sheet.totals.A;
    return c;
}

}  // namespace

DesignFiguresRecord ComputeDesignFigures(const SectionSheetRecord& sheet, double fy, double E) {
    DesignFiguresRecord d;
    d.plastic = ComputePlasticModuli(sheet);
    d.radii = RadiiOf(sheet);
    d.joints = ComputeSectionJoints(sheet);
    d.slenderness = ComputePartSlenderness(sheet, d.joints);
    d.buckling = ComputeBucklingFigures(sheet, d.plastic);
    d.E = E;
    d.elements = ComputeElementSlenderness(sheet, d.joints, d.buckling, d.plastic, fy, E);
    d.capacities = CapacitiesOf(sheet, d.plastic, fy);
    d.check = CheckSectionSheet(sheet, d.plastic);
    d.overlapCountedTwice = sheet.anyOverlap;
    if (!d.plastic.available) d.warnings.push_back(d.plastic.warning);
    if (d.overlapCountedTwice && d.plastic.available) d.warnings.push_back(kOverlapBasis);
    for (const std::string& e : d.check.errors) d.warnings.push_back(e);
    for (std::string& w : ModelTableGapWarnings(sheet.rolled)) d.warnings.push_back(std::move(w));
    return d;
}
