#include "model/rolled/rolled_columns.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "model/component_properties.h"
#include "model/design/plastic_moduli.h"
#include "model/section_totals.h"
#include "model/torsion/torsion_analysis.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

double Square(double v) { return v * v; }

// (x, y) turned anticlockwise by a quarter turn of `degrees`.
std::pair<double, double> Turned(double x, double y, double degrees) {
    const double turn = QuarterTurnOf(degrees);
    if (turn == 90) return {-y, x};
    if (turn == 180) return {-x, -y};
    if (turn == 270) return {y, -x};
    return {x, y};
}

// The shape's centroid from the insertion point in its own unturned frame,
// as the model places the kind: an I-shape's, a tube's and a plate's
// insertion point at the lower left, a channel's at the back of the web, a
// tee's at the outside of the flange, an angle's at the heel, a pipe's at
// the centre.
std::pair<double, double> TableCentroid(const RolledShape& s) {
    const std::string& t = s.type;
    if (t == "W" || t == "M" || t == "HP" || t == "S") return {s.bf / 2, s.d / 2};
    if (t == "C" || t == "MC") return {s.x, s.d / 2};
    if (t == "WT" || t == "MT" || t == "ST") return {s.bf / 2, s.y};
    if (t == "L") return {s.x, s.y};
    if (t == "HSS" && std::isfinite(s.Ht)) return {s.B / 2, s.Ht / 2};
    return {0, 0};  // round HSS and pipe
}

}  // namespace

bool HoldsTypedShape(const ShapeEntry& entry, const RolledColumn& origin) {
    if (origin.label.empty() || entry.designation != origin.designation) return false;
    for (const KindField& field : KindFields(ClassifyDesignation(entry.designation)))
        for (const auto& [name, value] : origin.dimensions)
            if (field.deckName == name && entry.*field.value != value) return false;
    return true;
}

std::vector<TabulatedFigure> CompareWithTable(const RolledShape& shape, const std::vector<ShapeEntry>& entries) {
    // The model's moments about the centroid of the entries, turned back to
    // the shape's own axes.
    double area = 0, ax = 0, ay = 0;
    for (const ShapeEntry& e : entries) {
        const GlobalPoint c = ComponentCentroid(e);
        area += e.area;
        ax += e.area * c.x;
        ay += e.area * c.y;
    }
    double ix = kNaN, iy = kNaN;
    if (!entries.empty() && std::fabs(area) > kNearZero) {
        const double xc = ax / area, yc = ay / area;
        ix = iy = 0;
        for (const ShapeEntry& e : entries) {
            const GlobalPoint c = ComponentCentroid(e);
            ix += e.ix + e.area * Square(c.y - yc);
            iy += e.iy + e.area * Square(c.x - xc);
        }
        // A double angle turns as its second angle does; a single shape as itself.
        if (IsQuarterTurn(entries.back().rotation)) std::swap(ix, iy);
    }
    return {{"A", shape.A, entries.empty() ? kNaN : area},
            {"Ix", shape.Ix, ix},
            {"Iy", shape.Iy, iy},
            {"Zx", shape.Zx, kNaN},
            {"Zy", shape.Zy, kNaN},
            {"J", shape.J, kNaN},
            {"Cw", shape.Cw, kNaN}};
}

ShapeEntry TabulatedEntry(const ShapeEntry& entry, const RolledColumn& origin, const RolledShape& shape,
                          double& ownIxy) {
    ShapeEntry e = entry;
    const bool pair = origin.part != 0;
    // The frame the table's figures are given in, and the centroid in it.
    const double frameTurn = pair ? origin.pairTurn : entry.rotation;
    std::pair<double, double> local = TableCentroid(shape);
    double share = 1;
    if (pair) {
        share = 0.5;
        const double gap = std::isfinite(shape.gap) ? shape.gap : 0;
        local = {origin.part == 1 ? gap / 2 : -gap / 2, shape.y};
    }
    const auto [offsetX, offsetY] = Turned(local.first, local.second, frameTurn);
    // ComponentCentroid adds the stored offsets with the entry's orientation
    // signs; store them so that it finds the table's centroid.
    e.xBar = OrientationSignX(entry.rotation) * offsetX;
    e.yBar = OrientationSignY(entry.rotation) * offsetY;
    e.area = shape.A * share;
    e.ix = shape.Ix * share;
    e.iy = shape.Iy * share;
    if (IsQuarterTurn(QuarterTurnOf(frameTurn))) std::swap(e.ix, e.iy);
    e.weight = e.area * kWeightPerArea;
    e.rx = RadiusOfGyration(e.ix, e.area);
    e.ry = RadiusOfGyration(e.iy, e.area);
    ownIxy = 0;
    if (shape.type == "L") {
        const double product = std::sqrt(std::fmax(0.0, (shape.Ix - shape.Iz) * (shape.Iy - shape.Iz)));
        ownIxy = IsQuarterTurn(QuarterTurnOf(entry.rotation)) ? product : -product;
        e.rz = shape.rz;
    }
    return e;
}

