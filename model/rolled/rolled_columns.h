// Columns entered from the table of standard rolled shapes: which shape each
// came from, whether it still holds the table's dimensions, the table's
// figures beside the model's, and the component as the table's figures give
// it (the basis of a hand calculation from the steel Manual).
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "model/rolled/rolled_column.h"
#include "model/rolled/rolled_shapes.h"
#include "model/section_sheet.h"
#include "model/shape_table.h"

// Whether the entry still holds what was typed for it: the same designation
// and the same dimensions.
bool HoldsTypedShape(const ShapeEntry& entry, const RolledColumn& origin);

// The figures of a shape (TabulatedFigure, rolled_column.h) entered as the entries (one, or the two angles of
// a double angle, computed and placed as the program holds them). The
// model's Zx, Zy, J and Cw are left NaN (RolledComparisons fills Zx and Zy).
std::vector<TabulatedFigure> CompareWithTable(const RolledShape& shape, const std::vector<ShapeEntry>& entries);

// The entry as the table's figures give it: area, moments of inertia and the
// centroid (the table's x, y) of the shape, placed and turned as the entry
// is; radii and weight follow from them. Each angle of a double angle carries
// half of the pair's area and moments at the pair's centroid. ownIxy is set
// to the product of inertia about the component's centroidal axes parallel to
// the global axes: for an angle -sqrt((Ix - Iz)(Iy - Iz)) unturned (its legs
// point along +x and +y), of the other sign a quarter turn on; 0 for every
// other shape and for the angles of a pair, which is symmetric.
ShapeEntry TabulatedEntry(const ShapeEntry& entry, const RolledColumn& origin, const RolledShape& shape,
                          double& ownIxy);

// The shapes of columns 1..columnCount of the shape table that were entered
// from the table and still hold what was typed for them (a double angle only
// when both its columns do), in column order, with the model's A, Ix, Iy and
// its plastic moduli Zx and Zy of the shape alone beside the table's.
std::vector<RolledComparison> RolledComparisons(const RolledColumns& origins);
// The same for columns 1..columnCount of a table. Without modelTorsion the
// model's J and Cw are left NaN, and no shape is meshed.
std::vector<RolledComparison> RolledComparisons(const RolledColumns& origins, const ShapeColumns& table,
                                                int columnCount, bool modelTorsion = true);

// The sheet of the shape table with each component entered from the table
// (still holding what was typed for it, with no dimension the deck changed)
// taken at the table's figures
// (TabulatedEntry), the others as the model computes them: the totals, the
// ledger and every figure after them. The shape table itself is left as it
// was. tabulatedColumns, when given, receives the columns taken so.
SectionSheetRecord TabulatedSectionSheet(const RolledColumns& origins, std::vector<int>* tabulatedColumns = nullptr);
// The same for columns 1..columnCount of a table, which is left as it was;
// rolled gives the columns' material as rolled for the overlaps, as
// ComputeSectionSheet takes it.
SectionSheetRecord TabulatedSectionSheet(const RolledColumns& origins, const ShapeColumns& table, int columnCount,
                                         std::vector<int>* tabulatedColumns, const RolledMaterialOf& rolled = {});
