#include "model/torsion/section_warping.h"

// Eigen's vector instructions sum in another order than its plain code; with
// them off the figures are the same to the last bit on every machine (the
// native program and the web build alike).
#define EIGEN_DONT_VECTORIZE

#include <Eigen/Core>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "model/torsion/profile_ldlt.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

constexpr int kMostNodes = 9;
constexpr int kMostPoints = 9;

// A rule of integration on the reference element: the shape functions and
// their derivatives along the two reference coordinates at each point, and
// the point's weight.
struct ReferencePoint {
    std::array<double, kMostNodes> n{}, d1{}, d2{};
    double weight = 0;
};
struct ReferenceElement {
    int nodes = 0;
    int points = 0;
    std::array<ReferencePoint, kMostPoints> at{};
    // For the quadrilateral, the integrals of dNi/d1 dNj/d1 and dNi/d2
    // dNj/d2 over the reference square: a rectangle's stiffness is a sum of
    // the two, each scaled by its sides' ratio.
    double k11[kMostNodes][kMostNodes] = {};
    double k22[kMostNodes][kMostNodes] = {};
    // For the quadrilateral, the moments over the reference square of each
    // shape function N and of its derivatives D1 = dN/d1 and D2 = dN/d2: a
    // rectangle's loads are sums of them (the integrands are polynomials of
    // its coordinates), with no rule of points.
    struct Moments {
        double n, n1, n2;                       // N, N xi, N eta
        double d1, d1x, d1y, d1xx, d1yy, d1xy;  // D1, D1 xi, D1 eta, D1 xi^2, D1 eta^2, D1 xi eta
        double d2, d2x, d2y, d2xx, d2yy, d2xy;  // the same of D2
    };
    std::array<Moments, kMostNodes> moments{};
};

// The six-node triangle with the seven-point rule, exact for polynomials of
// degree 5 (Radon), in area coordinates l1, l2 (l3 = 1 - l1 - l2); the
// weights add up to the triangle's area in those coordinates, 1/2.
ReferenceElement MakeTriangle() {
    const double s = std::sqrt(15.0);
    const double a1 = (6 - s) / 21, b1 = (9 + 2 * s) / 21, w1 = (155 - s) / 1200;
    const double a2 = (6 + s) / 21, b2 = (9 - 2 * s) / 21, w2 = (155 + s) / 1200;
    const double rule[7][4] = {{1.0 / 3, 1.0 / 3, 1.0 / 3, 9.0 / 40},
                               {a1, a1, b1, w1},
                               {a1, b1, a1, w1},
                               {b1, a1, a1, w1},
                               {a2, a2, b2, w2},
                               {a2, b2, a2, w2},
                               {b2, a2, a2, w2}};
    ReferenceElement e;
    e.nodes = 6;
    e.points = 7;
    for (int g = 0; g < 7; ++g) {
        const double l1 = rule[g][0], l2 = rule[g][1], l3 = rule[g][2];
        ReferencePoint& p = e.at[g];
        const std::array<double, 6> n = {l1 * (2 * l1 - 1), l2 * (2 * l2 - 1), l3 * (2 * l3 - 1),
                                         4 * l1 * l2,       4 * l2 * l3,       4 * l3 * l1};
        const std::array<double, 6> d1 = {4 * l1 - 1, 0, -(4 * l3 - 1), 4 * l2, -4 * l2, 4 * (l3 - l1)};
        const std::array<double, 6> d2 = {0, 4 * l2 - 1, -(4 * l3 - 1), 4 * l1, 4 * (l3 - l2), -4 * l1};
        for (int i = 0; i < 6; ++i) {
            p.n[i] = n[i];
            p.d1[i] = d1[i];
            p.d2[i] = d2[i];
        }
        p.weight = rule[g][3] / 2;
    }
    return e;
}

