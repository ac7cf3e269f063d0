// STUB: replaced by the component calculation.
#include "model/component_properties.h"
#include "screen/panels.h"
void ComputeEntryProperties(ShapeEntry&) {}
void ApplyQuarterTurn() {}
void ComputeComponentProperties() { SelectPanel(2); }
