#include "model/design/section_joints.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "model/component_properties.h"
#include "model/design/plastic_moduli.h"
#include "model/rolled/outline_sheet.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Index of a component in the sheet's list, for the graph of joints.
struct RawJoint {
    bool horizontal = true;
    double line = 0, from = 0, to = 0;
    int lower = 0, upper = 0;  // indices into sheet.components
};

bool HasLength(double from, double to) { return to - from > kContactTolerance; }

// A straight outer face of a component: along a horizontal or vertical line,
// from .. to along it, with the component's material on one side of it
// (below or left of the line when materialBefore, else above or right).
struct Face {
    bool horizontal = true;
    double line = 0, from = 0, to = 0;
    bool materialBefore = true;
};

// The faces of a component: the four sides of each of its rectangles, or the
// straight horizontal and vertical edges of its outline as rolled (a flange's
// outer face, the back of a web, a cap channel's web between its fillets;
// a fillet, a rounded corner or a sloped flange face is never a face). An
// outline's loops have the material on their left: an edge running towards
// +x has it above.
std::vector<Face> FacesOf(const ComponentLedger& c) {
    std::vector<Face> faces;
    if (c.outline) {
        for (const OutlineLoop& loop : c.outline->outline.loops)
            for (const OutlineEdge& e : loop.edges) {
                if (e.arc) continue;
                const double dx = e.to.x - e.from.x, dy = e.to.y - e.from.y;
                if (std::fabs(dy) <= std::fabs(dx) * 1e-12)
                    faces.push_back({true, e.from.y, std::min(e.from.x, e.to.x), std::max(e.from.x, e.to.x), dx < 0});
                else if (std::fabs(dx) <= std::fabs(dy) * 1e-12)
                    faces.push_back({false, e.from.x, std::min(e.from.y, e.to.y), std::max(e.from.y, e.to.y), dy > 0});
            }
        return faces;
    }
    for (const MaterialRectangle& r : MaterialOf(c.entry).rectangles) {
        faces.push_back({true, r.y1, r.x0, r.x1, true});
        faces.push_back({true, r.y0, r.x0, r.x1, false});
        faces.push_back({false, r.x1, r.y0, r.y1, true});
        faces.push_back({false, r.x0, r.y0, r.y1, false});
    }
    return faces;
}

// The joint of face f of component i on face g of component j: f with its
// material below (left of) the line on g with its material above (right of)
// it, over a common run.
void SharedEdges(const Face& f, int i, const Face& g, int j, std::vector<RawJoint>& out) {
    if (f.horizontal != g.horizontal || f.materialBefore == g.materialBefore) return;
    if (std::fabs(f.line - g.line) > kContactTolerance) return;
    const double from = std::max(f.from, g.from), to = std::min(f.to, g.to);
    if (!HasLength(from, to)) return;
    if (f.materialBefore) out.push_back({f.horizontal, f.line, from, to, i, j});
    else out.push_back({f.horizontal, g.line, from, to, j, i});
}

// Shared edges of one pair along one line that meet or overlap are one joint.
std::vector<RawJoint> Merged(std::vector<RawJoint> raw) {
    std::sort(raw.begin(), raw.end(), [](const RawJoint& a, const RawJoint& b) {
        if (a.horizontal != b.horizontal) return a.horizontal;
        if (a.line != b.line) return a.line < b.line;
        if (a.from != b.from) return a.from < b.from;
        return std::pair(a.lower, a.upper) < std::pair(b.lower, b.upper);
    });
    std::vector<RawJoint> out;
    for (const RawJoint& j : raw) {
        const auto same = std::find_if(out.rbegin(), out.rend(), [&](const RawJoint& k) {
            return k.horizontal == j.horizontal && k.lower == j.lower && k.upper == j.upper &&
                   std::fabs(k.line - j.line) <= kContactTolerance && j.from <= k.to + kContactTolerance;
        });
        if (same != out.rend()) same->to = std::max(same->to, j.to);
        else out.push_back(j);
    }
    return out;
}

int Root(std::vector<int>& parent, int i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
}