// The nine-node quadrilateral (biquadratic) with the 3 x 3 Gauss rule, exact
// for polynomials of degree 5 in each coordinate: every integral below on a
// rectangle.
ReferenceElement MakeQuad() {
    const double r = std::sqrt(0.6);
    const double xi[3] = {-r, 0, r}, w[3] = {5.0 / 9, 8.0 / 9, 5.0 / 9};
    // The node's place along each coordinate: 0 at -1, 1 at 0, 2 at +1.
    const int place[9][2] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {1, 0}, {2, 1}, {1, 2}, {0, 1}, {1, 1}};
    const auto lagrange = [](int k, double t) {
        return k == 0 ? t * (t - 1) / 2 : k == 1 ? 1 - t * t : t * (t + 1) / 2;
    };
    const auto slope = [](int k, double t) { return k == 0 ? t - 0.5 : k == 1 ? -2 * t : t + 0.5; };
    ReferenceElement e;
    e.nodes = 9;
    e.points = 9;
    for (int a = 0; a < 3; ++a) {
        for (int b = 0; b < 3; ++b) {
            ReferencePoint& p = e.at[a * 3 + b];
            for (int i = 0; i < 9; ++i) {
                const int u = place[i][0], v = place[i][1];
                p.n[i] = lagrange(u, xi[a]) * lagrange(v, xi[b]);
                p.d1[i] = slope(u, xi[a]) * lagrange(v, xi[b]);
                p.d2[i] = lagrange(u, xi[a]) * slope(v, xi[b]);
            }
            p.weight = w[a] * w[b];
        }
    }
    for (int g = 0; g < 9; ++g) {
        const ReferencePoint& p = e.at[g];
        const double u = xi[g / 3], v = xi[g % 3], wt = p.weight;
        for (int i = 0; i < 9; ++i) {
            for (int j = 0; j < 9; ++j) {
                e.k11[i][j] += p.d1[i] * p.d1[j] * wt;
                e.k22[i][j] += p.d2[i] * p.d2[j] * wt;
            }
            ReferenceElement::Moments& m = e.moments[i];
            m.n += p.n[i] * wt;
            m.n1 += p.n[i] * u * wt;
            m.n2 += p.n[i] * v * wt;
            m.d1 += p.d1[i] * wt;
            m.d1x += p.d1[i] * u * wt;
            m.d1y += p.d1[i] * v * wt;
            m.d1xx += p.d1[i] * u * u * wt;
            m.d1yy += p.d1[i] * v * v * wt;
            m.d1xy += p.d1[i] * u * v * wt;
            m.d2 += p.d2[i] * wt;
            m.d2x += p.d2[i] * u * wt;
            m.d2y += p.d2[i] * v * wt;
            m.d2xx += p.d2[i] * u * u * wt;
            m.d2yy += p.d2[i] * v * v * wt;
            m.d2xy += p.d2[i] * u * v * wt;
        }
    }
    return e;
}

const ReferenceElement& Triangle() {
    static const ReferenceElement e = MakeTriangle();
    return e;
}
const ReferenceElement& Quad() {
    static const ReferenceElement e = MakeQuad();
    return e;
}

// What every integral needs at a point of an element: the shape functions,
// their derivatives along x and y, the point's coordinates and its weight
// times the Jacobian. The derivatives are d1[i] s1 and d2[i] s2: for a
// rectangle those of the reference square scaled by its sides (nothing is
// copied), for any other element its own with the scales 1.
struct PointValues {
    const double* n;
    const double* d1;
    const double* d2;
    double s1, s2;
    double x, y;
    double weight;  // dA
};

struct ElementValues {
    int nodes = 0;
    int points = 0;
    // An axis-aligned rectangle with its nodes where the structured mesher
    // puts them (as every quadrilateral it makes): its sides along x and y.
    bool rectangle = false;
    double width = 0, height = 0;
    double xm = 0, ym = 0;  // a rectangle's middle
    std::array<int, kMostNodes> ids{};
    std::array<PointValues, kMostPoints> at;
    // The derivatives of an element that is not a rectangle.
    std::array<std::array<double, kMostNodes>, kMostPoints> dx, dy;
};

// The elements of the mesh, triangles first, by one index.
size_t ElementCount(const SectionMesh& mesh) { return mesh.triangles.size() + mesh.quads.size(); }

int PieceOf(const SectionMesh& mesh, size_t e) {
    return e < mesh.triangles.size() ? mesh.triangles[e].piece : mesh.quads[e - mesh.triangles.size()].piece;
}

