#include <cmath>
#include <limits>
#include <utility>

#include "model/component_properties.h"
#include "model/rolled/outline_sheet.h"
#include "model/torsion/torsion_analysis.h"

// Apart from outline_sheet.cpp, so that the writers of the sheet that name
// the outlines do not take the torsion analysis with them.
void CompareOutlines(std::vector<RolledComparison>& comparisons, const LedgerOutlines& outlines,
                     const ShapeColumns& table, bool modelTorsion, const SectionSheetRecord* section) {
    for (RolledComparison& c : comparisons) {
        if (c.columns.empty()) continue;
        Outline joined;
        std::vector<MaterialOutline> material, typed;
        bool all = true;
        for (const int column : c.columns) {
            const auto& o = outlines[static_cast<size_t>(column)];
            typed.push_back(MaterialOf(table[static_cast<size_t>(column)]));
            if (!o) {
                all = false;
                continue;
            }
            // About the first column's insertion point, so that a shape far
            // from the origin loses nothing to the size of its coordinates.
            const auto& first = outlines[static_cast<size_t>(c.columns.front())];
            joined = Joined(
                joined, first ? Mapped(o->local, 1, 0, 0, 1, o->insertX - first->insertX, o->insertY - first->insertY)
                              : o->outline);
            material.push_back(o->mesh);
        }
        if (!all) {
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
        const OutlineFigures f = FiguresOf(joined);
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
