// The structured mesh of a lone ring: nine-node quadrilaterals on polar
// lines, their nodes on the circles.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "model/torsion/mesh_material.h"
#include "model/torsion/section_mesh.h"

namespace {

// Elements around the first mesh of the normal density: a side of the outline
// turns by 360 / 24 = 15 degrees at each node, well under the 20 degrees at
// which the analysis takes a turn for a re-entrant corner (the hole's edge
// turns into the material at every node).
constexpr int kFirstElementsAround = 12;
// The longest element along the ring, in walls, as the structured mesh of
// rectangles stretches its elements along a plate.
constexpr double kStretch = 36;

}  // namespace

bool IsLoneRing(const std::vector<MaterialOutline>& material) {
    int rings = 0;
    for (const MaterialOutline& o : material) {
        if (!o.rectangles.empty() || !o.polygons.empty()) return false;
        for (const MaterialAnnulus& a : o.annuli) {
            if (!(a.inner > 0 && a.outer > a.inner)) return false;
            ++rings;
        }
    }
    return rings == 1;
}

SectionMesh MeshLoneRing(const std::vector<MaterialOutline>& outlines, const MeshSettings& settings, int divisions) {
    SectionMesh mesh;
    if (!IsLoneRing(outlines)) {
        mesh.refusal = "the material is not a lone ring";
        return mesh;
    }
    mesh_material::Material m;
    mesh.refusal = mesh_material::CleanMaterial(outlines, m);
    if (!mesh.refusal.empty()) return mesh;
    if (m.rings.size() != 1 || !(m.rings[0].inner > 0)) {
        mesh.refusal = "the material is not a lone ring";
        return mesh;
    }
    if (!(settings.sizeFactor > 0) || !std::isfinite(settings.sizeFactor)) {
        mesh.refusal = "the mesh size is not a positive number";
        return mesh;
    }
    if (divisions < 1 || divisions > 4096) {
        mesh.refusal = "the divisions of the elements are out of range";
        return mesh;
    }
    const mesh_material::Ring& ring = m.rings[0];
    const double wall = ring.outer - ring.inner, middle = (ring.inner + ring.outer) / 2;
    // The first mesh: elements sizeFactor walls deep through the wall (one at
    // least), and around the ring no longer than kStretch of them, and at
    // least kFirstElementsAround / sizeFactor of them (the density's finer
    // meshes follow the circle closer); the count around a multiple of four,
    // so that nodes lie on the axes through the centre.
    const double f = settings.sizeFactor;
    const double through = std::max(1.0, std::ceil(1 / f - 1e-9));
    const double around = 4 * std::ceil(std::max({kFirstElementsAround / std::min(f, 1.0),
                                                  2 * std::numbers::pi * middle / (kStretch * f * wall), 4.0}) /
                                        4);
    const double elements = through * around * divisions * static_cast<double>(divisions);
    // A nine-node quadrilateral has about the nodes of two six-node triangles.
    if (!(2 * elements <= static_cast<double>(settings.maxTriangles))) {
        mesh.refusal = "the mesh would need more than " + std::to_string(settings.maxTriangles) + " triangles";
        return mesh;
    }
    const int nr = static_cast<int>(through) * divisions, nt = static_cast<int>(around) * divisions;
    const int radial = 2 * nr + 1, angular = 2 * nt;  // node lines through the wall and around
    mesh.nodes.reserve(static_cast<size_t>(radial) * static_cast<size_t>(angular));
    // Node (k, l): the k-th circle from the inside, the l-th line anticlockwise
    // from +x; a quarter of the lines fall on each axis, exactly.
    for (int l = 0; l < angular; ++l) {
        double c = 0, s = 0;
        if (4 * l % angular == 0) {
            const int quarter = 4 * l / angular;
            c = quarter == 0 ? 1 : quarter == 2 ? -1 : 0;
            s = quarter == 1 ? 1 : quarter == 3 ? -1 : 0;
        } else {
            const double angle = 2 * std::numbers::pi * l / angular;
            c = std::cos(angle);
            s = std::sin(angle);
        }
        for (int k = 0; k < radial; ++k) {
            const double r = k == 0 ? ring.inner : k == radial - 1 ? ring.outer : ring.inner + wall * k / (radial - 1);
            mesh.nodes.push_back({ring.cx + r * c, ring.cy + r * s});
        }
    }
    const auto node = [&](int k, int l) { return (l % angular) * radial + k; };
    mesh.quads.reserve(static_cast<size_t>(nr) * static_cast<size_t>(nt));
    // Along the wall first (xi), then around (eta): the corners run
    // anticlockwise.
    for (int b = 0; b < nt; ++b) {
        for (int a = 0; a < nr; ++a) {
            const int k = 2 * a, l = 2 * b;
            MeshQuad q;
            q.nodes = {node(k, l),         node(k + 2, l),     node(k + 2, l + 2), node(k, l + 2),    node(k + 1, l),
                       node(k + 2, l + 1), node(k + 1, l + 2), node(k, l + 1),     node(k + 1, l + 1)};
            mesh.quads.push_back(q);
        }
    }
    // The outline: the outer circle anticlockwise, the hole's edge
    // clockwise, the material on the left of both.
    std::vector<MeshNode> outer, inner;
    for (int l = 0; l < angular; ++l) outer.push_back(mesh.nodes[static_cast<size_t>(node(radial - 1, l))]);
    for (int l = angular; l > 0; --l) inner.push_back(mesh.nodes[static_cast<size_t>(node(0, l))]);
    mesh.boundary = {std::move(outer), std::move(inner)};
    mesh_material::NumberPieces(mesh);
    return mesh;
}
