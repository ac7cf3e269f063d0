#include "model/design/part_slenderness.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

void Add(std::vector<PartSlenderness>& out, const ComponentLedger& c, const char* part, const std::string& basis,
         double width, double thickness) {
    out.push_back({c.column, c.entry.designation, part, basis, width, thickness, width / thickness});
}

// A plate's parts as its joints hold it. Its thickness is its lesser side,
// whichever field gives it (W = 1/4, T = 15 unturned stands 15 in tall); its
// broad faces run along its greater side, along x or along y.
void AddPlate(std::vector<PartSlenderness>& out, const ComponentLedger& c, const SectionJointsRecord& joints) {
    const ShapeEntry& e = c.entry;
    const MaterialOutline material = MaterialOf(e);
    if (material.rectangles.size() != 1) return;
    const MaterialRectangle& r = material.rectangles.front();
    const bool wide = e.dimBf >= e.dimTf;
    const double w = wide ? e.dimBf : e.dimTf, t = wide ? e.dimTf : e.dimBf;
    const std::string side = wide ? "W" : "T";
    const bool alongX = std::fabs((r.x1 - r.x0) - w) <= std::fabs((r.y1 - r.y0) - w);
    const double lo = alongX ? r.x0 : r.y0, hi = alongX ? r.x1 : r.y1;        // across the width
    const double face0 = alongX ? r.y0 : r.x0, face1 = alongX ? r.y1 : r.x1;  // the broad faces
    const auto on = [](double a, double b) { return std::fabs(a - b) <= kContactTolerance; };
    double from = hi, to = lo;
    bool heldLo = false, heldHi = false;
    for (const SectionJoint& j : joints.joints) {
        if (j.lowerColumn != c.column && j.upperColumn != c.column) continue;
        if (j.horizontal == alongX && (on(j.line, face0) || on(j.line, face1))) {
            from = std::min(from, j.from);
            to = std::max(to, j.to);
        } else if (j.horizontal != alongX) {
            heldLo = heldLo || on(j.line, lo);
            heldHi = heldHi || on(j.line, hi);
        }
    }
    if (from < to) {
        Add(out, c, "plate between joints", "between the outer ends of its joints", to - from, t);
        const double outstand = std::max(from - lo, hi - to);
        if (outstand > kContactTolerance) Add(out, c, "plate outstand", "beyond its outer joint", outstand, t);
    } else if (heldLo && heldHi) {
        Add(out, c, "plate", side + ", held at both edges", w, t);
    } else if (heldLo || heldHi) {
        Add(out, c, "plate", side + ", held at one edge", w, t);
    } else {
        Add(out, c, "plate", side + ", free", w, t);
    }
}

}  // namespace

std::vector<PartSlenderness> ComputePartSlenderness(const SectionSheetRecord& sheet,
                                                    const SectionJointsRecord& joints) {
    std::vector<PartSlenderness> out;
    for (const ComponentLedger& c : sheet.components) {
        const ShapeEntry& e = c.entry;
        // A real section has every thickness it uses above 0.
        if (!IsRealSection(e)) continue;
        const double d = e.dimD, tw = e.dimTw, bf = e.dimBf, tf = e.dimTf;
        if (e.kind == "W") {
            Add(out, c, "flanges", "(Bf - Tw) / 2", (bf - tw) / 2, tf);
            Add(out, c, "web", "D - 2 Tf", d - 2 * tf, tw);
        } else if (e.kind == "C") {
            Add(out, c, "flanges", "Bf - Tw", bf - tw, tf);
            Add(out, c, "web", "D - 2 Tf", d - 2 * tf, tw);
        } else if (e.kind == "T") {
            Add(out, c, "flange", "(Bf - Tw) / 2", (bf - tw) / 2, tf);
            Add(out, c, "stem", "D - Tf", d - tf, tw);
        } else if (e.kind == "L") {
            Add(out, c, "leg V", "V - T", d - tf, tf);
            Add(out, c, "leg H", "H - T", bf - tf, tf);
        } else if (e.kind == "S") {
            Add(out, c, "walls along H", "H - 2 T", bf - 2 * tf, tf);
            Add(out, c, "walls along V", "V - 2 T", d - 2 * tf, tf);
        } else if (e.kind == "P") {
            AddPlate(out, c, joints);
        } else if (e.kind == "R") {
            Add(out, c, "wall", "OD", d, tf);
        }
    }
    return out;
}
