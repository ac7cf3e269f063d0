// The components of the sheet that name a rolled shape, computed from their
// outlines as rolled (rolled_outline.h, rolled_placement.h): each outline
// placed and its figures computed once, the entries given the outline's
// area, moments and centroid, and the ledger carrying the outline for the
// plastic figures, the joints, the self-check and the torsion mesh.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "model/rolled/outline_figures.h"
#include "model/rolled/rolled_column.h"
#include "model/section_sheet.h"
#include "model/shape_entry.h"

// A component computed from its outline as rolled: the outline placed and
// turned on the global axes, for its faces, drawings and mesh; the same
// outline turned but not moved (local, its insertion point at the origin)
// and its mirror in the line y = x (whose horizontal lines are the
// outline's vertical lines), with their closed-form moments about the
// origin, for every integral, so that a component far from the origin
// loses nothing to the size of its coordinates; the outline's figures on
// the global axes; and the material the torsion mesh takes (the arcs as
// chords).
struct LedgerOutline {
    std::string shape;                // the table's name of the shape (of a double angle, the pair's)
    std::string type;                 // the table's type: W, C, L, 2L, HSS, PIPE, ...
    double filletRadius = 0;          // inches, 0 for none
    double flangeSlope = 0;           // rise over run of the inner flange faces, 0 for parallel faces
    double thickness = 0;             // the thinnest wall, inches: it sizes the mesh
    double insertX = 0, insertY = 0;  // where local's origin lies, global inches
    Outline outline;
    Outline local;
    Outline localMirror;
    AreaMoments moments;        // of local
    AreaMoments mirrorMoments;  // of localMirror
    OutlineFigures figures;
    MaterialOutline mesh;
};

// By column number (element 0 unused); empty for a column of a typed kind.
using LedgerOutlines = std::array<std::shared_ptr<const LedgerOutline>, kMaxColumns + 1>;

// The material as rolled of the columns that have an outline, its arcs as
// chords that stray from them by about a ten-thousandth of an inch, for the
// ComputeSectionSheet it is passed to (it refers to outlines); each column's
// is made when first asked for.
RolledMaterialOf AsRolledMaterial(const LedgerOutlines& outlines);

// The outlines of columns 1..columnCount that were entered from the table of
// rolled shapes, name one and still hold its dimensions, with no dimension
// the deck gave beside the name (ColumnOutline makes one). Without mesh the
// material for the torsion mesh is left empty (no analysis will need it).
LedgerOutlines ColumnOutlines(const RolledColumns& origins, const ShapeColumns& table, int columnCount,
                              bool mesh = true);

// The entry with the outline's area, moments about its centroidal axes
// parallel to x and y, centroid, weight and radii of gyration; its
// dimensions as they were.
ShapeEntry OutlineEntry(const ShapeEntry& entry, const LedgerOutline& outline);

// The sheet of columns 1..columnCount of the table, each column with an
// outline computed from it (OutlineEntry; its own product of inertia the
// outline's), the others from their typed kinds: the totals, the ledger and
// the figures after them.
SectionSheetRecord OutlineSectionSheet(const ShapeColumns& table, int columnCount, const LedgerOutlines& outlines);

// With the tabulated basis (TabulatedSectionSheet), each tabulated column's
// ledger given its outline, for the figures the table does not hold; and,
// when the section is one shape of the table and nothing else, its figures
// the table holds beyond A, Ix, Iy and the centroid (tabulatedShape), the
// lesser of Sxtop and Sxbottom (both when they are equal) and of Syleft and
// Syright set to the table's Sx and Sy.
void AddTabulatedOutlines(SectionSheetRecord& sheet, const RolledColumns& origins, const ShapeColumns& table,
                          const LedgerOutlines& outlines);

// The material of a component as the torsion mesh takes it: its outline's
// when it is computed from one, else MaterialOf its entry.
MaterialOutline TorsionMaterialOf(const ComponentLedger& component);

// The comparisons' model figures (A, Ix, Iy, Zx, Zy, J, Cw) replaced by those
// of the outlines of their columns, for the shapes computed from their
// outlines. With modelTorsion, every comparison's J and Cw by the torsion
// analysis of the shape alone: of its outline's mesh, or of its typed kinds'
// rectangles for a shape without an outline (RolledComparisons was asked
// for none); else they are left as they are.
// section, when given, is the sheet, whose torsion analysis (with the
// default settings) is that of a shape that is the whole section: its J and
// Cw are taken rather than solved again.
void CompareOutlines(std::vector<RolledComparison>& comparisons, const LedgerOutlines& outlines,
                     const ShapeColumns& table, bool modelTorsion, const SectionSheetRecord* section = nullptr);

// The words of the sheet's basis line for one component computed from its
// outline: "C15X33.9 as rolled (fillets r = 0.438 in, flange faces sloped
// 1:6)".
std::string OutlineBasisText(const LedgerOutline& outline);