// The values at every point of element e's rule, isoparametric (a side
// along a circle is curved). x and y are measured from (ox, oy). A
// rectangle's points are left out unless asked for: its sides and middle
// serve where the integrals are the reference square's moments. Returns
// false for an element of no area or turned inside out.
bool Evaluate(const SectionMesh& mesh, size_t e, double ox, double oy, ElementValues& out,
              bool rectanglePoints = true) {
    const bool triangle = e < mesh.triangles.size();
    const ReferenceElement& ref = triangle ? Triangle() : Quad();
    out.nodes = ref.nodes;
    out.points = ref.points;
    std::array<double, kMostNodes> px, py;
    for (int i = 0; i < ref.nodes; ++i) {
        out.ids[i] = triangle ? mesh.triangles[e].nodes[i] : mesh.quads[e - mesh.triangles.size()].nodes[i];
        px[i] = mesh.nodes[out.ids[i]].x - ox;
        py[i] = mesh.nodes[out.ids[i]].y - oy;
    }
    out.rectangle = false;
    if (!triangle) {
        // Corners 0 1 2 3 anticlockwise from the lower left, the mid-side
        // and centre nodes halfway (within rounding: the mesher places them
        // by sums of their own): the map from the reference square is x = xm
        // + xi w / 2, y = ym + eta h / 2.
        const double x0 = px[0], x1 = px[1], y0 = py[0], y1 = py[2];
        const double xm = (x0 + x1) / 2, ym = (y0 + y1) / 2;
        const double tol = 1e-12 * ((x1 - x0) + (y1 - y0));
        const auto at = [&](double a, double b) { return std::fabs(a - b) <= tol; };
        out.rectangle = x1 > x0 && y1 > y0 && at(px[3], x0) && at(px[2], x1) && at(py[1], y0) && at(py[3], y1) &&
                        at(px[4], xm) && at(px[6], xm) && at(px[8], xm) && at(py[5], ym) && at(py[7], ym) &&
                        at(py[8], ym) && at(px[5], x1) && at(px[7], x0) && at(py[4], y0) && at(py[6], y1);
        if (out.rectangle) {
            out.width = x1 - x0;
            out.height = y1 - y0;
            out.xm = xm;
            out.ym = ym;
            if (!rectanglePoints) return true;
            const double sx = 2 / out.width, sy = 2 / out.height, area = out.width * out.height / 4;
            static const double root = std::sqrt(0.6);
            const double xi[3] = {-root, 0, root};
            for (int g = 0; g < ref.points; ++g) {
                const ReferencePoint& r = ref.at[g];
                PointValues& v = out.at[g];
                v.x = xm + xi[g / 3] * out.width / 2;
                v.y = ym + xi[g % 3] * out.height / 2;
                v.n = r.n.data();
                v.d1 = r.d1.data();
                v.d2 = r.d2.data();
                v.s1 = sx;
                v.s2 = sy;
                v.weight = r.weight * area;
            }
            return true;
        }
    }
    for (int g = 0; g < ref.points; ++g) {
        const ReferencePoint& r = ref.at[g];
        PointValues& v = out.at[g];
        double j11 = 0, j12 = 0, j21 = 0, j22 = 0;
        v.x = v.y = 0;
        for (int i = 0; i < ref.nodes; ++i) {
            j11 += r.d1[i] * px[i];
            j12 += r.d1[i] * py[i];
            j21 += r.d2[i] * px[i];
            j22 += r.d2[i] * py[i];
            v.x += r.n[i] * px[i];
            v.y += r.n[i] * py[i];
        }
        const double det = j11 * j22 - j12 * j21;
        if (!(det > 0)) return false;
        std::array<double, kMostNodes>&dx = out.dx[g], &dy = out.dy[g];
        for (int i = 0; i < ref.nodes; ++i) {
            dx[i] = (j22 * r.d1[i] - j12 * r.d2[i]) / det;
            dy[i] = (-j21 * r.d1[i] + j11 * r.d2[i]) / det;
        }
        v.n = r.n.data();
        v.d1 = dx.data();
        v.d2 = dy.data();
        v.s1 = v.s2 = 1;
        v.weight = r.weight * det;
    }
    return true;
}

// The failed figures: every one NaN, with the reason.
WarpingFigures Failed(const SectionMesh& mesh, const char* why) {
    WarpingFigures failed;
    failed.elements = static_cast<int>(ElementCount(mesh));
    failed.nodes = static_cast<int>(mesh.nodes.size());
    failed.pieces = mesh.pieces;
    failed.area = failed.xc = failed.yc = failed.ixx = failed.iyy = failed.ixy = kNaN;
    failed.J = failed.Cw = failed.xs = failed.ys = failed.xsTrefftz = failed.ysTrefftz = failed.Asx = failed.Asy = kNaN;
    failed.failure = why;
    return failed;
}

// The area and centroid, so that everything after is measured from the
// centroid and nothing cancels. False when an element has no area.
bool MeasureArea(const SectionMesh& mesh, WarpingFigures& f) {
    ElementValues ev;
    double area = 0, qx = 0, qy = 0;
    for (size_t e = 0; e < ElementCount(mesh); ++e) {
        if (!Evaluate(mesh, e, 0, 0, ev, false)) return false;
        if (ev.rectangle) {
            // The rule is exact: the area, and its moments about the middle.
            const double a = ev.width * ev.height;
            area += a;
            qx += ev.ym * a;
            qy += ev.xm * a;
            continue;
        }
        for (int g = 0; g < ev.points; ++g) {
            const PointValues& v = ev.at[g];
            area += v.weight;
            qx += v.y * v.weight;
            qy += v.x * v.weight;
        }
    }
    if (!(area > 0) || !std::isfinite(area)) return false;
    f.area = area;
    f.xc = qy / area;
    f.yc = qx / area;
    return true;
}

