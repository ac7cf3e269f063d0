// The width-to-thickness ratio of each element of the section as AISC 360-16
// Table B4.1 defines it, with the table's case for members in axial
// compression (Table B4.1a, cases 1 to 9) and for flexure about x (Table
// B4.1b, cases 10 to 21), and, for a given yield stress Fy and modulus E, the
// limits and the class of the element.
//
// Widths (Section B4.1): half the full width Bf of the flanges of I-shapes
// and tees; the full width of channel flanges and angle legs; the full depth
// of a tee's stem; the clear height between the flanges of a web, less the
// fillet at each flange for a shape computed from its outline as rolled
// (the typed kinds have no fillets); for plates, the distance from a free
// edge to the first line of welds, or between lines of welds; the outside
// dimension less three times the thickness for a rectangular tube's walls
// (no corner radius is known); the outside diameter of a round tube.
//
// Lengths in inches, stresses in ksi.
#pragma once

#include <limits>
#include <string>
#include <vector>

#include "model/design/buckling_figures.h"
#include "model/design/plastic_moduli.h"
#include "model/design/section_joints.h"
#include "model/section_sheet.h"

// The modulus of elasticity of steel when none is given, ksi.
constexpr double kSteelModulus = 29000;

// The caption of a case of Table B4.1 (1 to 21); none for any other number.
const char* SlendernessCaseCaption(int number);

struct ElementSlenderness {
    int column = 0;
    std::string designation;
    std::string element;    // "flanges", "web", "web, top in compression", "leg V", "plate outstand", ...
    std::string ratioName;  // "b/t", "h/tw", "hc/tw", "d/t", "D/t"
    std::string measure;    // how the width is taken, e.g. "b = Bf / 2"
    double width = 0;       // b, h, hc, d or D
    double thickness = 0;
    double ratio = 0;  // NaN when the width is none (hc of a web wholly in tension)
    // The side whose compression the element's flexure case takes: +1 the
    // top, -1 the bottom (a flange of a built-up I, a singly symmetric web's
    // hc line); 0 either.
    int side = 0;

    // The cases: 0 with the reason when the table has none for the element.
    int compressionCase = 0;
    std::string compressionAbsent;
    int flexureCase = 0;
    std::string flexureAbsent;

    // With a yield stress: the limits (NaN where the case has none) and the
    // classes ("nonslender" or "slender" in compression; "compact",
    // "noncompact" or "slender" in flexure; empty without a case).
    double kc = std::numeric_limits<double>::quiet_NaN();  // cases 2 and 11
    double FL = std::numeric_limits<double>::quiet_NaN();  // case 11, ksi
    double lambdaRCompression = std::numeric_limits<double>::quiet_NaN();
    double lambdaP = std::numeric_limits<double>::quiet_NaN();
    double lambdaR = std::numeric_limits<double>::quiet_NaN();
    std::string compressionClass;
    std::string flexureClass;
};

// The elements of every component that is a real section, in column order.
// fy NaN: no limits or classes. E is the modulus of elasticity, ksi.
std::vector<ElementSlenderness> ComputeElementSlenderness(const SectionSheetRecord& sheet,
                                                          const SectionJointsRecord& joints,
                                                          const BucklingFigures& buckling,
                                                          const PlasticModuliRecord& plastic, double fy, double E);
