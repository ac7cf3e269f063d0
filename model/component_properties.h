// The section properties of one component, computed from its dimensions in
// its own unrotated frame, then brought onto the global axes for a quarter
// turn. Lengths in inches.
#pragma once

#include "model/shape_table.h"

// The value of pi in every calculation and degree conversion of the program.
constexpr double kPi = 3.141592654;

// Computes, stores and prints (panel 2, rows 31..39) the properties of the
// current column from its kind and dimensions.
void ComputeComponentProperties();

// Exchanges xBar/yBar, ix/iy and rx/ry of the current column when its rotation
// is a quarter turn (90 or 270 within 0.01).
void ApplyQuarterTurn();

// The computation alone, for one entry, without drawing: what
// ComputeComponentProperties stores. Used by the report and the tests.
void ComputeEntryProperties(ShapeEntry& entry);
