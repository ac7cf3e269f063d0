// A guard on the model of a standard rolled shape: where the model's A, Ix,
// Iy, Zx, Zy, J or Cw of a shape entered from the table (of its outline as
// rolled, when the sheet computes it from that) differs from the table's by
// more than kModelTableGap, the sheet's Warnings say so.
#pragma once

#include <string>
#include <vector>

#include "model/rolled/rolled_column.h"

// The greatest difference of a model's figure from the table's that passes
// without a warning: 3 %.
constexpr double kModelTableGap = 0.03;

// One warning per shape with figures beyond the gap, naming each figure and
// its difference in percent (the model's less the table's, over the
// table's). A shape whose dimensions the deck changed is another shape than
// the table's and gets none.
std::vector<std::string> ModelTableGapWarnings(const std::vector<RolledComparison>& comparisons);
