// The mesh of a section's material: the union meshed once, touching parts
// joined through shared nodes, sizes as asked, bad input refused.
#include "model/torsion/section_mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

MaterialOutline Plate(double x0, double y0, double x1, double y1) {
    MaterialOutline o;
    o.rectangles.push_back({x0, y0, x1, y1});
    return o;
}

MaterialOutline Ring(double cx, double cy, double inner, double outer) {
    MaterialOutline o;
    o.annuli.push_back({cx, cy, inner, outer});
    return o;
}

SectionMesh Mesh(const std::vector<MaterialOutline>& material, double sizeFactor = 1.0, size_t maxTriangles = 60'000) {
    MeshSettings settings;
    settings.sizeFactor = sizeFactor;
    settings.maxTriangles = maxTriangles;
    return MeshSectionMaterial(material, settings);
}

// The area of the mesh, every triangle anticlockwise: the triangle of its
// corners, and for a side whose mid-side node is off the middle (a side along
// a circle) the parabolic segment between them, 2/3 of the chord times the
// node's distance from it, outward positive.
double AreaOf(const SectionMesh& mesh) {
    double area = 0;
    for (const MeshTriangle& t : mesh.triangles) {
        const MeshNode &a = mesh.nodes[t.nodes[0]], &b = mesh.nodes[t.nodes[1]], &c = mesh.nodes[t.nodes[2]];
        const double part = ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        EXPECT_GT(part, 0);
        area += part;
        for (int i = 0; i < 3; ++i) {
            const MeshNode &p = mesh.nodes[t.nodes[i]], &q = mesh.nodes[t.nodes[(i + 1) % 3]];
            const MeshNode& m = mesh.nodes[t.nodes[3 + i]];
            // The cross product of the side with the node's offset, negative
            // to the right of p -> q: outward for an anticlockwise triangle.
            const double offset = (q.x - p.x) * (m.y - (p.y + q.y) / 2) - (q.y - p.y) * (m.x - (p.x + q.x) / 2);
            area -= 2.0 / 3 * offset;
        }
    }
    for (const MeshQuad& q : mesh.quads) {
        const MeshNode &a = mesh.nodes[q.nodes[0]], &c = mesh.nodes[q.nodes[2]];
        EXPECT_GT(c.x - a.x, 0);
        EXPECT_GT(c.y - a.y, 0);
        area += (c.x - a.x) * (c.y - a.y);
    }
    return area;
}

TEST(SectionMesh, MeshesTheUnionOfTheMaterialOnce) {
    struct Case {
        const char* name;
        std::vector<MaterialOutline> material;
        double area;
        int pieces;
        double tolerance = 1e-9;  // of the area, relative
    };
    const std::vector<Case> cases = {
        {"one plate", {Plate(0, 0, 4, 1)}, 4, 1},
        {"two plates overlapping", {Plate(0, 0, 4, 1), Plate(2, 0.5, 6, 1.5)}, 4 + 4 - 1, 1},
        {"a plate inside another", {Plate(0, 0, 4, 4), Plate(1, 1, 2, 2)}, 16, 1},
        {"the same plate twice", {Plate(0, 0, 4, 1), Plate(0, 0, 4, 1)}, 4, 1},
        {"plates touching along an edge", {Plate(0, 0, 4, 1), Plate(1, 1, 3, 3)}, 8, 1},
        {"plates apart", {Plate(0, 0, 4, 1), Plate(0, 2, 4, 3)}, 8, 2},
        {"plates a thousandth apart", {Plate(0, 0, 4, 1), Plate(0, 1.001, 4, 2.001)}, 8, 2},
        // Closer than the contact tolerance: the sheet finds them touching.
        {"plates 1e-12 apart", {Plate(0, 0, 4, 1), Plate(0, 1 + 1e-12, 4, 2)}, 8, 1},
        {"four plates round a hole",
         {Plate(0, 0, 4, 1), Plate(0, 3, 4, 4), Plate(0, 1, 1, 3), Plate(3, 1, 4, 3)},
         12,
         1},
        // Circles are drawn as polygons with their corners on the circle and
        // the sides along it curved: the area is the circle's but for the
        // parabolas' difference from the arcs (some 1e-7 at 64 sides).
        {"a pipe", {Ring(0, 0, 4.75, 5)}, kPi * (25 - 4.75 * 4.75), 1, 1e-6},
        {"a solid round", {Ring(3, 3, 0, 1)}, kPi, 1, 1e-6},
        {"a pipe inside a plate that holds it", {Plate(-6, -6, 6, 6), Ring(0, 0, 4, 5)}, 144, 1},
        {"a pipe set into a plate", {Plate(-6, -6, 6, -4.9), Ring(0, 0, 4, 5)}, 0, 1},
        // A pipe resting on a plate meets it at one point, which carries no
        // shear: they are separate pieces.
        {"a pipe on a plate", {Plate(-6, -6, 6, -5), Ring(0, 0, 4, 5)}, 12 + kPi * 9, 2, 1e-6},
        {"a pipe apart from a plate", {Plate(-6, -7, 6, -6), Ring(0, 0, 4, 5)}, 12 + kPi * 9, 2, 1e-6},
        {"a pipe a thousandth above a plate",
         {Plate(-6, -6, 6, -5.001), Ring(0, 0, 4, 5)},
         12 * 0.999 + kPi * 9,
         2,
         1e-6},
        {"plates corner to corner", {Plate(0, 0, 4, 1), Plate(4, 1, 8, 2)}, 8, 2},
    };
    for (const Case& c : cases) {
        const SectionMesh mesh = Mesh(c.material);
        ASSERT_EQ(mesh.refusal, "") << c.name;
        if (c.area > 0) {
            EXPECT_NEAR(AreaOf(mesh), c.area, c.tolerance * c.area) << c.name;
        }
        EXPECT_EQ(mesh.pieces, c.pieces) << c.name;
    }
}