// The Laplace problem of the warping and shear functions: the stiffness,
// with one node of each piece held at zero (a piece's warping function is
// defined up to a constant, and holding one node removes it while keeping
// the matrix positive definite), and the loads.
struct WarpingSystem {
    // The unknowns: every node but the held ones and the condensed centres,
    // numbered in the reverse Cuthill-McKee order of the mesh; -1 for the
    // others.
    std::vector<int> unknown;
    ProfileLdlt stiffness;
    std::vector<int> held;  // one node of each piece
    // The load of the warping function, whose normal derivative on the
    // boundary is y nx - x ny; and the parts of the loads of the shear
    // functions, which are linear in the second moments:
    //   load of Psi (shear along x) = Ixx a + Ixy b,
    //   load of Phi (shear along y) = -Iyy b - Ixy a,
    // a = integral of nu/2 (dN/dx r + dN/dy q) + 2 (1 + nu) N x and
    // b = integral of nu/2 (dN/dy r - dN/dx q) - 2 (1 + nu) N y, where
    // r = x^2 - y^2 and q = 2xy.
    Eigen::VectorXd loadW, shearA, shearB;
    double cubeX = 0, cubeY = 0;  // integrals of x (x^2 + y^2) and y (x^2 + y^2)
    // The centre node of a quadrilateral belongs to it alone: it is
    // condensed out of the stiffness, and found from the element's other
    // nodes once they are solved. ratio[i] = K(i, centre) / K(centre,
    // centre).
    struct Condensed {
        int centre = 0;
        std::array<int, 8> ids{};
        std::array<double, 8> ratio{};
        double stiffness = 0;
    };
    std::vector<Condensed> condensed;
};

// The nodes of element e.
const int* NodesOf(const SectionMesh& mesh, size_t e, int& count) {
    if (e < mesh.triangles.size()) {
        count = 6;
        return mesh.triangles[e].nodes.data();
    }
    count = 9;
    return mesh.quads[e - mesh.triangles.size()].nodes.data();
}

