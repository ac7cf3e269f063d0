// The shear and von Mises stresses of the load cases, from the torsion
// analysis's nodal solution (model/torsion/shear_stress.h): for each case
// the greatest shear stress over the mesh's nodes and where, the greatest
// away from sharp re-entrant corners, von Mises's sqrt(sigma^2 + 3 tau^2)
// likewise, and both at every point of the normal stress (the outline's
// corners, the joints' ends), at the mesh's node nearest it.
#pragma once

#include <string>

#include "model/loads/load_effects.h"
#include "model/section_sheet.h"
#include "model/torsion/shear_stress.h"

// The load of a case for the field: its shears, torque and normal stress.
StressLoad StressLoadOf(const LoadCaseEffects& effects, const SectionSheetRecord& sheet);

// Fills each case's shear stress and its points' tau and von Mises from the
// field. Where the field is not formed each case says why: whyNot when
// given (the analysis left out, or without figures), else the field's own
// reason; a case with a shear or a torque says so among the warnings too.
void AddShearStresses(LoadEffectsRecord& loads, const ShearStressField& field, const SectionSheetRecord& sheet,
                      const std::string& whyNot);

// Why a sheet's load cases have no shear stress for want of the torsion
// analysis: left out (--no-torsion), or without figures; empty when it has them.
std::string MissingTorsionReason(const SectionSheetRecord& sheet);
