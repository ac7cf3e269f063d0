// The calculation sheet of the built-up section: the ledger of every
// component's contributions to the totals, the figures the results box has no
// room for (product of inertia, principal moments, elastic section moduli) and
// the warnings a checker needs (overlapping and unjoined components).
//
// Conventions: global coordinates in inches, x to the right and y up, the same
// as the insertion points; areas in in^2, moments and products of inertia in
// in^4, section moduli in in^3; angles in degrees anticlockwise from the x
// axis. A figure that cannot be formed is a quiet NaN.
#pragma once

#include <array>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/rolled/rolled_column.h"
#include "model/section_totals.h"
#include "model/shape_table.h"
#include "model/torsion/torsion_sheet.h"

// Values in decks and fields carry three decimals, so a component placed
// where it belongs may sit up to half the least digit off: two outlines whose
// gap is this (inches) or less touch, and an overlap must be wider than this
// in every direction to count as a shared area.
constexpr double kContactTolerance = 0.0005;
// What the sums and differences of typed values may lose to binary rounding;
// a gap or overlap of kContactTolerance plus this still counts as contact.
constexpr double kContactRoundingSlack = 1e-9;

struct LedgerOutline;  // model/rolled/outline_sheet.h

// One line of the hand calculation: a component as the table holds it, its
// centroid and first moments, and its parts of Ix, Iy and Ixy about the
// built-up centroid. dx = xc - Xbar and dy = yc - Ybar.
struct ComponentLedger {
    int column = 0;    // 1..6
    ShapeEntry entry;  // the column as computed by the program
    double xc = 0;     // global centroid
    double yc = 0;
    double areaXc = 0;      // A * xc
    double areaYc = 0;      // A * yc
    double ixy = 0;         // own product of inertia about the component's centroidal axes
    double transferX = 0;   // A * dy^2, the parallel-axis term of Ix
    double transferY = 0;   // A * dx^2, the parallel-axis term of Iy
    double transferXY = 0;  // A * dx * dy, the parallel-axis term of Ixy
    double partIx = 0;      // ix + transferX; the parts add up to Ix
    double partIy = 0;      // iy + transferY
    double partIxy = 0;     // ixy + transferXY
    // The standard shape the column was entered as (W24X68, C15X33.9), while
    // it still holds what was typed for it; empty for a component typed by
    // its designation or changed since.
    std::string shape;
    // A component that names a rolled shape, computed from its outline as
    // rolled (entry's area, moments and centroid are the outline's, ixy too);
    // none for one computed from the rectangles of its typed kind.
    std::shared_ptr<const LedgerOutline> outline;
};

// The name a sheet lists a component under: its shape's name, else its
// designation.
inline const std::string& ListedName(const ComponentLedger& c) {
    return c.shape.empty() ? c.entry.designation : c.shape;
}

struct SectionSheetRecord {
    std::vector<ComponentLedger> components;  // the columns that take part, in column order
    SectionTotalsRecord totals;               // as the results box shows them
    double sumAreaXc = 0;                     // sum of A * xc
    double sumAreaYc = 0;                     // sum of A * yc

    double Ixy = 0;  // integral of (x - Xbar)(y - Ybar) dA
    double I1 = 0;   // principal moments about the centroid, I1 >= I2
    double I2 = 0;
    double principalAngle = 0;  // axis of I1, degrees anticlockwise from x, in (-90, 90]

    // The extreme fibres: highest and lowest y, leftmost and rightmost x of
    // the components' material outlines. NaN when no component takes part.
    double top = 0;
    double bottom = 0;
    double left = 0;
    double right = 0;

    // Elastic section moduli, in^3: Ix / (top - Ybar), Ix / (Ybar - bottom),
    // Iy / (Xbar - left), Iy / (right - Xbar); NaN for a distance of 0.01 or less.
    double Sxtop = 0;
    double Sxbottom = 0;
    double Syleft = 0;
    double Syright = 0;

    // Torsion and shear by finite elements: filled by AddTorsionToSheet, which
    // the report runs; ComputeSectionSheet leaves it without figures.
    TorsionSheetRecord torsion;

    std::vector<std::string> warnings;
    bool anyOverlap = false;  // two components share an area (a warning names them)

    // The shapes entered from the table of standard rolled shapes, their
    // figures beside the model's, and whether the built-up figures take them
    // at the table's figures (the columns so taken). ComputeSectionSheet
    // leaves them empty; the report fills them.
    std::vector<RolledComparison> rolled;
    bool tabulatedBasis = false;
    std::vector<int> tabulatedColumns;

