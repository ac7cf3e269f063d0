// The plastic neutral axes of the built-up section and its plastic section
// moduli, on the material of the components: their rectangles and a pipe's
// annulus, as MaterialOf places them, or a named shape's outline as rolled
// (ComponentLedger::outline). Everything is exact in closed form: a
// rectangle cut by a line splits into two rectangles, a disc into two
// circular segments, an outline's convex pieces into the triangles and
// sectors of their clipped boundaries; only the level of the axis is found
// by bisection.
//
// Overlapping components are counted twice, as the elastic figures count
// them. Lengths in inches, areas in in^2, first moments and moduli in in^3.
#pragma once

#include <string>
#include <vector>

#include "model/section_sheet.h"

// The material of a piece on each side of a horizontal line: the areas below
// and above it, and their first moments about the line, both positive.
struct MaterialSplit {
    double areaBelow = 0;
    double areaAbove = 0;
    double momentBelow = 0;  // integral of (level - y) dA over the part below
    double momentAbove = 0;  // integral of (y - level) dA over the part above
};
MaterialSplit& operator+=(MaterialSplit& a, const MaterialSplit& b);

// The split of an outline by the horizontal line y = level.
MaterialSplit SplitAtLevel(const MaterialOutline& outline, double level);

// The material of one component: the rectangles and annuli of its typed
// kind, or its outline as rolled; mirrored in the line y = x (for the split
// left and right of a vertical line) or not.
struct ComponentMaterial {
    MaterialOutline typed;                   // of a typed kind, mirrored when mirrored
    const LedgerOutline* outline = nullptr;  // of a component computed from its outline
    bool mirrored = false;
};
ComponentMaterial MaterialOfComponent(const ComponentLedger& component, bool mirrored);
MaterialSplit SplitAtLevel(const ComponentMaterial& material, double level);

// The outline mirrored in the line y = x: x and y exchanged. A vertical line
// x = c of the outline is the horizontal line y = c of the mirror, so the
// split of the mirror at c is the split left (below) and right (above) of c.
MaterialOutline Transposed(const MaterialOutline& outline);

// The total area of the outlines, and the level of the horizontal line that
// halves it. Where a whole band of levels halves the area (a gap between
// parts at mid-area), the middle of the band. NaN for no area.
double MaterialArea(const std::vector<ComponentMaterial>& materials);
double HalvingLevel(const std::vector<ComponentMaterial>& materials);

// One line of the plastic ledger: a component's area on each side of the
// plastic neutral axis and its first moment about the axis. For the vertical
// axis, below is left of it and above is right of it.
struct PlasticLedger {
    int column = 0;
    MaterialSplit split;
};

// The plastic figures about one axis: the level yp (or xp) in global
// coordinates, Z = the sum over the material of its area times its distance
// from the axis, the least elastic modulus about the parallel centroidal axis
// and the shape factor Z / Smin.
struct PlasticAxis {
    double level = 0;
    double Z = 0;
    double Smin = 0;
    double shapeFactor = 0;  // NaN when Smin is not a number
    MaterialSplit total;     // the sums of the ledger
    std::vector<PlasticLedger> components;
};

struct PlasticModuliRecord {
    bool available = false;  // false: no plastic figures, for the reason in warning
    std::string warning;
    PlasticAxis x;  // about the horizontal axis y = yp: Zx
    PlasticAxis y;  // about the vertical axis x = xp: Zy
};

// The plastic figures of the sheet's components. None, with a warning, when
// the section holds no component, its area is 0.01 in^2 or less, or a
// component is no real section (its material would not match its figures).
PlasticModuliRecord ComputePlasticModuli(const SectionSheetRecord& sheet);

// The least of the two elastic moduli that are numbers, NaN when neither is.
double LeastModulus(double a, double b);
