#include "model/rolled/outline_sheet.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "model/component_properties.h"
#include "model/rolled/outline_material.h"
#include "model/rolled/rolled_placement.h"
#include "model/rolled/rolled_shapes.h"
#include "model/section_totals.h"
#include "model/units.h"

namespace {

// The thinnest wall of the shape among its thicknesses the table gives.
double ThinnestWall(const RolledShape& s) {
    double least = std::numeric_limits<double>::infinity();
    for (double t : {s.tw, s.tf, s.t, s.tdes})
        if (std::isfinite(t) && t > 0) least = std::min(least, t);
    return std::isfinite(least) ? least : 0.0;
}

std::shared_ptr<const LedgerOutline> Made(const ShapeEntry& entry, const RolledColumn& origin, bool mesh) {
    // A column typed by its designation never looks into the table (which
    // is read on first use).
    if (origin.label.empty()) return nullptr;
    // Turned as the column is, about its insertion point at the origin.
    ShapeEntry atOrigin = entry;
    atOrigin.insertX = atOrigin.insertY = 0;
    RolledOutline rolled = ColumnOutline(atOrigin, origin);
    const RolledShape* shape = FindRolledShape(origin.label);
    if (!rolled.refusal.empty() || !shape) return nullptr;
    auto out = std::make_shared<LedgerOutline>();
    out->shape = shape->label;
    out->type = shape->type;
    out->filletRadius = rolled.filletRadius;
    out->flangeSlope = rolled.flangeSlope;
    out->thickness = ThinnestWall(*shape);
    out->insertX = entry.insertX;
    out->insertY = entry.insertY;
    out->local = std::move(rolled.outline);
    out->localMirror = Transposed(out->local);
    out->outline = Mapped(out->local, 1, 0, 0, 1, entry.insertX, entry.insertY);
    out->moments = PiecesMoments(out->local);
    out->mirrorMoments = PiecesMoments(out->localMirror);
    // The figures of the local outline, moved to the insertion point.
    OutlineFigures& f = out->figures;
    f = FiguresOf(out->local);
    f.xBar += entry.insertX;
    f.yBar += entry.insertY;
    f.xp += entry.insertX;
    f.yp += entry.insertY;
    f.extent = {f.extent.xMin + entry.insertX, f.extent.xMax + entry.insertX, f.extent.yMin + entry.insertY,
                f.extent.yMax + entry.insertY};
    if (!(f.area > 0) || !std::isfinite(f.xBar) || !std::isfinite(f.yBar) || !(out->thickness > 0)) return nullptr;
    if (mesh) out->mesh = MeshMaterialOf(out->outline, out->thickness);
    return out;
}

}  // namespace

LedgerOutlines ColumnOutlines(const RolledColumns& origins, const ShapeColumns& table, int columnCount, bool mesh) {
    LedgerOutlines outlines;
    const int last = std::clamp(columnCount, 0, kMaxColumns);
    for (int column = 1; column <= last; ++column) {
        const ShapeEntry& e = table[static_cast<size_t>(column)];
        if (e.designation.empty() || !IsRealSection(e)) continue;
        outlines[static_cast<size_t>(column)] = Made(e, origins[static_cast<size_t>(column)], mesh);
    }
    return outlines;
}

ShapeEntry OutlineEntry(const ShapeEntry& entry, const LedgerOutline& outline) {
    ShapeEntry e = entry;
    const OutlineFigures& f = outline.figures;
    e.area = f.area;
    e.ix = f.ix;
    e.iy = f.iy;
    // ComponentCentroid adds the stored offsets with the entry's orientation
    // signs (each +1 or -1): store them so that it finds the outline's
    // centroid.
    e.xBar = OrientationSignX(entry.rotation) * (f.xBar - entry.insertX);
    e.yBar = OrientationSignY(entry.rotation) * (f.yBar - entry.insertY);
    e.weight = e.area * kWeightPerArea;
    e.rx = RadiusOfGyration(e.ix, e.area);
    e.ry = RadiusOfGyration(e.iy, e.area);
    if (e.kind == "L") e.rz = RadiusOfGyration(f.iMinor, e.area);
    return e;
}