// The held nodes, the unknowns in the order that keeps the profile of the
// stiffness small, and the profile itself (empty).
void NumberUnknowns(const SectionMesh& mesh, WarpingSystem& s) {
    const size_t n = mesh.nodes.size(), elements = ElementCount(mesh);
    s.held.assign(static_cast<size_t>(mesh.pieces), -1);
    for (size_t e = 0; e < elements; ++e) {
        int& h = s.held[static_cast<size_t>(PieceOf(mesh, e))];
        int count = 0;
        if (h < 0) h = NodesOf(mesh, e, count)[0];
    }
    // Every node an element uses is an unknown, but the held nodes and the
    // quadrilaterals' centres.
    std::vector<int> local(n, -2);
    for (size_t e = 0; e < elements; ++e) {
        int count = 0;
        const int* nodes = NodesOf(mesh, e, count);
        for (int i = 0; i < count; ++i) local[static_cast<size_t>(nodes[i])] = -1;
    }
    for (const MeshQuad& q : mesh.quads) local[static_cast<size_t>(q.nodes[8])] = -2;
    for (int node : s.held) local[static_cast<size_t>(node)] = -2;
    int unknowns = 0;
    for (int& u : local)
        if (u == -1) u = unknowns++;

    // The graph of the unknowns: two are neighbours when an element has
    // both. Each unknown's elements first, then its neighbours through them.
    const auto active = [](int count) { return count == 9 ? 8 : count; };  // a quadrilateral's centre is never one
    std::vector<int> elementStart(static_cast<size_t>(unknowns) + 1, 0);
    for (size_t e = 0; e < elements; ++e) {
        int count = 0;
        const int* nodes = NodesOf(mesh, e, count);
        for (int i = 0; i < active(count); ++i)
            if (const int u = local[static_cast<size_t>(nodes[i])]; u >= 0) ++elementStart[static_cast<size_t>(u) + 1];
    }
    for (size_t u = 0; u < static_cast<size_t>(unknowns); ++u) elementStart[u + 1] += elementStart[u];
    std::vector<int> elementsOf(static_cast<size_t>(elementStart.back()));
    {
        std::vector<int> at(elementStart.begin(), elementStart.end() - 1);
        for (size_t e = 0; e < elements; ++e) {
            int count = 0;
            const int* nodes = NodesOf(mesh, e, count);
            for (int i = 0; i < active(count); ++i)
                if (const int u = local[static_cast<size_t>(nodes[i])]; u >= 0)
                    elementsOf[static_cast<size_t>(at[static_cast<size_t>(u)]++)] = static_cast<int>(e);
        }
    }
    std::vector<int> start(static_cast<size_t>(unknowns) + 1, 0), adjacency;
    adjacency.reserve(static_cast<size_t>(unknowns) * 20);
    std::vector<int> seen(static_cast<size_t>(unknowns), -1);
    for (int u = 0; u < unknowns; ++u) {
        seen[static_cast<size_t>(u)] = u;
        for (int k = elementStart[static_cast<size_t>(u)]; k < elementStart[static_cast<size_t>(u) + 1]; ++k) {
            int count = 0;
            const int* nodes = NodesOf(mesh, static_cast<size_t>(elementsOf[static_cast<size_t>(k)]), count);
            for (int i = 0; i < active(count); ++i) {
                const int w = local[static_cast<size_t>(nodes[i])];
                if (w < 0 || seen[static_cast<size_t>(w)] == u) continue;
                seen[static_cast<size_t>(w)] = u;
                adjacency.push_back(w);
            }
        }
        start[static_cast<size_t>(u) + 1] = static_cast<int>(adjacency.size());
    }

    const std::vector<int> order = ReverseCuthillMcKee(unknowns, start, adjacency);
    std::vector<int> place(static_cast<size_t>(unknowns));
    for (int k = 0; k < unknowns; ++k) place[static_cast<size_t>(order[static_cast<size_t>(k)])] = k;
    s.unknown.assign(n, -1);
    for (size_t node = 0; node < n; ++node)
        if (local[node] >= 0) s.unknown[node] = place[static_cast<size_t>(local[node])];
    // Each row of the profile reaches back to its earliest neighbour.
    std::vector<int> first(static_cast<size_t>(unknowns));
    for (int u = 0; u < unknowns; ++u) {
        int least = place[static_cast<size_t>(u)];
        for (int k = start[static_cast<size_t>(u)]; k < start[static_cast<size_t>(u) + 1]; ++k)
            least = std::min(least, place[static_cast<size_t>(adjacency[static_cast<size_t>(k)])]);
        first[static_cast<size_t>(place[static_cast<size_t>(u)])] = least;
    }
    s.stiffness = ProfileLdlt(std::move(first));
}