    // With the tabulated basis, a section that is one shape of the table and
    // nothing else (a double angle's pair): the figures the table holds of it
    // beyond A, Ix, Iy and the centroid, on the global axes, which the sheet
    // takes where they are numbers: the lesser Sx and Sy, Zx, Zy, J and Cw.
    struct TabulatedShape {
        std::string shape;
        double Sx = std::numeric_limits<double>::quiet_NaN();
        double Sy = std::numeric_limits<double>::quiet_NaN();
        double Zx = std::numeric_limits<double>::quiet_NaN();
        double Zy = std::numeric_limits<double>::quiet_NaN();
        double J = std::numeric_limits<double>::quiet_NaN();
        double Cw = std::numeric_limits<double>::quiet_NaN();
    };
    std::optional<TabulatedShape> tabulatedShape;
};

// The columns whose components the sheet computes from their outlines as
// rolled (ComponentLedger::outline), in column order.
std::vector<int> OutlineColumns(const SectionSheetRecord& sheet);

// A column's material as rolled (a rolled shape's outline, its fillets and
// sloped faces as polygons), or null for a column that has none.
struct MaterialOutline;
using RolledMaterialOf = std::function<const MaterialOutline*(int column)>;

// The sheet of columns 1..columnCount of the table whose designation is not
// empty, about the centroid of totals (the values computed from the table,
// as ComputeSectionTotals gives them). Where rolled gives a column's material
// as rolled, that column's overlap with a component of rectangles is judged
// by it (a plate in a W's fillet corner overlaps the W; one clear of a
// channel's sloped flange does not); every other relation by the typed kinds'
// pieces (MaterialOf).
SectionSheetRecord ComputeSectionSheet(const SectionTotalsRecord& totals, const ShapeColumns& table, int columnCount,
                                       const RolledMaterialOf& rolled = {});
// The same for the program's shape table (normally about SectionTotals).
SectionSheetRecord ComputeSectionSheet(const SectionTotalsRecord& totals);

// A component's own product of inertia about its centroidal axes parallel to
// the global axes, from the stored properties and dimensions. 0 for every kind
// but the angle, which is symmetric about no such axis.
double OwnProductOfInertia(const ShapeEntry& entry);

// Principal moments of a section with moments ix, iy and product ixy about
// centroidal axes parallel to x and y. When the half difference of the
// principal moments is within kEqualMomentsTolerance of |ix| + |iy| (rounding
// of a section whose moments are equal about every axis), i1 = i2 and the
// angle is 0.
constexpr double kEqualMomentsTolerance = 1e-12;
struct PrincipalMoments {
    double i1 = 0;     // the greater
    double i2 = 0;     // the smaller
    double angle = 0;  // axis of i1, degrees anticlockwise from x, in (-90, 90]
};
PrincipalMoments PrincipalMomentsOf(double ix, double iy, double ixy);

// Gives each component for which own names a product of inertia about its
// centroidal axes that product in place of its kind's (a rolled outline's,
// a table's), and the sheet the Ixy and the principal moments that follow.
void TakeOwnProducts(SectionSheetRecord& sheet, const std::function<std::optional<double>(int column)>& own);

// Whether the dimensions describe a real section of the kind: every dimension
// it uses above 0, and the walls no thicker than the shape has room for.
bool IsRealSection(const ShapeEntry& entry);

// The material of a component, placed and turned on the global axes: the
// rectangles of its flanges, webs, stems, legs, walls or plate, or a pipe's
// annulus. The table holds only quarter turns (the entry form stores nothing
// else); a rotation is taken to its nearest quarter turn.
struct MaterialRectangle {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x0 <= x1, y0 <= y1, inches
};
struct MaterialAnnulus {
    double cx = 0, cy = 0;  // centre
    double inner = 0;       // 0 <= inner <= outer, radii in inches
    double outer = 0;
};
// A polygon of material with holes, for a shape whose outline has arcs and
// slopes (a rolled shape as rolled, its arcs as fine chords): the mesh takes
// it, and the overlap with rectangles. thickness is its thinnest wall, for
// the size of the elements.
struct MaterialPoint {
    double x = 0, y = 0;
};
struct MaterialPolygon {
    std::vector<MaterialPoint> outer;               // anticlockwise
    std::vector<std::vector<MaterialPoint>> holes;  // clockwise, inside outer
    double thickness = 0;
};
struct MaterialOutline {
    std::vector<MaterialRectangle> rectangles;
    std::vector<MaterialAnnulus> annuli;
    std::vector<MaterialPolygon> polygons;
};
MaterialOutline MaterialOf(const ShapeEntry& entry);

// Whether two outlines share an area wider than kContactTolerance, and whether
// they come within kContactTolerance of each other (overlapping ones do).
// Polygons take part in the overlap with rectangles only (a rectangle
// overlaps a polygon where the rectangle, drawn in by the tolerance on every
// side, still shares an area with it); neither relation looks at them
// otherwise.
bool OutlinesOverlap(const MaterialOutline& a, const MaterialOutline& b);
bool OutlinesTouch(const MaterialOutline& a, const MaterialOutline& b);