namespace {

// Whether a column takes part and still holds its shape; for a double angle,
// whether both of its columns do.
bool TakesTable(const RolledColumns& origins, int column, const ShapeColumns& table, int columnCount) {
    const int last = std::clamp(columnCount, 0, kMaxColumns);
    if (column < 1 || column > last) return false;
    const RolledColumn& o = origins[column];
    if (o.label.empty() || !HoldsTypedShape(table[column], o)) return false;
    if (o.part == 0) return true;
    const int other = o.part == 1 ? column + 1 : column - 1;
    if (other < 1 || other > last) return false;
    const RolledColumn& p = origins[other];
    return p.label == o.label && p.part == 3 - o.part && HoldsTypedShape(table[other], p);
}

}  // namespace

namespace {

// The model's Zx and Zy of the shape alone, about its own axes as the table
// takes them: its components' plastic moduli, turned back for a quarter turn.
void FillPlasticModuli(RolledComparison& c, const std::vector<ShapeEntry>& entries, bool modelTorsion) {
    SectionSheetRecord alone;
    for (size_t i = 0; i < entries.size(); ++i) {
        ComponentLedger ledger;
        ledger.column = c.columns[i];
        ledger.entry = entries[i];
        alone.components.push_back(ledger);
        alone.totals.A += entries[i].area;
    }
    const PlasticModuliRecord plastic = ComputePlasticModuli(alone);
    if (!plastic.available) return;
    double zx = plastic.x.Z, zy = plastic.y.Z;
    if (IsQuarterTurn(entries.back().rotation)) std::swap(zx, zy);
    for (TabulatedFigure& f : c.figures) {
        if (f.name == "Zx") f.model = zx;
        if (f.name == "Zy") f.model = zy;
    }
    if (!modelTorsion) return;
    // J and Cw of the shape alone (a double angle as its pair), by the same
    // finite-element analysis as the built-up section's; neither depends on
    // the turn.
    std::vector<MaterialOutline> material;
    for (const ShapeEntry& e : entries) material.push_back(MaterialOf(e));
    const TorsionRecord torsion = AnalyseTorsion(material, TorsionSettings{});
    const bool twists = torsion.computed && !torsion.separateParts;
    for (TabulatedFigure& f : c.figures) {
        if (f.name == "J" && twists) f.model = torsion.figures.J;
        if (f.name == "Cw" && twists) f.model = torsion.figures.Cw;
    }
}

}  // namespace

std::vector<RolledComparison> RolledComparisons(const RolledColumns& origins) {
    return RolledComparisons(origins, ShapeTable, columnCount);
}

std::vector<RolledComparison> RolledComparisons(const RolledColumns& origins, const ShapeColumns& table,
                                                int columnCount, bool modelTorsion) {
    std::vector<RolledComparison> comparisons;
    const int last = std::clamp(columnCount, 0, kMaxColumns);
    for (int column = 1; column <= last; ++column) {
        const RolledColumn& o = origins[column];
        if (o.part == 2 || !TakesTable(origins, column, table, columnCount)) continue;
        const RolledShape* shape = FindRolledShape(o.label);
        if (!shape) continue;
        RolledComparison c;
        c.label = shape->label;
        c.columns.push_back(column);
        std::vector<ShapeEntry> entries = {table[column]};
        c.overridden = o.overridden;
        if (o.part == 1) {
            c.columns.push_back(column + 1);
            entries.push_back(table[column + 1]);
        }
        c.figures = CompareWithTable(*shape, entries);
        FillPlasticModuli(c, entries, modelTorsion);
        comparisons.push_back(std::move(c));
    }
    return comparisons;
}

SectionSheetRecord TabulatedSectionSheet(const RolledColumns& origins, std::vector<int>* tabulatedColumns) {
    return TabulatedSectionSheet(origins, ShapeTable, columnCount, tabulatedColumns);
}

SectionSheetRecord TabulatedSectionSheet(const RolledColumns& origins, const ShapeColumns& table, int columnCount,
                                         std::vector<int>* tabulatedColumns, const RolledMaterialOf& rolled) {
    ShapeColumns taken = table;
    std::array<std::optional<double>, kMaxColumns + 1> ownIxy;
    const int last = std::clamp(columnCount, 0, kMaxColumns);
    for (int column = 1; column <= last; ++column) {
        // The table's figures are those of the standard shape: a shape whose
        // dimensions the deck changed keeps the model's.
        if (!TakesTable(origins, column, table, columnCount) || !origins[column].overridden.empty()) continue;
        const RolledShape* shape = FindRolledShape(origins[column].label);
        if (!shape) continue;
        double product = 0;
        taken[column] = TabulatedEntry(table[column], origins[column], *shape, product);
        ownIxy[column] = product;
        if (tabulatedColumns) tabulatedColumns->push_back(column);
    }
    SectionTotalsRecord totals;
    ComputeSectionTotals(totals, taken, columnCount);
    SectionSheetRecord sheet = ComputeSectionSheet(totals, taken, columnCount, rolled);

    // The model's product of inertia of an angle follows from its stored
    // centroid, which now is the table's: the table's own product replaces it.
    TakeOwnProducts(sheet, [&ownIxy](int column) { return ownIxy[static_cast<size_t>(column)]; });
    return sheet;
}