// One pass over the elements: the second moments into f, the system (the
// shear functions' loads only when asked for).
bool Assemble(const SectionMesh& mesh, double nu, bool shear, WarpingFigures& f, WarpingSystem& s) {
    NumberUnknowns(mesh, s);
    const Eigen::Index size = static_cast<Eigen::Index>(mesh.nodes.size());
    s.loadW = Eigen::VectorXd::Zero(size);
    s.shearA = Eigen::VectorXd::Zero(size);
    s.shearB = Eigen::VectorXd::Zero(size);
    s.condensed.reserve(mesh.quads.size());
    double ixx = 0, iyy = 0, ixy = 0;
    ElementValues ev;
    // A rectangle's stiffness depends on the ratio of its sides alone, and
    // the mesher makes its elements a cell at a time, all of one size: the
    // last one's, condensed, serves the next of the same sides.
    double lastA = kNaN, lastB = kNaN, lastK[kMostNodes][kMostNodes] = {};
    for (size_t e = 0; e < ElementCount(mesh); ++e) {
        if (!Evaluate(mesh, e, f.xc, f.yc, ev, false)) return false;
        // The upper triangle alone is formed and read.
        double k[kMostNodes][kMostNodes];
        const int m = ev.nodes;
        const bool condense = m == 9 && std::find(s.held.begin(), s.held.end(), ev.ids[8]) == s.held.end();
        const double a = ev.rectangle ? ev.height / ev.width : 0, b = ev.rectangle ? ev.width / ev.height : 0;
        const bool reused = ev.rectangle && condense && a == lastA && b == lastB;
        if (reused) std::copy_n(&lastK[0][0], kMostNodes * kMostNodes, &k[0][0]);
        else if (ev.rectangle) {
            const ReferenceElement& ref = Quad();
            for (int i = 0; i < m; ++i)
                for (int j = i; j < m; ++j) k[i][j] = a * ref.k11[i][j] + b * ref.k22[i][j];
        } else {
            for (int i = 0; i < m; ++i)
                for (int j = i; j < m; ++j) k[i][j] = 0;
        }
        // The element's loads, added into the system's after.
        double loadW[kMostNodes] = {}, loadA[kMostNodes] = {}, loadB[kMostNodes] = {};
        if (ev.rectangle) {
            // x = xm + hx xi, y = ym + hy eta: every integral a sum of the
            // reference square's moments.
            const ReferenceElement& ref = Quad();
            const double hx = ev.width / 2, hy = ev.height / 2, area = ev.width * ev.height;
            const double xm = ev.xm, ym = ev.ym, rm = xm * xm - ym * ym;
            ixx += area * (ym * ym + hy * hy / 3);
            iyy += area * (xm * xm + hx * hx / 3);
            ixy += area * xm * ym;
            s.cubeX += area * xm * (xm * xm + hx * hx + ym * ym + hy * hy / 3);
            s.cubeY += area * ym * (ym * ym + hy * hy + xm * xm + hx * hx / 3);
            for (int i = 0; i < m; ++i) {
                const ReferenceElement::Moments& o = ref.moments[i];
                loadW[i] = hy * (ym * o.d1 + hy * o.d1y) - hx * (xm * o.d2 + hx * o.d2x);
                if (!shear) continue;
                // The integrals of dN/dx r, dN/dy r, dN/dx q and dN/dy q
                // (r = x^2 - y^2, q = 2xy), and of N x and N y.
                const double r1 = hy * (rm * o.d1 + 2 * xm * hx * o.d1x + hx * hx * o.d1xx - 2 * ym * hy * o.d1y -
                                        hy * hy * o.d1yy);
                const double r2 = hx * (rm * o.d2 + 2 * xm * hx * o.d2x + hx * hx * o.d2xx - 2 * ym * hy * o.d2y -
                                        hy * hy * o.d2yy);
                const double q1 = 2 * hy * (xm * ym * o.d1 + xm * hy * o.d1y + ym * hx * o.d1x + hx * hy * o.d1xy);
                const double q2 = 2 * hx * (xm * ym * o.d2 + xm * hy * o.d2y + ym * hx * o.d2x + hx * hy * o.d2xy);
                const double nx = hx * hy * (xm * o.n + hx * o.n1), ny = hx * hy * (ym * o.n + hy * o.n2);
                loadA[i] = nu / 2 * (r1 + q2) + 2 * (1 + nu) * nx;
                loadB[i] = nu / 2 * (r2 - q1) - 2 * (1 + nu) * ny;
            }
        }
        for (int g = 0; g < ev.points && !ev.rectangle; ++g) {
            const PointValues& v = ev.at[g];
            const double x = v.x, y = v.y, r = x * x - y * y, q = 2 * x * y, dA = v.weight;
            ixx += y * y * dA;
            iyy += x * x * dA;
            ixy += x * y * dA;
            s.cubeX += x * (x * x + y * y) * dA;
            s.cubeY += y * (x * x + y * y) * dA;
            for (int i = 0; i < m; ++i)
                for (int j = i; j < m; ++j) k[i][j] += (v.d1[i] * v.d1[j] + v.d2[i] * v.d2[j]) * dA;
            // The integrands' factors that do not depend on the node.
            const double w1 = y * dA * v.s1, w2 = x * dA * v.s2;
            for (int i = 0; i < m; ++i) loadW[i] += v.d1[i] * w1 - v.d2[i] * w2;
            if (!shear) continue;
            const double r1 = nu / 2 * r * dA * v.s1, r2 = nu / 2 * r * dA * v.s2;
            const double q1 = nu / 2 * q * dA * v.s1, q2 = nu / 2 * q * dA * v.s2;
            const double nx = 2 * (1 + nu) * x * dA, ny = 2 * (1 + nu) * y * dA;
            for (int i = 0; i < m; ++i) {
                loadA[i] += v.d1[i] * r1 + v.d2[i] * q2 + v.n[i] * nx;
                loadB[i] += v.d2[i] * r2 - v.d1[i] * q1 - v.n[i] * ny;
            }
        }
        for (int i = 0; i < m; ++i) {
            const int node = ev.ids[i];
            s.loadW[node] += loadW[i];
            s.shearA[node] += loadA[i];
            s.shearB[node] += loadB[i];
        }
        int kept = m;
        if (condense) {
            // The centre's row and column are kept in k beside the condensed
            // rest, for the ratios.
            if (!(k[8][8] > 0)) return false;
            WarpingSystem::Condensed c;
            c.centre = ev.ids[8];
            c.stiffness = k[8][8];
            for (int i = 0; i < 8; ++i) {
                c.ids[i] = ev.ids[i];
                c.ratio[i] = k[i][8] / k[8][8];
            }
            if (!reused) {
                for (int i = 0; i < 8; ++i)
                    for (int j = i; j < 8; ++j) k[i][j] -= k[i][8] * k[j][8] / k[8][8];
                if (ev.rectangle) {
                    std::copy_n(&k[0][0], kMostNodes * kMostNodes, &lastK[0][0]);
                    lastA = a;
                    lastB = b;
                }
            }
            s.condensed.push_back(c);
            kept = 8;
        }
        for (int i = 0; i < kept; ++i) {
            const int ui = s.unknown[static_cast<size_t>(ev.ids[i])];
            if (ui < 0) continue;
            // The lower triangle alone: the factorization reads no other.
            for (int j = 0; j < kept; ++j) {
                const int uj = s.unknown[static_cast<size_t>(ev.ids[j])];
                if (uj >= 0 && uj <= ui) s.stiffness.Add(ui, uj, i <= j ? k[i][j] : k[j][i]);
            }
        }
    }
    f.ixx = ixx;
    f.iyy = iyy;
    f.ixy = ixy;
    return true;
}

