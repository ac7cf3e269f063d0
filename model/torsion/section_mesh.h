// A mesh of quadratic elements over the material of a section: the union of
// the components' material, meshed as one region so that overlapping
// components count once and touching components share the nodes along their
// common edges. Two meshers make it: a structured mesh of nine-node
// quadrilaterals on the union's own grid lines, for material that is all
// axis-aligned rectangles, and a mesh of six-node triangles for any other
// (circles and every other outline), whose sides along a circle are curved
// to follow it.
//
// Conventions: global coordinates in inches, as MaterialOf places the
// material. A triangle's corners run anticlockwise; its mid-side nodes follow
// them, node 3 on the side 0-1, node 4 on 1-2 and node 5 on 2-0. A
// quadrilateral's corners run anticlockwise, nodes 4..7 on its sides 0-1,
// 1-2, 2-3 and 3-0, node 8 at its centre.
//
// Parts that meet at a single point (corner to corner, a circle touching a
// straight side) share no side: a point carries no shear, so the node there
// is doubled, one for each part, and the parts are separate pieces.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "model/section_sheet.h"

struct MeshNode {
    double x = 0;
    double y = 0;
};

struct MeshTriangle {
    std::array<int, 6> nodes{};
    int piece = 0;  // the connected piece of material it belongs to, 0..pieces-1
};

struct MeshQuad {
    std::array<int, 9> nodes{};
    int piece = 0;
};

struct SectionMesh {
    std::vector<MeshNode> nodes;
    std::vector<MeshTriangle> triangles;
    std::vector<MeshQuad> quads;
    int pieces = 0;  // connected pieces of material: pieces that share no side
    // Where pieces met at a single point only, and the node was doubled.
    std::vector<MeshNode> pointContacts;
    // The boundary of the meshed region, as closed loops of corner points
    // (outer boundaries and the edges of holes alike).
    std::vector<std::vector<MeshNode>> boundary;
    // Empty when the mesh was made; otherwise why not (and the mesh is empty).
    std::string refusal;

    size_t Elements() const { return triangles.size() + quads.size(); }
};

// Element size: each triangle's longest side is at most sizeFactor times the
// local wall thickness (a rectangle's lesser side, an annulus's wall) and at
// most sizeFactor times a fifth of the section's extent; the smallest angle is
// about 20 degrees or more. A circle is drawn as a polygon with its corners on
// it, whose sides are no longer than the local size and whose corners are at
// least 64 / sizeFactor (a power of 2 times 4).
struct MeshSettings {
    double sizeFactor = 1.0;
    size_t maxTriangles = 60'000;  // a mesh that would need more is refused
};

// Meshes the union of the material in triangles. Components whose dimensions
// are not finite, material of no area and parts thinner than
// kContactTolerance give a refusal; so does a mesh that would exceed
// settings.maxTriangles. Coordinates closer than kContactTolerance are merged
// first, so components that the sheet finds touching share nodes. A circle is
// drawn as a polygon whose corners lie on it, so that it never reaches
// farther than the circle does, and the sides of the triangles along it have
// their mid-side nodes on the circle.
SectionMesh MeshSectionMaterial(const std::vector<MaterialOutline>& material, const MeshSettings& settings);

// Whether the material is all rectangles, which the structured mesher takes.
bool IsRectangleUnion(const std::vector<MaterialOutline>& material);

// The structured mesh of a union of rectangles: the grid of every edge's x
// and y, each cell of it inside the material divided into nine-node
// quadrilaterals whose sides grow geometrically away from the grid lines
// (where the re-entrant corners are) and stretch along thin plates; then
// each element of that first mesh divided into divisions x divisions equal
// ones (1 to 4096), so that every mesh refines the first. sizeFactor scales
// the first mesh as for triangles; settings.maxTriangles bounds the
// elements, a quadrilateral counting as two triangles. The same refusals as
// MeshSectionMaterial, and a refusal for material that is not all
// rectangles.
SectionMesh MeshRectangleUnion(const std::vector<MaterialOutline>& material, const MeshSettings& settings,
                               int divisions);

// Whether the material is a single ring (a pipe: an annulus with a hole),
// which the ring mesher takes.
bool IsLoneRing(const std::vector<MaterialOutline>& material);

// The structured mesh of a lone ring: nine-node quadrilaterals between
// circles and radial lines, every node on its circle (the sides along the
// circles curved to follow them); the first mesh sizeFactor walls deep
// through the wall (one element at least) and 12 / sizeFactor elements
// around (12 at least, a multiple of four, none longer than 36 walls), each
// of them then divided into divisions x divisions (1 to 4096). The same
// refusals as MeshRectangleUnion, and a refusal for material that is not a
// lone ring.
SectionMesh MeshLoneRing(const std::vector<MaterialOutline>& material, const MeshSettings& settings, int divisions);

// The sides of the elements as straight segments between corners and
// mid-side nodes, each once: what a drawing of the mesh shows.
struct MeshSegment {
    MeshNode a;
    MeshNode b;
};
std::vector<MeshSegment> MeshSegments(const SectionMesh& mesh);
