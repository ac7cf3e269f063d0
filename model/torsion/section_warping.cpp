#include "model/torsion/section_warping.h"

// Eigen's vector instructions sum in another order than its plain code; with
// them off the figures are the same to the last bit on every machine (the
// native program and the web build alike).
#define EIGEN_DONT_VECTORIZE

#include <Eigen/SparseCholesky>
#include <Eigen/SparseCore>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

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
    for (const ReferencePoint& p : e.at) {
        for (int i = 0; i < 9; ++i) {
            for (int j = 0; j < 9; ++j) {
                e.k11[i][j] += p.d1[i] * p.d1[j] * p.weight;
                e.k22[i][j] += p.d2[i] * p.d2[j] * p.weight;
            }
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
// times the Jacobian.
struct PointValues {
    std::array<double, kMostNodes> n;
    std::array<double, kMostNodes> dx;
    std::array<double, kMostNodes> dy;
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
    std::array<int, kMostNodes> ids{};
    std::array<PointValues, kMostPoints> at;
};

// The elements of the mesh, triangles first, by one index.
size_t ElementCount(const SectionMesh& mesh) { return mesh.triangles.size() + mesh.quads.size(); }

int PieceOf(const SectionMesh& mesh, size_t e) {
    return e < mesh.triangles.size() ? mesh.triangles[e].piece : mesh.quads[e - mesh.triangles.size()].piece;
}

// The values at every point of element e's rule, isoparametric (a side
// along a circle is curved). x and y are measured from (ox, oy). Returns
// false for an element of no area or turned inside out.
bool Evaluate(const SectionMesh& mesh, size_t e, double ox, double oy, ElementValues& out) {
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
        // and centre nodes halfway: the map from the reference square is
        // x = xm + xi w / 2, y = ym + eta h / 2.
        const double x0 = px[0], x1 = px[1], y0 = py[0], y1 = py[2];
        const double xm = (x0 + x1) / 2, ym = (y0 + y1) / 2;
        out.rectangle = px[3] == x0 && px[2] == x1 && py[1] == y0 && py[3] == y1 && x1 > x0 && y1 > y0 && px[4] == xm &&
                        px[6] == xm && px[8] == xm && py[5] == ym && py[7] == ym && py[8] == ym && px[5] == x1 &&
                        px[7] == x0 && py[4] == y0 && py[6] == y1;
        if (out.rectangle) {
            out.width = x1 - x0;
            out.height = y1 - y0;
            const double sx = 2 / out.width, sy = 2 / out.height, area = out.width * out.height / 4;
            static const double root = std::sqrt(0.6);
            const double xi[3] = {-root, 0, root};
            for (int g = 0; g < ref.points; ++g) {
                const ReferencePoint& r = ref.at[g];
                PointValues& v = out.at[g];
                v.x = xm + xi[g / 3] * out.width / 2;
                v.y = ym + xi[g % 3] * out.height / 2;
                for (int i = 0; i < 9; ++i) {
                    v.n[i] = r.n[i];
                    v.dx[i] = r.d1[i] * sx;
                    v.dy[i] = r.d2[i] * sy;
                }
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
            v.n[i] = r.n[i];
        }
        const double det = j11 * j22 - j12 * j21;
        if (!(det > 0)) return false;
        for (int i = 0; i < ref.nodes; ++i) {
            v.dx[i] = (j22 * r.d1[i] - j12 * r.d2[i]) / det;
            v.dy[i] = (-j21 * r.d1[i] + j11 * r.d2[i]) / det;
        }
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
        if (!Evaluate(mesh, e, 0, 0, ev)) return false;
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
    Eigen::SparseMatrix<double> stiffness;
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
    // condensed out of the stiffness (its row held like a held node's), and
    // found from the element's other nodes once they are solved. ratio[i] =
    // K(i, centre) / K(centre, centre).
    struct Condensed {
        int centre = 0;
        std::array<int, 8> ids{};
        std::array<double, 8> ratio{};
        double stiffness = 0;
    };
    std::vector<Condensed> condensed;
};

// One pass over the elements: the second moments into f, the system (the
// shear functions' loads only when asked for).
bool Assemble(const SectionMesh& mesh, double nu, bool shear, WarpingFigures& f, WarpingSystem& s) {
    const size_t n = mesh.nodes.size();
    s.held.assign(static_cast<size_t>(mesh.pieces), -1);
    for (size_t e = 0; e < ElementCount(mesh); ++e) {
        int& h = s.held[static_cast<size_t>(PieceOf(mesh, e))];
        if (h < 0)
            h = e < mesh.triangles.size() ? mesh.triangles[e].nodes[0] : mesh.quads[e - mesh.triangles.size()].nodes[0];
    }
    std::vector<bool> isHeld(n, false);
    for (int node : s.held) isHeld[static_cast<size_t>(node)] = true;

    const Eigen::Index size = static_cast<Eigen::Index>(n);
    std::vector<Eigen::Triplet<double>> entries;
    entries.reserve(mesh.triangles.size() * 21 + mesh.quads.size() * 37 + s.held.size());
    s.loadW = Eigen::VectorXd::Zero(size);
    s.shearA = Eigen::VectorXd::Zero(size);
    s.shearB = Eigen::VectorXd::Zero(size);
    double ixx = 0, iyy = 0, ixy = 0;
    ElementValues ev;
    for (size_t e = 0; e < ElementCount(mesh); ++e) {
        if (!Evaluate(mesh, e, f.xc, f.yc, ev)) return false;
        double k[kMostNodes][kMostNodes] = {};
        const int m = ev.nodes;
        if (ev.rectangle) {
            const ReferenceElement& ref = Quad();
            const double a = ev.height / ev.width, b = ev.width / ev.height;
            for (int i = 0; i < m; ++i)
                for (int j = i; j < m; ++j) k[i][j] = a * ref.k11[i][j] + b * ref.k22[i][j];
        }
        for (int g = 0; g < ev.points; ++g) {
            const PointValues& v = ev.at[g];
            const double x = v.x, y = v.y, r = x * x - y * y, q = 2 * x * y, dA = v.weight;
            ixx += y * y * dA;
            iyy += x * x * dA;
            ixy += x * y * dA;
            s.cubeX += x * (x * x + y * y) * dA;
            s.cubeY += y * (x * x + y * y) * dA;
            for (int i = 0; i < m; ++i) {
                if (!ev.rectangle)
                    for (int j = i; j < m; ++j) k[i][j] += (v.dx[i] * v.dx[j] + v.dy[i] * v.dy[j]) * dA;
                const int node = ev.ids[i];
                s.loadW[node] += (v.dx[i] * y - v.dy[i] * x) * dA;
                if (!shear) continue;
                s.shearA[node] += (nu / 2 * (v.dx[i] * r + v.dy[i] * q) + 2 * (1 + nu) * v.n[i] * x) * dA;
                s.shearB[node] += (nu / 2 * (v.dy[i] * r - v.dx[i] * q) - 2 * (1 + nu) * v.n[i] * y) * dA;
            }
        }
        int kept = m;
        if (m == 9 && k[8][8] > 0 && !isHeld[static_cast<size_t>(ev.ids[8])]) {
            WarpingSystem::Condensed c;
            c.centre = ev.ids[8];
            c.stiffness = k[8][8];
            for (int i = 0; i < 8; ++i) {
                c.ids[i] = ev.ids[i];
                c.ratio[i] = k[i][8] / k[8][8];
            }
            for (int i = 0; i < 8; ++i)
                for (int j = i; j < 8; ++j) k[i][j] -= k[i][8] * k[j][8] / k[8][8];
            s.condensed.push_back(c);
            entries.emplace_back(c.centre, c.centre, 1.0);
            kept = 8;
        }
        for (int i = 0; i < kept; ++i) {
            if (isHeld[static_cast<size_t>(ev.ids[i])]) continue;
            // The lower triangle alone: the factorization reads no other.
            for (int j = 0; j < kept; ++j)
                if (!isHeld[static_cast<size_t>(ev.ids[j])] && ev.ids[j] <= ev.ids[i])
                    entries.emplace_back(ev.ids[i], ev.ids[j], i <= j ? k[i][j] : k[j][i]);
        }
    }
    f.ixx = ixx;
    f.iyy = iyy;
    f.ixy = ixy;
    for (int node : s.held) entries.emplace_back(node, node, 1.0);
    s.stiffness.resize(size, size);
    s.stiffness.setFromTriplets(entries.begin(), entries.end());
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
        for (int g = 0; g < ev.points; ++g) {
            const PointValues& v = ev.at[g];
            const double x = v.x, y = v.y, r = x * x - y * y, q = 2 * x * y, dA = v.weight;
            double w = 0, psiX = 0, psiY = 0, phiX = 0, phiY = 0;
            for (int i = 0; i < ev.nodes; ++i) {
                const int node = ev.ids[i];
                w += v.n[i] * omega[node];
                psiX += v.dx[i] * psi[node];
                psiY += v.dy[i] * psi[node];
                phiX += v.dx[i] * phi[node];
                phiY += v.dy[i] * phi[node];
            }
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
    Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>> solver(system.stiffness);
    if (solver.info() != Eigen::Success) return Failed(mesh, "the stiffness matrix could not be factored");
    // The load condensed, the system solved, the centre nodes recovered.
    const auto solve = [&](const Eigen::VectorXd& load) {
        Eigen::VectorXd rhs = load;
        for (const WarpingSystem::Condensed& c : system.condensed) {
            for (int i = 0; i < 8; ++i) rhs[c.ids[i]] -= c.ratio[i] * load[c.centre];
            rhs[c.centre] = 0;
        }
        for (int node : system.held) rhs[node] = 0;
        Eigen::VectorXd x = solver.solve(rhs);
        for (const WarpingSystem::Condensed& c : system.condensed) {
            double v = load[c.centre] / c.stiffness;
            for (int i = 0; i < 8; ++i) v -= c.ratio[i] * x[c.ids[i]];
            x[c.centre] = v;
        }
        return x;
    };

    const Eigen::VectorXd omega = solve(system.loadW);
    if (solver.info() != Eigen::Success || !omega.allFinite())
        return Failed(mesh, "the warping function could not be solved");
    // J = Ixx + Iyy - integral of (y dw/dx - x dw/dy), and that integral is
    // the load times the warping function.
    f.J = f.ixx + f.iyy - omega.dot(system.loadW);
    f.meshJ = f.J;
    f.nu = nu;
    f.omega.assign(omega.data(), omega.data() + omega.size());

    if (mesh.pieces > 1 || torsionOnly) {
        f.Cw = f.xs = f.ys = f.xsTrefftz = f.ysTrefftz = f.Asx = f.Asy = kNaN;
        return f;
    }

    // The shear functions, whose gradients less the compatibility terms are
    // the shear stresses of a unit shear force, times delta.
    const double ixx = f.ixx, iyy = f.iyy, ixy = f.ixy;
    const double delta = 2 * (1 + nu) * (ixx * iyy - ixy * ixy);
    if (!(delta > 0)) return Failed(mesh, "the section has no bending stiffness");
    const Eigen::VectorXd psi = solve(ixx * system.shearA + ixy * system.shearB);
    const Eigen::VectorXd phi = solve(-iyy * system.shearB - ixy * system.shearA);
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
