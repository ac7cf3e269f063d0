#include "model/design/rolled_model_gap.h"

#include <cmath>
#include <cstdio>

#include "model/rolled/rolled_columns.h"

std::vector<std::string> ModelTableGapWarnings(const std::vector<RolledComparison>& comparisons) {
    std::vector<std::string> warnings;
    for (const RolledComparison& c : comparisons) {
        if (!c.overridden.empty()) continue;
        std::string gaps;
        for (const TabulatedFigure& f : c.figures) {
            const double percent = DifferencePercent(f);
            // A figure at the gap itself, to the rounding of its product, passes.
            if (!std::isfinite(percent) || std::fabs(percent) <= 100 * kModelTableGap + 1e-9) continue;
            char text[64];
            std::snprintf(text, sizeof text, "%s %+.1f %%", f.name.c_str(), percent);
            gaps += (gaps.empty() ? "" : ", ") + std::string(text);
        }
        if (gaps.empty()) continue;
        std::string columns;
        for (const int column : c.columns) columns += (columns.empty() ? "" : "-") + std::to_string(column);
        warnings.push_back("component " + columns +
                           (c.fromOutline ? ": the outline as rolled of " : ": the model of ") + c.label +
                           " differs from the table's by more than 3 %: " + gaps);
    }
    return warnings;
}