// The second pass, once the warping and shear functions are known: the
// warping function about the shear centre, w - ys x + xs y, whose second
// moment about its mean is Cw; the first moments of w, for Trefftz's shear
// centre; and the energy of the shear stresses, for the shear areas. xs and
// ys are measured from the centroid.
void IntegrateWarping(const SectionMesh& mesh, double nu, double delta, double xs, double ys,
                      const Eigen::VectorXd& omega, const Eigen::VectorXd& psi, const Eigen::VectorXd& phi,
                      WarpingFigures& f) {
    const double ixx = f.ixx, iyy = f.iyy, ixy = f.ixy;
    double meanS = 0, squareS = 0, kappaX = 0, kappaY = 0, ixOmega = 0, iyOmega = 0;
    ElementValues ev;
    for (size_t e = 0; e < ElementCount(mesh); ++e) {
        Evaluate(mesh, e, f.xc, f.yc, ev);
        double om[kMostNodes] = {}, ps[kMostNodes] = {}, ph[kMostNodes] = {};
        for (int i = 0; i < ev.nodes; ++i) {
            const int node = ev.ids[i];
            om[i] = omega[node];
            ps[i] = psi[node];
            ph[i] = phi[node];
        }
        for (int g = 0; g < ev.points; ++g) {
            const PointValues& v = ev.at[g];
            const double x = v.x, y = v.y, r = x * x - y * y, q = 2 * x * y, dA = v.weight;
            double w = 0, psi1 = 0, psi2 = 0, phi1 = 0, phi2 = 0;
            for (int i = 0; i < ev.nodes; ++i) {
                w += v.n[i] * om[i];
                psi1 += v.d1[i] * ps[i];
                psi2 += v.d2[i] * ps[i];
                phi1 += v.d1[i] * ph[i];
                phi2 += v.d2[i] * ph[i];
            }
            const double psiX = psi1 * v.s1, psiY = psi2 * v.s2, phiX = phi1 * v.s1, phiY = phi2 * v.s2;
            const double ws = w - ys * x + xs * y;
            meanS += ws * dA;
            squareS += ws * ws * dA;
            ixOmega += x * w * dA;
            iyOmega += y * w * dA;
            const double tx = psiX - nu / 2 * (ixx * r - ixy * q), ty = psiY - nu / 2 * (ixy * r + ixx * q);
            const double ux = phiX - nu / 2 * (-ixy * r + iyy * q), uy = phiY - nu / 2 * (-iyy * r - ixy * q);
            kappaX += (tx * tx + ty * ty) * dA;
            kappaY += (ux * ux + uy * uy) * dA;
        }
    }
    const double det = ixx * iyy - ixy * ixy;
    f.xsTrefftz = f.xc + (ixy * ixOmega - iyy * iyOmega) / det;
    f.ysTrefftz = f.yc + (ixx * ixOmega - ixy * iyOmega) / det;
    f.Cw = squareS - meanS * meanS / f.area;
    f.Asx = delta * delta / kappaX;
    f.Asy = delta * delta / kappaY;
}

}  // namespace

