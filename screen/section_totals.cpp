#include "screen/section_totals.h"

#include "model/section_totals.h"
#include "model/shape_table.h"
#include "platform/graphics.h"
#include "screen/panels.h"

void UpdateSectionTotals() {
    ComputeSectionTotals(SectionTotals);
    platform::SetColor(7);
    // The rows lie inside the results box, which SelectPanel clears.
    SelectPanel(3);
    ShowValueOnBlankRow(51, "A", SectionTotals.A);
    ShowValueOnBlankRow(52, "Wgt", SectionTotals.Wgt);
    ShowValueOnBlankRow(53, "Ybar", SectionTotals.Ybar);
    ShowValueOnBlankRow(54, "Xbar", SectionTotals.Xbar);
    ShowValueOnBlankRow(55, "Ix", SectionTotals.Ix);
    ShowValueOnBlankRow(56, "Iy", SectionTotals.Iy);
    ShowValueOnBlankRow(57, "Rx", SectionTotals.Rx);
    ShowValueOnBlankRow(58, "Ry", SectionTotals.Ry);
}