// The groups of components joined by every joint but the cut ones: the root
// of each component.
std::vector<int> Groups(size_t components, const std::vector<RawJoint>& joints, const std::vector<bool>& cut) {
    std::vector<int> parent(components);
    std::iota(parent.begin(), parent.end(), 0);
    for (size_t k = 0; k < joints.size(); ++k)
        if (!cut[k]) parent[Root(parent, joints[k].lower)] = Root(parent, joints[k].upper);
    std::vector<int> root(components);
    for (size_t i = 0; i < components; ++i) root[i] = Root(parent, static_cast<int>(i));
    return root;
}

}  // namespace

SectionJointsRecord ComputeSectionJoints(const SectionSheetRecord& sheet) {
    SectionJointsRecord record;
    record.QxCentroid = record.QyCentroid = kNaN;
    const std::vector<ComponentLedger>& parts = sheet.components;
    if (parts.empty() || !(sheet.totals.A > kNearZero)) return record;
    for (const ComponentLedger& c : parts)
        if (!IsRealSection(c.entry)) return record;
    record.available = true;

    std::vector<std::vector<Face>> faces;
    for (const ComponentLedger& c : parts) faces.push_back(FacesOf(c));

    const SectionTotalsRecord& t = sheet.totals;
    MaterialSplit aboveX, rightOfY;
    for (const ComponentLedger& c : parts) {
        aboveX += SplitAtLevel(MaterialOfComponent(c, false), t.Ybar);
        rightOfY += SplitAtLevel(MaterialOfComponent(c, true), t.Xbar);
    }
    record.QxCentroid = aboveX.momentAbove;
    record.QyCentroid = rightOfY.momentAbove;

    std::vector<RawJoint> raw;
    for (size_t i = 0; i < parts.size(); ++i)
        for (size_t j = i + 1; j < parts.size(); ++j)
            for (const Face& f : faces[i])
                for (const Face& g : faces[j]) SharedEdges(f, static_cast<int>(i), g, static_cast<int>(j), raw);
    const std::vector<RawJoint> joints = Merged(std::move(raw));

    for (size_t k = 0; k < joints.size(); ++k) {
        const RawJoint& raw = joints[k];
        SectionJoint joint;
        joint.horizontal = raw.horizontal;
        joint.line = raw.line;
        joint.from = raw.from;
        joint.to = raw.to;
        joint.length = raw.to - raw.from;
        joint.lowerColumn = parts[raw.lower].column;
        joint.upperColumn = parts[raw.upper].column;

        std::vector<bool> cut(joints.size(), false);
        cut[k] = true;
        std::vector<int> group = Groups(parts.size(), joints, cut);
        if (group[raw.lower] == group[raw.upper]) {
            joint.separatesAlone = false;
            for (size_t m = 0; m < joints.size(); ++m) {
                if (m == k || joints[m].horizontal != raw.horizontal ||
                    std::fabs(joints[m].line - raw.line) > kContactTolerance)
                    continue;
                cut[m] = true;
                joint.sharedWith.push_back(static_cast<int>(m));
            }
            group = Groups(parts.size(), joints, cut);
        }
        const double centroid = raw.horizontal ? t.Ybar : t.Xbar;
        const double moment = raw.horizontal ? t.Ix : t.Iy;
        if (group[raw.lower] == group[raw.upper]) {
            joint.determinate = false;
            joint.Q = joint.flowPerShear = kNaN;
        } else {
            // The far side: the component across the line from the centroid;
            // for a line through the centroid either side gives the same Q
            // when the cut splits the whole section, and the upper is taken.
            const int far = centroid > raw.line + kContactTolerance ? raw.lower : raw.upper;
            double q = 0;
            for (size_t i = 0; i < parts.size(); ++i) {
                if (group[i] != group[far]) continue;
                joint.farColumns.push_back(parts[i].column);
                q += parts[i].entry.area * ((raw.horizontal ? parts[i].yc : parts[i].xc) - centroid);
            }
            joint.Q = std::fabs(q);
            joint.flowPerShear = moment > kNearZero ? joint.Q / moment : kNaN;
        }
        record.joints.push_back(joint);
    }
    return record;
}