WarpingFigures SolveSectionWarping(const SectionMesh& mesh, double nu, bool torsionOnly) {
    WarpingFigures f;
    f.elements = static_cast<int>(ElementCount(mesh));
    f.nodes = static_cast<int>(mesh.nodes.size());
    f.pieces = mesh.pieces;
    if (ElementCount(mesh) == 0 || mesh.pieces < 1) return Failed(mesh, "there is no mesh");
    if (!std::isfinite(nu) || nu <= -1 || nu >= 0.5) return Failed(mesh, "Poisson's ratio must lie between -1 and 0.5");
    if (!MeasureArea(mesh, f)) return Failed(mesh, "the mesh has an element of no area");

    WarpingSystem system;
    if (!Assemble(mesh, nu, mesh.pieces == 1 && !torsionOnly, f, system))
        return Failed(mesh, "the mesh has an element of no area");
    if (!system.stiffness.Factor()) return Failed(mesh, "the stiffness matrix could not be factored");
    // The shear functions, whose gradients less the compatibility terms are
    // the shear stresses of a unit shear force, times delta, are solved
    // with the warping function.
    const bool shear = mesh.pieces == 1 && !torsionOnly;
    const double ixx = f.ixx, iyy = f.iyy, ixy = f.ixy;
    const double delta = 2 * (1 + nu) * (ixx * iyy - ixy * ixy);
    std::vector<Eigen::VectorXd> loads = {system.loadW};
    if (shear && delta > 0) {
        loads.push_back(ixx * system.shearA + ixy * system.shearB);
        loads.push_back(-iyy * system.shearB - ixy * system.shearA);
    }
    // The loads condensed, the system solved, the centre nodes recovered.
    std::vector<std::vector<double>> reduced(loads.size(),
                                             std::vector<double>(static_cast<size_t>(system.stiffness.Size())));
    for (size_t l = 0; l < loads.size(); ++l) {
        Eigen::VectorXd rhs = loads[l];
        for (const WarpingSystem::Condensed& c : system.condensed)
            for (int i = 0; i < 8; ++i) rhs[c.ids[i]] -= c.ratio[i] * loads[l][c.centre];
        for (size_t node = 0; node < system.unknown.size(); ++node)
            if (const int u = system.unknown[node]; u >= 0)
                reduced[l][static_cast<size_t>(u)] = rhs[static_cast<Eigen::Index>(node)];
    }
    system.stiffness.Solve(reduced);
    std::vector<Eigen::VectorXd> solved;
    for (size_t l = 0; l < loads.size(); ++l) {
        Eigen::VectorXd x = Eigen::VectorXd::Zero(loads[l].size());
        for (size_t node = 0; node < system.unknown.size(); ++node)
            if (const int u = system.unknown[node]; u >= 0)
                x[static_cast<Eigen::Index>(node)] = reduced[l][static_cast<size_t>(u)];
        for (const WarpingSystem::Condensed& c : system.condensed) {
            double v = loads[l][c.centre] / c.stiffness;
            for (int i = 0; i < 8; ++i) v -= c.ratio[i] * x[c.ids[i]];
            x[c.centre] = v;
        }
        solved.push_back(std::move(x));
    }

    const Eigen::VectorXd& omega = solved[0];
    if (!omega.allFinite()) return Failed(mesh, "the warping function could not be solved");
    // J = Ixx + Iyy - integral of (y dw/dx - x dw/dy), and that integral is
    // the load times the warping function.
    f.J = f.ixx + f.iyy - omega.dot(system.loadW);
    f.meshJ = f.J;
    f.nu = nu;
    f.omega.assign(omega.data(), omega.data() + omega.size());

    if (!shear) {
        f.Cw = f.xs = f.ys = f.xsTrefftz = f.ysTrefftz = f.Asx = f.Asy = kNaN;
        return f;
    }

    if (!(delta > 0)) return Failed(mesh, "the section has no bending stiffness");
    const Eigen::VectorXd& psi = solved[1];
    const Eigen::VectorXd& phi = solved[2];
    if (!psi.allFinite() || !phi.allFinite()) return Failed(mesh, "the shear functions could not be solved");

    // The shear centre, from the centroid: where a shear force has the moment
    // of the shear stresses it causes.
    const double scX = iyy * system.cubeX + ixy * system.cubeY, scY = ixx * system.cubeY + ixy * system.cubeX;
    const double xs = (nu / 2 * scX - system.loadW.dot(phi)) / delta;
    const double ys = (nu / 2 * scY + system.loadW.dot(psi)) / delta;
    f.xs = f.xc + xs;
    f.ys = f.yc + ys;
    IntegrateWarping(mesh, nu, delta, xs, ys, omega, psi, phi, f);
    f.delta = delta;
    f.psi.assign(psi.data(), psi.data() + psi.size());
    f.phi.assign(phi.data(), phi.data() + phi.size());
    return f;
}
