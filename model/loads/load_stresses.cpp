#include "model/loads/load_stresses.h"

#include <cmath>

StressLoad StressLoadOf(const LoadCaseEffects& e, const SectionSheetRecord& sheet) {
    StressLoad load;
    load.Vx = e.load.Vx;
    load.Vy = e.load.Vy;
    load.T = e.load.T;
    load.axial = e.axial;
    load.a = e.a;
    load.b = e.b;
    load.xbar = sheet.totals.Xbar;
    load.ybar = sheet.totals.Ybar;
    return load;
}

std::string MissingTorsionReason(const SectionSheetRecord& sheet) {
    if (sheet.torsion.omitted) return "the torsion analysis was left out (--no-torsion)";
    if (!sheet.torsion.computed) return "the torsion analysis gave no figures";
    return "";
}

void AddShearStresses(LoadEffectsRecord& loads, const ShearStressField& field, const SectionSheetRecord& sheet,
                      const std::string& whyNot) {
    for (LoadCaseEffects& e : loads.cases) {
        if (!e.available) continue;
        CaseShearStress& s = e.shear;
        if (!field.formed) {
            s.why = whyNot.empty() ? field.why : whyNot;
            if (s.why.empty()) s.why = "the torsion analysis solved no shear functions";
            if (e.load.Vx != 0 || e.load.Vy != 0 || e.load.T != 0)
                loads.warnings.push_back("load case " + e.load.name + ": no shear stress: " + s.why);
            continue;
        }
        const StressLoad load = StressLoadOf(e, sheet);
        s.available = true;
        s.peaks = PeakStresses(field, load);
        s.corners = !field.corners.empty();
        s.nodes = static_cast<int>(field.mesh.nodes.size());
        for (StressPoint& p : e.points) {
            const int node = NearestNode(field, p.x, p.y);
            if (node < 0) continue;
            p.tau = ShearStressAt(field, load, static_cast<size_t>(node));
            p.vonMises = std::sqrt(p.sigma * p.sigma + 3 * p.tau * p.tau);
            for (const ReentrantCorner& c : field.corners)
                if (std::hypot(c.x - p.x, c.y - p.y) <= kContactTolerance) p.sharpCorner = true;
        }
    }
}