RolledMaterialOf AsRolledMaterial(const LedgerOutlines& outlines) {
    // A chord c of an arc of radius r strays c^2 / (8 r) from it: a
    // hundredth of an inch keeps within a ten-thousandth of an inch on the
    // radii of the table's fillets and corners, 1/8 in and more.
    constexpr double kOverlapChord = 0.01;
    auto made = std::make_shared<std::array<std::optional<MaterialOutline>, kMaxColumns + 1>>();
    return [&outlines, made](int column) -> const MaterialOutline* {
        if (column < 1 || column > kMaxColumns) return nullptr;
        const auto& o = outlines[static_cast<size_t>(column)];
        if (!o) return nullptr;
        std::optional<MaterialOutline>& material = (*made)[static_cast<size_t>(column)];
        if (!material) material = MeshMaterialOf(o->outline, o->thickness, kOverlapChord);
        return &*material;
    };
}

SectionSheetRecord OutlineSectionSheet(const ShapeColumns& table, int columnCount, const LedgerOutlines& outlines) {
    ShapeColumns taken = table;
    for (int column = 1; column <= kMaxColumns; ++column)
        if (const auto& o = outlines[static_cast<size_t>(column)])
            taken[static_cast<size_t>(column)] = OutlineEntry(table[static_cast<size_t>(column)], *o);
    SectionTotalsRecord totals;
    ComputeSectionTotals(totals, taken, columnCount);
    SectionSheetRecord sheet = ComputeSectionSheet(totals, taken, columnCount, AsRolledMaterial(outlines));
    // The outline's own product of inertia replaces the one the kind's
    // formula would find from the stored centroid.
    for (ComponentLedger& c : sheet.components) c.outline = outlines[static_cast<size_t>(c.column)];
    TakeOwnProducts(sheet, [&outlines](int column) -> std::optional<double> {
        const auto& o = outlines[static_cast<size_t>(column)];
        return o ? std::optional<double>(o->figures.ixy) : std::nullopt;
    });
    return sheet;
}

namespace {

// The lesser of two moduli (both when they agree to rounding) set to the
// table's.
void TakeLesser(double& a, double& b, double tabulated) {
    if (!std::isfinite(tabulated)) return;
    const bool equal = std::fabs(a - b) <= 1e-9 * std::max(std::fabs(a), std::fabs(b));
    if (equal || !std::isfinite(b) || (std::isfinite(a) && a < b)) a = tabulated;
    if (equal || !std::isfinite(a) || (std::isfinite(b) && b < a)) b = tabulated;
}

}  // namespace

void AddTabulatedOutlines(SectionSheetRecord& sheet, const RolledColumns& origins, const ShapeColumns& table,
                          const LedgerOutlines& outlines) {
    for (ComponentLedger& c : sheet.components)
        if (std::find(sheet.tabulatedColumns.begin(), sheet.tabulatedColumns.end(), c.column) !=
            sheet.tabulatedColumns.end())
            c.outline = outlines[static_cast<size_t>(c.column)];
    // One shape and nothing else: every component tabulated, of one label,
    // a single shape or the two angles of a pair.
    if (sheet.components.empty() || sheet.tabulatedColumns.size() != sheet.components.size()) return;
    const RolledColumn& first = origins[static_cast<size_t>(sheet.components.front().column)];
    for (const ComponentLedger& c : sheet.components)
        if (origins[static_cast<size_t>(c.column)].label != first.label) return;
    if (sheet.components.size() != (first.part == 0 ? 1u : 2u)) return;
    const RolledShape* shape = FindRolledShape(first.label);
    if (!shape) return;
    SectionSheetRecord::TabulatedShape t;
    t.shape = shape->label;
    t.Sx = shape->Sx, t.Sy = shape->Sy, t.Zx = shape->Zx, t.Zy = shape->Zy, t.J = shape->J, t.Cw = shape->Cw;
    // The table's axes turn with the shape (a pair with its pair's turn).
    const ShapeEntry& e = table[static_cast<size_t>(sheet.components.front().column)];
    if (IsQuarterTurn(QuarterTurnOf(first.part == 0 ? e.rotation : first.pairTurn))) {
        std::swap(t.Sx, t.Sy);
        std::swap(t.Zx, t.Zy);
    }
    TakeLesser(sheet.Sxtop, sheet.Sxbottom, t.Sx);
    TakeLesser(sheet.Syleft, sheet.Syright, t.Sy);
    sheet.tabulatedShape = t;
}

MaterialOutline TorsionMaterialOf(const ComponentLedger& c) {
    return c.outline ? c.outline->mesh : MaterialOf(c.entry);
}
