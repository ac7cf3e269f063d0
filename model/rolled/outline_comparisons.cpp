#include <cmath>
#include <limits>
#include <utility>

#include "model/component_properties.h"
#include "model/design/plastic_moduli.h"
#include "model/rolled/outline_sheet.h"
#include "model/torsion/torsion_analysis.h"

// Apart from outline_sheet.cpp, so that the writers of the sheet that name
// the outlines do not take the torsion analysis with them.
namespace {

// The figures of a shape of several columns (the angles of a pair) about
// their common centroid: A, Ix and Iy by the parallel axes from each
// outline's own, Zx and Zy by the plastic axes of their material together.
struct ShapeFigures {
    double area = 0, ix = 0, iy = 0, zx = 0, zy = 0;
};
ShapeFigures FiguresOfColumns(const std::vector<std::shared_ptr<const LedgerOutline>>& parts,
                              const std::vector<int>& columns, const ShapeColumns& table) {
    ShapeFigures s;
    if (parts.size() == 1) {
        const OutlineFigures& f = parts.front()->figures;
        return {f.area, f.ix, f.iy, f.zx, f.zy};
    }
    double ax = 0, ay = 0;
    for (const auto& o : parts) {
        s.area += o->figures.area;
        ax += o->figures.area * o->figures.xBar;
        ay += o->figures.area * o->figures.yBar;
    }
    const double xc = ax / s.area, yc = ay / s.area;
    SectionSheetRecord alone;
    for (size_t i = 0; i < parts.size(); ++i) {
        const OutlineFigures& f = parts[i]->figures;
        s.ix += f.ix + f.area * (f.yBar - yc) * (f.yBar - yc);
        s.iy += f.iy + f.area * (f.xBar - xc) * (f.xBar - xc);
        ComponentLedger ledger;
        ledger.column = columns[i];
        ledger.entry = OutlineEntry(table[static_cast<size_t>(columns[i])], *parts[i]);
        ledger.outline = parts[i];
        alone.components.push_back(ledger);
    }
    alone.totals.A = s.area;
    const PlasticModuliRecord plastic = ComputePlasticModuli(alone);
    s.zx = plastic.available ? plastic.x.Z : std::numeric_limits<double>::quiet_NaN();
    s.zy = plastic.available ? plastic.y.Z : std::numeric_limits<double>::quiet_NaN();
    return s;
}

}  // namespace

void CompareOutlines(std::vector<RolledComparison>& comparisons, const LedgerOutlines& outlines,
                     const ShapeColumns& table, bool modelTorsion, const SectionSheetRecord* section) {
    for (RolledComparison& c : comparisons) {
        if (c.columns.empty()) continue;
        std::vector<std::shared_ptr<const LedgerOutline>> parts;
        std::vector<MaterialOutline> material, typed;
        for (const int column : c.columns) {
            typed.push_back(MaterialOf(table[static_cast<size_t>(column)]));
            if (const auto& o = outlines[static_cast<size_t>(column)]) {
                parts.push_back(o);
                material.push_back(o->mesh);
            }
        }
        if (parts.size() != c.columns.size()) {
            // The shape alone on its typed kinds' rectangles, as
            // RolledComparisons would have analysed it.
            if (!modelTorsion) continue;
            const TorsionRecord torsion = AnalyseTorsion(typed, TorsionSettings{});
            for (TabulatedFigure& figure : c.figures) {
                const bool twists = torsion.computed && !torsion.separateParts;
                if (figure.name == "J" && twists) figure.model = torsion.figures.J;
                if (figure.name == "Cw" && twists) figure.model = torsion.figures.Cw;
            }
            continue;
        }
        c.fromOutline = true;
        const ShapeFigures f = FiguresOfColumns(parts, c.columns, table);
        double ix = f.ix, iy = f.iy, zx = f.zx, zy = f.zy;
        // A double angle turns as its second angle does; a single shape as itself.
        if (IsQuarterTurn(table[static_cast<size_t>(c.columns.back())].rotation)) {
            std::swap(ix, iy);
            std::swap(zx, zy);
        }
        double j = std::numeric_limits<double>::quiet_NaN(), cw = std::numeric_limits<double>::quiet_NaN();
        const bool whole = section && section->components.size() == c.columns.size() && section->torsion.computed;
        if (modelTorsion && whole) {
            if (!section->torsion.separateParts) {
                j = section->torsion.J;
                cw = section->torsion.Cw;
            }
        } else if (modelTorsion) {
            const TorsionRecord torsion = AnalyseTorsion(material, TorsionSettings{});
            if (torsion.computed && !torsion.separateParts) {
                j = torsion.figures.J;
                cw = torsion.figures.Cw;
            }
        }
        for (TabulatedFigure& figure : c.figures) {
            if (figure.name == "A") figure.model = f.area;
            if (figure.name == "Ix") figure.model = ix;
            if (figure.name == "Iy") figure.model = iy;
            if (figure.name == "Zx") figure.model = zx;
            if (figure.name == "Zy") figure.model = zy;
            if (figure.name == "J") figure.model = j;
            if (figure.name == "Cw") figure.model = cw;
        }
    }
}