// A circle's polygon has its corners on the circle, the hole's on the hole's
// circle, and no corner of either farther out than the circle: a pipe a
// hair from a plate stays apart from it.
TEST(SectionMesh, CirclesAreDrawnInsideTheirCircles) {
    const SectionMesh mesh = Mesh({Ring(1, 2, 2, 5)});
    ASSERT_EQ(mesh.refusal, "");
    ASSERT_EQ(mesh.boundary.size(), 2u);
    for (const std::vector<MeshNode>& loop : mesh.boundary) {
        const double r = std::hypot(loop[0].x - 1, loop[0].y - 2);
        EXPECT_TRUE(std::fabs(r - 5) < 1e-12 || std::fabs(r - 2) < 1e-12) << r;
        for (const MeshNode& p : loop) EXPECT_NEAR(std::hypot(p.x - 1, p.y - 2), r, 1e-12 * r);
        EXPECT_GE(loop.size(), 64u);
    }
    for (const MeshNode& p : mesh.nodes) EXPECT_LE(std::hypot(p.x - 1, p.y - 2), 5 * (1 + 1e-12));
}

// Parts that meet at one point share no node there: the node is doubled and
// the point noted.
TEST(SectionMesh, APointContactDoublesItsNode) {
    for (bool structured : {false, true}) {
        const std::vector<MaterialOutline> material = {Plate(0, 0, 4, 1), Plate(4, 1, 8, 2)};
        MeshSettings settings;
        const SectionMesh mesh = structured ? MeshRectangleUnion(material, settings, 2) : Mesh(material);
        ASSERT_EQ(mesh.refusal, "") << structured;
        EXPECT_EQ(mesh.pieces, 2) << structured;
        ASSERT_EQ(mesh.pointContacts.size(), 1u) << structured;
        EXPECT_EQ(mesh.pointContacts[0].x, 4);
        EXPECT_EQ(mesh.pointContacts[0].y, 1);
        int atThePoint = 0;
        for (const MeshNode& n : mesh.nodes) atThePoint += n.x == 4 && n.y == 1;
        EXPECT_EQ(atThePoint, 2) << structured;
    }
}

// ---- the structured mesh of rectangles -----------------------------------------

