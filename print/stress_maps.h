// Maps of a load case's stresses over the section, from the nodal stresses
// of the torsion analysis's mesh: the normal stress sigma, the shear stress
// tau and von Mises's sqrt(sigma^2 + 3 tau^2) side by side, each in colour
// with its scale and values beneath, the outline of the material, the
// centroidal axes and its greatest values marked (sigma's greatest tension
// and compression; a greatest tau or von Mises at a sharp re-entrant corner
// marked so, with the greatest away from the corners beside it). The
// --stress-png picture and a page of the printed sheet per load case.
//
// Conventions: inches in, pixels out; x to the right and y up in the
// section, rows counting down in the picture; every map at one scale.
#pragma once

#include <cstddef>
#include <string>

#include "model/sheet_record.h"
#include "platform/png_writer.h"

// The section's longer side in each map, pixels.
constexpr int kStressMapSize = 480;

// Why the maps of the record's load case cannot be drawn (no such case, no
// stresses for it, no shear stress, a section too far-flung or too small to
// scale), or an empty text.
std::string StressMapProblem(const SheetRecord& record, size_t loadCase);

// The three maps of the case; an empty picture when StressMapProblem says why.
platform::RgbImage DrawStressMaps(const SheetRecord& record, size_t loadCase);

// The maps of the first load case written as a PNG, never half-written.
// Returns an empty string on success, otherwise what went wrong.
std::string WriteStressMaps(const std::string& path, const SheetRecord& record);
