// STUB: replaced by the built-up section.
#include "model/section_totals.h"
#include "platform/graphics.h"
#include "screen/panels.h"
SectionTotalsRecord SectionTotals;
void ComputeSectionTotals(SectionTotalsRecord& totals) { totals = {}; }
void UpdateSectionTotals() { platform::SetColor(7); SelectPanel(3); }