// The union's own grid: every element a rectangle inside the material,
// nodes at its corners, mid-sides and centre, the union covered once; each
// mesh divides the first mesh's elements, and touching parts share the
// nodes of their common sides.
TEST(SectionMesh, RectanglesAreMeshedOnTheirOwnGrid) {
    struct Case {
        const char* name;
        std::vector<MaterialOutline> material;
        double area;
        int pieces;
    };
    const std::vector<Case> cases = {
        {"one plate", {Plate(0, 0, 4, 1)}, 4, 1},
        {"a tee", {Plate(0, 0, 8, 0.5), Plate(3.8, 0.5, 4.2, 8)}, 4 + 3, 1},
        {"two plates overlapping", {Plate(0, 0, 4, 1), Plate(2, 0.5, 6, 1.5)}, 7, 1},
        {"plates 1e-12 apart", {Plate(0, 0, 4, 1), Plate(0, 1 + 1e-12, 4, 2)}, 8, 1},
        {"plates a thousandth apart", {Plate(0, 0, 4, 1), Plate(0, 1.001, 4, 2.001)}, 8, 2},
        {"four plates round a hole",
         {Plate(0, 0, 4, 1), Plate(0, 3, 4, 4), Plate(0, 1, 1, 3), Plate(3, 1, 4, 3)},
         12,
         1},
    };
    for (const Case& c : cases) {
        size_t first = 0;
        for (int divisions : {1, 2, 3}) {
            MeshSettings settings;
            const SectionMesh mesh = MeshRectangleUnion(c.material, settings, divisions);
            ASSERT_EQ(mesh.refusal, "") << c.name;
            EXPECT_TRUE(mesh.triangles.empty());
            EXPECT_NEAR(AreaOf(mesh), c.area, 1e-12 * c.area) << c.name;
            EXPECT_EQ(mesh.pieces, c.pieces) << c.name;
            if (divisions == 1) first = mesh.quads.size();
            EXPECT_EQ(mesh.quads.size(), first * divisions * divisions) << c.name;
            std::map<int, int> sideUses;
            for (const MeshQuad& q : mesh.quads) {
                const MeshNode &a = mesh.nodes[q.nodes[0]], &c2 = mesh.nodes[q.nodes[2]];
                const double mx = (a.x + c2.x) / 2, my = (a.y + c2.y) / 2;
                EXPECT_EQ(mesh.nodes[q.nodes[1]].x, c2.x);
                EXPECT_EQ(mesh.nodes[q.nodes[1]].y, a.y);
                EXPECT_EQ(mesh.nodes[q.nodes[3]].x, a.x);
                EXPECT_EQ(mesh.nodes[q.nodes[3]].y, c2.y);
                EXPECT_NEAR(mesh.nodes[q.nodes[4]].x, mx, 1e-12);
                EXPECT_NEAR(mesh.nodes[q.nodes[5]].y, my, 1e-12);
                EXPECT_NEAR(mesh.nodes[q.nodes[8]].x, mx, 1e-12);
                EXPECT_NEAR(mesh.nodes[q.nodes[8]].y, my, 1e-12);
                for (int s = 4; s < 8; ++s) ++sideUses[q.nodes[s]];
            }
            for (const auto& [node, uses] : sideUses) EXPECT_LE(uses, 2) << c.name;
        }
    }
}

// The elements are graded: next to a grid line they are no longer than the
// thinnest material across them, and along the middle of a long thin plate
// they stretch to several times its thickness.
TEST(SectionMesh, RectangleElementsGradeFromTheGridLinesAndStretchAlongPlates) {
    MeshSettings settings;
    const SectionMesh mesh = MeshRectangleUnion({Plate(0, 0, 40, 1)}, settings, 1);
    ASSERT_EQ(mesh.refusal, "");
    double shortest = INFINITY, longest = 0;
    for (const MeshQuad& q : mesh.quads) {
        const double w = mesh.nodes[q.nodes[1]].x - mesh.nodes[q.nodes[0]].x;
        EXPECT_NEAR(mesh.nodes[q.nodes[3]].y - mesh.nodes[q.nodes[0]].y, 1, 1e-12);
        if (mesh.nodes[q.nodes[0]].x == 0) {
            EXPECT_LE(w, 1 + 1e-12);
        }
        shortest = std::min(shortest, w);
        longest = std::max(longest, w);
    }
    EXPECT_GT(longest, 3 * shortest);
    EXPECT_LT(mesh.quads.size(), 20u);
}

TEST(SectionMesh, TheStructuredMeshRefusesWhatItCannotMesh) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<MaterialOutline> material;
        size_t maxTriangles;
        int divisions;
    };
    const std::vector<Case> cases = {
        {"no material", {}, 60'000, 1},
        {"a pipe", {Plate(0, 0, 4, 1), Ring(0, 0, 4, 5)}, 60'000, 1},
        {"a plate of no thickness", {Plate(0, 0, 4, 0)}, 60'000, 1},
        {"a plate thinner than the tolerance", {Plate(0, 0, 4, 1), Plate(0, 1, 4, 1.0004)}, 60'000, 1},
        {"a dimension that is not a number", {Plate(0, 0, nan, 1)}, 60'000, 1},
        {"huge dimensions", {Plate(0, 0, 1e300, 1e300)}, 60'000, 1},
        {"more elements than allowed", {Plate(0, 0, 4, 1)}, 60'000, 1000},
        {"a foil", {Plate(0, 0, 5000, 0.001)}, 60'000, 1},
        {"no divisions", {Plate(0, 0, 4, 1)}, 60'000, 0},
    };
    for (const Case& c : cases) {
        MeshSettings settings;
        settings.maxTriangles = c.maxTriangles;
        const SectionMesh mesh = MeshRectangleUnion(c.material, settings, c.divisions);
        EXPECT_NE(mesh.refusal, "") << c.name;
        EXPECT_TRUE(mesh.quads.empty() && mesh.nodes.empty()) << c.name;
    }
}

// A lone ring is meshed in quadrilaterals between its circles: every node on
// a circle of the wall (the boundary's on the ring's own two), every element
// turning anticlockwise, each mesh its first one's elements divided d x d,
// one piece, a side shared by two elements at most, the polygons of their
// corners short of pi (ro^2 - ri^2) by the chords' segments alone. What is
// not a lone ring is refused.
TEST(SectionMesh, ALoneRingIsMeshedOnItsCircles) {
    struct Case {
        double inner, outer;
    };
    for (const Case c : {Case{4, 5}, Case{9.9, 10}, Case{0.5, 3}}) {
        size_t first = 0;
        for (int divisions : {1, 2, 3}) {
            SCOPED_TRACE(std::to_string(c.inner) + " " + std::to_string(divisions));
            const SectionMesh mesh = MeshLoneRing({Ring(2, -1, c.inner, c.outer)}, MeshSettings{}, divisions);
            ASSERT_EQ(mesh.refusal, "");
            EXPECT_TRUE(mesh.triangles.empty());
            EXPECT_EQ(mesh.pieces, 1);
            EXPECT_EQ(mesh.boundary.size(), 2U);
            if (divisions == 1) first = mesh.quads.size();
            EXPECT_EQ(mesh.quads.size(), first * divisions * divisions);
            const auto radius = [&](int node) {
                return std::hypot(mesh.nodes[static_cast<size_t>(node)].x - 2,
                                  mesh.nodes[static_cast<size_t>(node)].y + 1);
            };
            for (const std::vector<MeshNode>& loop : mesh.boundary)
                for (const MeshNode& p : loop) {
                    const double r = std::hypot(p.x - 2, p.y + 1);
                    EXPECT_TRUE(std::fabs(r - c.inner) < 1e-12 * c.outer || std::fabs(r - c.outer) < 1e-12 * c.outer);
                }
            std::map<int, int> sideUses;
            double area = 0;
            for (const MeshQuad& q : mesh.quads) {
                // Through the wall from node 0 to node 1, the radii of the
                // three circles of the element; around from 0 to 3.
                const double r0 = radius(q.nodes[0]), r1 = radius(q.nodes[1]), rm = radius(q.nodes[4]);
                EXPECT_NEAR(radius(q.nodes[3]), r0, 1e-12 * c.outer);
                EXPECT_NEAR(radius(q.nodes[7]), r0, 1e-12 * c.outer);
                EXPECT_NEAR(radius(q.nodes[8]), rm, 1e-12 * c.outer);
                EXPECT_NEAR(rm, (r0 + r1) / 2, 1e-12 * c.outer);
                EXPECT_GT(r1, r0);
                EXPECT_GE(r0, c.inner - 1e-12);
                EXPECT_LE(r1, c.outer + 1e-12);
                double corners = 0;
                for (int i = 0; i < 4; ++i) {
                    const MeshNode &a = mesh.nodes[static_cast<size_t>(q.nodes[i])],
                                   &b = mesh.nodes[static_cast<size_t>(q.nodes[(i + 1) % 4])];
                    corners += (a.x * b.y - b.x * a.y) / 2;
                }
                EXPECT_GT(corners, 0);
                area += corners;
                for (int s = 4; s < 8; ++s) ++sideUses[q.nodes[s]];
            }
            for (const auto& [node, uses] : sideUses) EXPECT_LE(uses, 2);
            // The corners' polygons fall short of the circles by their
            // chords' segments: 1 - sin(30 deg) / (pi / 6), 4.5 %, at 12
            // elements around.
            const double exact = kPi * (c.outer * c.outer - c.inner * c.inner);
            EXPECT_LT(area, exact);
            EXPECT_GT(area, 0.95 * exact);
        }
    }
    struct Refused {
        const char* name;
        std::vector<MaterialOutline> material;
        size_t maxTriangles;
        int divisions;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Refused& c : std::vector<Refused>{
             {"a plate", {Plate(0, 0, 4, 1)}, 60'000, 1},
             {"a pipe on a plate", {Plate(-5, -6, 5, -5), Ring(0, 0, 4, 5)}, 60'000, 1},
             {"two pipes", {Ring(0, 0, 4, 5), Ring(20, 0, 4, 5)}, 60'000, 1},
             {"a solid round", {Ring(0, 0, 0, 5)}, 60'000, 1},
             {"a wall thinner than the tolerance", {Ring(0, 0, 4.9996, 5)}, 60'000, 1},
             {"a radius that is not a number", {Ring(0, 0, 4, nan)}, 60'000, 1},
             {"more elements than allowed", {Ring(0, 0, 4, 5)}, 100, 3},
             {"no divisions", {Ring(0, 0, 4, 5)}, 60'000, 0},
         }) {
        MeshSettings settings;
        settings.maxTriangles = c.maxTriangles;
        const SectionMesh mesh = MeshLoneRing(c.material, settings, c.divisions);
        EXPECT_NE(mesh.refusal, "") << c.name;
        EXPECT_TRUE(mesh.quads.empty() && mesh.nodes.empty()) << c.name;
    }
}

// Every side of a triangle has its mid-side node at its middle, a side shared
// by two triangles has the same mid-side node in both, and the sides that
// belong to one triangle only lie on the outline of the union: where a web
// stands on a plate there is no seam.
TEST(SectionMesh, NeighboursShareTheirSidesAndOnlyTheOutlineIsFree) {
    const SectionMesh mesh = Mesh({Plate(0, 0, 4, 1), Plate(1.5, 1, 2.5, 5)});
    ASSERT_EQ(mesh.refusal, "");
    std::map<std::pair<int, int>, std::pair<int, int>> sides;  // corners -> (mid-side node, uses)
    for (const MeshTriangle& t : mesh.triangles) {
        for (int i = 0; i < 3; ++i) {
            const int a = t.nodes[i], b = t.nodes[(i + 1) % 3], mid = t.nodes[3 + i];
            EXPECT_NEAR(mesh.nodes[mid].x, (mesh.nodes[a].x + mesh.nodes[b].x) / 2, 1e-12);
            EXPECT_NEAR(mesh.nodes[mid].y, (mesh.nodes[a].y + mesh.nodes[b].y) / 2, 1e-12);
            auto [it, added] = sides.try_emplace(std::minmax(a, b), mid, 0);
            EXPECT_EQ(it->second.first, mid);
            ++it->second.second;
        }
    }
    // The outline of the tee: the plate's bottom and ends, its top beside
    // the web, the web's sides and top.
    const auto onOutline = [](const MeshNode& p) {
        const auto near = [](double a, double b) { return std::fabs(a - b) < 1e-12; };
        return near(p.y, 0) || near(p.x, 0) || near(p.x, 4) || (near(p.y, 1) && (p.x <= 1.5 || p.x >= 2.5)) ||
               (p.y >= 1 && (near(p.x, 1.5) || near(p.x, 2.5))) || near(p.y, 5);
    };
    int free = 0;
    for (const auto& [corners, use] : sides) {
        EXPECT_LE(use.second, 2);
        if (use.second == 1) {
            ++free;
            EXPECT_TRUE(onOutline(mesh.nodes[use.first])) << mesh.nodes[use.first].x << ", " << mesh.nodes[use.first].y;
        }
    }
    EXPECT_GT(free, 0);
}

// No side longer than the size factor times the local wall, nor longer than
// a fifth of the extent times the size factor.
TEST(SectionMesh, SidesAreNoLongerThanTheLocalSize) {
    for (double factor : {1.0, 0.5}) {
        // A thick plate (1) with a thin one (0.2) across its top.
        const SectionMesh mesh = Mesh({Plate(0, 0, 4, 1), Plate(0, 1, 4, 1.2)}, factor);
        ASSERT_EQ(mesh.refusal, "");
        for (const MeshTriangle& t : mesh.triangles) {
            double longest = 0, cy = 0;
            for (int i = 0; i < 3; ++i) {
                const MeshNode &a = mesh.nodes[t.nodes[i]], &b = mesh.nodes[t.nodes[(i + 1) % 3]];
                longest = std::max(longest, std::hypot(b.x - a.x, b.y - a.y));
                cy += a.y / 3;
            }
            const double wall = cy > 1 ? 0.2 : std::min(1.0, 4.0 / 5);
            EXPECT_LE(longest, factor * wall * (1 + 1e-9)) << "size factor " << factor << ", centroid y " << cy;
        }
    }
}

TEST(SectionMesh, RefusesWhatCannotBeMeshed) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<MaterialOutline> material;
        double sizeFactor;
        size_t maxTriangles;
    };
    const std::vector<Case> cases = {
        {"no material", {}, 1, 60'000},
        {"a plate of no thickness", {Plate(0, 0, 4, 0)}, 1, 60'000},
        {"a pipe of no wall", {Ring(0, 0, 5, 5)}, 1, 60'000},
        {"a dimension that is not a number", {Plate(0, 0, nan, 1)}, 1, 60'000},
        {"an infinite dimension", {Plate(0, 0, INFINITY, 1)}, 1, 60'000},
        {"a pipe of no number", {Ring(0, 0, nan, 5)}, 1, 60'000},
        {"huge dimensions", {Plate(0, 0, 1e300, 1e300)}, 1, 60'000},
        {"a size of no number", {Plate(0, 0, 4, 1)}, nan, 60'000},
        {"a size of 0", {Plate(0, 0, 4, 1)}, 0, 60'000},
        {"more triangles than allowed", {Plate(0, 0, 4, 1)}, 1, 10},
        // A plate 100 long and a thousandth thick: far more triangles than
        // allowed, refused before any is made.
        {"a foil", {Plate(0, 0, 100, 0.001)}, 1, 60'000},
        {"a plate thinner than the tolerance", {Plate(0, 0, 4, 1), Plate(0, 1, 4, 1.0004)}, 1, 60'000},
    };
    for (const Case& c : cases) {
        const SectionMesh mesh = Mesh(c.material, c.sizeFactor, c.maxTriangles);
        EXPECT_NE(mesh.refusal, "") << c.name;
        EXPECT_TRUE(mesh.triangles.empty() && mesh.nodes.empty()) << c.name;
    }
}

TEST(SectionMesh, SegmentsDrawEverySideOnceInTwoHalves) {
    const SectionMesh mesh = Mesh({Plate(0, 0, 2, 1)});
    ASSERT_EQ(mesh.refusal, "");
    // Euler: a triangulated region without holes has E = V + F - 1 sides,
    // counting corners only.
    std::vector<bool> corner(mesh.nodes.size(), false);
    for (const MeshTriangle& t : mesh.triangles)
        for (int i = 0; i < 3; ++i) corner[t.nodes[i]] = true;
    const size_t corners = static_cast<size_t>(std::count(corner.begin(), corner.end(), true));
    EXPECT_EQ(MeshSegments(mesh).size(), 2 * (corners + mesh.triangles.size() - 1));
}

}  // namespace
