#include "model/torsion/shear_stress.h"

// Eigen's vector instructions sum in another order than its plain code; with
// them off the figures are the same to the last bit on every machine.
#define EIGEN_DONT_VECTORIZE

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

double Hypot(double x, double y) { return std::sqrt(x * x + y * y); }

// A turn of the boundary by more than this is a corner.
constexpr double kCornerTurn = 20 * std::numbers::pi / 180;

// The shape functions' derivatives along the two reference coordinates at
// the element's sampling points, where the gradient of the solution is most
// accurate: the 2 x 2 Gauss points of the nine-node quadrilateral (Barlow's
// points, where the derivative of a quadratic interpolant is exact for a
// cubic) and the three-point rule of the six-node triangle.
struct SamplingRule {
    int nodes = 0;
    int points = 0;
    double n[4][9] = {};   // n[at point][shape function]
    double d1[4][9] = {};  // its derivatives
    double d2[4][9] = {};
};

// The six-node triangle in area coordinates l1, l2 (l3 = 1 - l1 - l2):
// corners 0 (l1 = 1), 1 (l2 = 1), 2 (l3 = 1), mid-side nodes 3 (0-1), 4 (1-2),
// 5 (2-0).
SamplingRule MakeTriangle() {
    SamplingRule t;
    t.nodes = 6;
    t.points = 3;
    const double at[3][2] = {{2.0 / 3, 1.0 / 6}, {1.0 / 6, 2.0 / 3}, {1.0 / 6, 1.0 / 6}};
    for (int k = 0; k < 3; ++k) {
        const double l1 = at[k][0], l2 = at[k][1], l3 = 1 - l1 - l2;
        const double n[6] = {l1 * (2 * l1 - 1), l2 * (2 * l2 - 1), l3 * (2 * l3 - 1),
                             4 * l1 * l2,       4 * l2 * l3,       4 * l3 * l1};
        const double d1[6] = {4 * l1 - 1, 0, -(4 * l3 - 1), 4 * l2, -4 * l2, 4 * (l3 - l1)};
        const double d2[6] = {0, 4 * l2 - 1, -(4 * l3 - 1), 4 * l1, 4 * (l3 - l2), -4 * l1};
        for (int i = 0; i < 6; ++i) {
            t.n[k][i] = n[i];
            t.d1[k][i] = d1[i];
            t.d2[k][i] = d2[i];
        }
    }
    return t;
}

// The nine-node quadrilateral on the square [-1, 1]^2: corners anticlockwise
// from (-1, -1), mid-side nodes on 0-1, 1-2, 2-3, 3-0, the centre last.
SamplingRule MakeQuad() {
    SamplingRule q;
    q.nodes = 9;
    q.points = 4;
    const int place[9][2] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {1, 0}, {2, 1}, {1, 2}, {0, 1}, {1, 1}};
    const auto lagrange = [](int k, double t) {
        return k == 0 ? t * (t - 1) / 2 : k == 1 ? 1 - t * t : t * (t + 1) / 2;
    };
    const auto slope = [](int k, double t) { return k == 0 ? t - 0.5 : k == 1 ? -2 * t : t + 0.5; };
    const double g = 1 / std::sqrt(3.0);
    const double at[4][2] = {{-g, -g}, {g, -g}, {g, g}, {-g, g}};
    for (int k = 0; k < 4; ++k) {
        for (int i = 0; i < 9; ++i) {
            q.n[k][i] = lagrange(place[i][0], at[k][0]) * lagrange(place[i][1], at[k][1]);
            q.d1[k][i] = slope(place[i][0], at[k][0]) * lagrange(place[i][1], at[k][1]);
            q.d2[k][i] = lagrange(place[i][0], at[k][0]) * slope(place[i][1], at[k][1]);
        }
    }
    return q;
}

const SamplingRule& TriangleRule() {
    static const SamplingRule t = MakeTriangle();
    return t;
}
const SamplingRule& QuadRule() {
    static const SamplingRule q = MakeQuad();
    return q;
}

// The gradients of w, Psi and Phi at a sampling point: (Psi_x, Psi_y,
// Phi_x, Phi_y, w_x, w_y).
struct Sample {
    double x = 0, y = 0;
    std::array<double, 6> g{};
};

// The samples of one element, appended. Returns false for an element
// turned inside out.
bool SampleElement(const SectionMesh& mesh, const int* ids, const SamplingRule& rule, const WarpingFigures& f,
                   std::vector<Sample>& out) {
    for (int k = 0; k < rule.points; ++k) {
        double j11 = 0, j12 = 0, j21 = 0, j22 = 0;
        Sample s;
        for (int i = 0; i < rule.nodes; ++i) {
            const MeshNode& p = mesh.nodes[static_cast<size_t>(ids[i])];
            s.x += rule.n[k][i] * p.x;
            s.y += rule.n[k][i] * p.y;
            j11 += rule.d1[k][i] * p.x;
            j12 += rule.d1[k][i] * p.y;
            j21 += rule.d2[k][i] * p.x;
            j22 += rule.d2[k][i] * p.y;
        }
        const double det = j11 * j22 - j12 * j21;
        if (!(det > 0)) return false;
        for (int i = 0; i < rule.nodes; ++i) {
            const double dx = (j22 * rule.d1[k][i] - j12 * rule.d2[k][i]) / det;
            const double dy = (-j21 * rule.d1[k][i] + j11 * rule.d2[k][i]) / det;
            const size_t n = static_cast<size_t>(ids[i]);
            s.g[0] += dx * f.psi[n];
            s.g[1] += dy * f.psi[n];
            s.g[2] += dx * f.phi[n];
            s.g[3] += dy * f.phi[n];
            s.g[4] += dx * f.omega[n];
            s.g[5] += dy * f.omega[n];
        }
        out.push_back(s);
    }
    return true;
}

// A patch of elements round a node holds at least this many samples, or
// is widened by the elements round its nodes.
constexpr size_t kPatchSamples = 12;

// The fit of a patch of elements round a corner node: a quadrilateral of
// x and y fitted by least squares to the samples of the patch
// (superconvergent patch recovery), a plane where the samples cannot fix a
// quadratic (a patch one element thick), their mean where they cannot fix
// a plane. The offsets from the node are scaled along each axis by the
// samples' own reach, so that a patch long and thin fits as well as a
// square one.
struct PatchFit {
    double ox = 0, oy = 0, sx = 1, sy = 1;
    Eigen::Matrix<double, 6, 6> coefficients = Eigen::Matrix<double, 6, 6>::Zero();  // term by gradient
};

PatchFit FitPatch(const MeshNode& at, const std::vector<int>& patch, const std::vector<Sample>& samples,
                  const std::vector<size_t>& sampleStart) {
    PatchFit fit;
    fit.ox = at.x;
    fit.oy = at.y;
    double reachX = 0, reachY = 0;
    size_t count = 0;
    for (int e : patch)
        for (size_t k = sampleStart[static_cast<size_t>(e)]; k < sampleStart[static_cast<size_t>(e) + 1]; ++k) {
            reachX = std::max(reachX, std::fabs(samples[k].x - at.x));
            reachY = std::max(reachY, std::fabs(samples[k].y - at.y));
            ++count;
        }
    if (count == 0) return fit;
    fit.sx = reachX > 0 ? 1 / reachX : 1;
    fit.sy = reachY > 0 ? 1 / reachY : 1;
    // The normal equations of the quadratic's six terms (the plane's are
    // its first three): basis^T basis c = basis^T g.
    Eigen::Matrix<double, 6, 6> normal = Eigen::Matrix<double, 6, 6>::Zero();
    Eigen::Matrix<double, 6, 6> right = Eigen::Matrix<double, 6, 6>::Zero();
    Eigen::Matrix<double, 1, 6> mean = Eigen::Matrix<double, 1, 6>::Zero();
    for (int e : patch)
        for (size_t k = sampleStart[static_cast<size_t>(e)]; k < sampleStart[static_cast<size_t>(e) + 1]; ++k) {
            const double u = (samples[k].x - at.x) * fit.sx, v = (samples[k].y - at.y) * fit.sy;
            Eigen::Matrix<double, 6, 1> b;
            b << 1, u, v, u * u, u * v, v * v;
            Eigen::Matrix<double, 1, 6> g;
            for (int c = 0; c < 6; ++c) g(c) = samples[k].g[static_cast<size_t>(c)];
            normal.noalias() += b * b.transpose();
            right.noalias() += b * g;
            mean += g;
        }
    // The normal matrix is positive semi-definite: its LDLT factors, and a
    // pivot far below the largest marks terms the samples cannot fix.
    const auto solve = [&](auto n, auto r) {
        constexpr int kTerms = decltype(n)::RowsAtCompileTime;
        Eigen::LDLT<Eigen::Matrix<double, kTerms, kTerms>> ldlt(n);
        const auto pivots = ldlt.vectorD().cwiseAbs().eval();
        if (ldlt.info() != Eigen::Success || !(pivots.minCoeff() > 1e-12 * pivots.maxCoeff())) return false;
        fit.coefficients.topRows<kTerms>() = ldlt.solve(r);
        return true;
    };
    if (count >= 6 && solve(normal.eval(), right.eval())) return fit;
    fit.coefficients.setZero();
    if (count >= 3 && solve(normal.topLeftCorner<3, 3>().eval(), right.topRows<3>().eval())) return fit;
    fit.coefficients.setZero();
    fit.coefficients.row(0) = mean / static_cast<double>(count);
    return fit;
}

// The gradients the fit gives at (x, y).
std::array<double, 6> Evaluate(const PatchFit& fit, double x, double y) {
    const double u = (x - fit.ox) * fit.sx, v = (y - fit.oy) * fit.sy;
    Eigen::Matrix<double, 1, 6> b;
    b << 1, u, v, u * u, u * v, v * v;
    const Eigen::Matrix<double, 1, 6> g = b * fit.coefficients;
    std::array<double, 6> out{};
    for (int c = 0; c < 6; ++c) out[static_cast<size_t>(c)] = g(c);
    return out;
}

// The side of the section is free of load: the shear stress there runs
// along it (tau . n = 0), and at a convex corner, where two sides with
// different normals meet, it is nought. The fit at a node of the boundary
// is held to that: its component across the boundary removed, all of it
// at a convex corner. A sharp re-entrant corner, where the stress has no
// finite value, and a node where more than two sides of the boundary meet
// (parts touching at a point) keep the fit. Each element's sides run
// anticlockwise round it, so a side of the boundary has the material on
// its left and the sides at a node follow one another.
void HoldTheBoundaryFree(const SectionMesh& mesh, std::vector<std::array<double, 6>>& unit) {
    struct Side {
        int a, mid, b;
    };
    std::vector<Side> sides;
    sides.reserve(mesh.triangles.size() * 3 + mesh.quads.size() * 4);
    for (const MeshTriangle& t : mesh.triangles)
        for (const auto& [a, m, b] : {std::array<int, 3>{0, 3, 1}, {1, 4, 2}, {2, 5, 0}})
            sides.push_back(
                {t.nodes[static_cast<size_t>(a)], t.nodes[static_cast<size_t>(m)], t.nodes[static_cast<size_t>(b)]});
    for (const MeshQuad& q : mesh.quads)
        for (const auto& [a, m, b] : {std::array<int, 3>{0, 4, 1}, {1, 5, 2}, {2, 6, 3}, {3, 7, 0}})
            sides.push_back(
                {q.nodes[static_cast<size_t>(a)], q.nodes[static_cast<size_t>(m)], q.nodes[static_cast<size_t>(b)]});
    const size_t n = mesh.nodes.size();
    std::vector<int> uses(n, 0);
    for (const Side& side : sides) ++uses[static_cast<size_t>(side.mid)];
    // Per node of the boundary: the direction of the side arriving at it and
    // of the side leaving it, and how many sides of the boundary touch it.
    std::vector<std::array<double, 4>> along(n, std::array<double, 4>{});
    std::vector<int> touching(n, 0);
    const auto project = [&](size_t node, double tx, double ty) {
        for (size_t k = 0; k < 6; k += 2) {
            const double across = unit[node][k] * ty - unit[node][k + 1] * tx;  // the component along (ty, -tx)
            unit[node][k] -= across * ty;
            unit[node][k + 1] += across * tx;
        }
    };
    for (const Side& side : sides) {
        if (uses[static_cast<size_t>(side.mid)] != 1) continue;
        const MeshNode &a = mesh.nodes[static_cast<size_t>(side.a)], &b = mesh.nodes[static_cast<size_t>(side.b)];
        const double length = Hypot(b.x - a.x, b.y - a.y);
        if (!(length > 0)) continue;
        const double dx = (b.x - a.x) / length, dy = (b.y - a.y) / length;
        // The mid-side node: the chord is parallel to the side at its middle, curved or straight.
        project(static_cast<size_t>(side.mid), dx, dy);
        std::array<double, 4>& leaving = along[static_cast<size_t>(side.a)];
        leaving[2] = dx, leaving[3] = dy;
        std::array<double, 4>& arriving = along[static_cast<size_t>(side.b)];
        arriving[0] = dx, arriving[1] = dy;
        ++touching[static_cast<size_t>(side.a)];
        ++touching[static_cast<size_t>(side.b)];
    }
    for (size_t i = 0; i < n; ++i) {
        if (touching[i] != 2) continue;
        const auto& [ix, iy, ox, oy] = along[i];
        const double turn = std::atan2(ix * oy - iy * ox, ix * ox + iy * oy);
        if (turn > kCornerTurn) unit[i] = {};  // a convex corner
        else if (turn >= -kCornerTurn) {
            const double tx = ix + ox, ty = iy + oy, length = Hypot(tx, ty);
            if (length > 0) project(i, tx / length, ty / length);
        }
    }
}

void BuildGrid(ShearStressField& field) {
    double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
    for (const MeshNode& n : field.mesh.nodes) {
        x0 = std::min(x0, n.x);
        y0 = std::min(y0, n.y);
        x1 = std::max(x1, n.x);
        y1 = std::max(y1, n.y);
    }
    // About two nodes a bucket, and no more than 1024 buckets a side.
    const double w = std::max(x1 - x0, 0.0), h = std::max(y1 - y0, 0.0);
    const double cell = std::max(
        {std::sqrt(2 * w * h / static_cast<double>(field.mesh.nodes.size())), std::max(w, h) / 1024, 1e-9});
    field.gridX0 = x0;
    field.gridY0 = y0;
    field.gridCell = cell;
    field.gridColumns = static_cast<int>(w / cell) + 1;
    field.gridRows = static_cast<int>(h / cell) + 1;
    const size_t buckets = static_cast<size_t>(field.gridColumns) * static_cast<size_t>(field.gridRows);
    std::vector<int> bucketOf(field.mesh.nodes.size());
    field.bucketStart.assign(buckets + 1, 0);
    for (size_t i = 0; i < field.mesh.nodes.size(); ++i) {
        const int cx = std::clamp(static_cast<int>((field.mesh.nodes[i].x - x0) / cell), 0, field.gridColumns - 1);
        const int cy = std::clamp(static_cast<int>((field.mesh.nodes[i].y - y0) / cell), 0, field.gridRows - 1);
        bucketOf[i] = cy * field.gridColumns + cx;
        ++field.bucketStart[static_cast<size_t>(bucketOf[i]) + 1];
    }
    for (size_t b = 0; b < buckets; ++b) field.bucketStart[b + 1] += field.bucketStart[b];
    field.bucketNodes.assign(field.mesh.nodes.size(), 0);
    std::vector<int> next(field.bucketStart.begin(), field.bucketStart.end() - 1);
    for (size_t i = 0; i < field.mesh.nodes.size(); ++i)
        field.bucketNodes[static_cast<size_t>(next[static_cast<size_t>(bucketOf[i])]++)] = static_cast<int>(i);
}

}  // namespace

std::vector<ReentrantCorner> ReentrantCorners(const SectionMesh& mesh) {
    struct Corner {
        MeshNode at;
        bool reentrant;
    };
    std::vector<Corner> corners;
    for (const std::vector<MeshNode>& loop : mesh.boundary) {
        const size_t n = loop.size();
        for (size_t i = 0; i < n && n >= 3; ++i) {
            const MeshNode &a = loop[(i + n - 1) % n], &b = loop[i], &c = loop[(i + 1) % n];
            const double ux = b.x - a.x, uy = b.y - a.y, vx = c.x - b.x, vy = c.y - b.y;
            // The turn from side a-b to side b-c, anticlockwise positive;
            // the material lies on the left, so a turn to the right is into it.
            const double turn = std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
            if (std::fabs(turn) > kCornerTurn) corners.push_back({b, turn < 0});
        }
    }
    std::vector<ReentrantCorner> out;
    for (const Corner& c : corners) {
        if (!c.reentrant) continue;
        double nearest = HUGE_VAL;
        for (const Corner& o : corners) {
            const double d = Hypot(o.at.x - c.at.x, o.at.y - c.at.y);
            if (d > 0) nearest = std::min(nearest, d);
        }
        out.push_back({c.at.x, c.at.y, std::isfinite(nearest) ? nearest : 0});
    }
    return out;
}

ShearStressField RecoverShearStress(const SectionMesh& mesh, const WarpingFigures& f) {
    ShearStressField field;
    const size_t n = mesh.nodes.size();
    if (mesh.Elements() == 0 || n == 0) {
        field.why = "there is no mesh";
        return field;
    }
    if (f.psi.size() != n || f.phi.size() != n || f.omega.size() != n || !(f.delta > 0) || !(f.meshJ > 0)) {
        field.why = mesh.pieces > 1 ? "the parts act separately (joined along no side), and no shear functions "
                                      "were solved for them"
                                    : "the analysis solved no shear functions";
        return field;
    }
    // The samples of every element, triangles first, and the elements of each node.
    const size_t elements = mesh.Elements();
    std::vector<Sample> samples;
    std::vector<size_t> sampleStart{0};
    std::vector<std::vector<int>> elementNodes;
    samples.reserve(mesh.triangles.size() * 3 + mesh.quads.size() * 4);
    for (const MeshTriangle& t : mesh.triangles) {
        if (!SampleElement(mesh, t.nodes.data(), TriangleRule(), f, samples)) break;
        sampleStart.push_back(samples.size());
        elementNodes.emplace_back(t.nodes.begin(), t.nodes.end());
    }
    for (const MeshQuad& q : mesh.quads) {
        if (elementNodes.size() < mesh.triangles.size()) break;
        if (!SampleElement(mesh, q.nodes.data(), QuadRule(), f, samples)) break;
        sampleStart.push_back(samples.size());
        elementNodes.emplace_back(q.nodes.begin(), q.nodes.end());
    }
    if (elementNodes.size() != elements) {
        field.why = "the mesh has an element turned inside out";
        return field;
    }
    std::vector<std::vector<int>> elementsOf(n);
    for (size_t e = 0; e < elements; ++e)
        for (int node : elementNodes[e]) elementsOf[static_cast<size_t>(node)].push_back(static_cast<int>(e));
    // A patch round each corner node of the elements; the other nodes (the
    // mid-side and centre nodes) take the mean of the fits of the corners
    // of their side or element, evaluated there.
    std::vector<int> cornerOf(n, -1);
    for (size_t e = 0; e < elements; ++e) {
        const size_t corners = e < mesh.triangles.size() ? 3 : 4;
        for (size_t k = 0; k < corners; ++k) cornerOf[static_cast<size_t>(elementNodes[e][k])] = 0;
    }
    std::vector<PatchFit> fits;
    std::vector<int> patch;
    std::vector<uint8_t> inPatch(elements, 0);
    for (size_t i = 0; i < n; ++i) {
        if (cornerOf[i] < 0) continue;
        patch.clear();
        const auto add = [&](int e) {
            if (inPatch[static_cast<size_t>(e)]) return;
            inPatch[static_cast<size_t>(e)] = 1;
            patch.push_back(e);
        };
        for (int e : elementsOf[i]) add(e);
        size_t count = 0;
        for (int e : patch) count += sampleStart[static_cast<size_t>(e) + 1] - sampleStart[static_cast<size_t>(e)];
        if (count < kPatchSamples) {
            // The elements round the nodes of the first ring (add grows the patch behind them).
            const size_t first = patch.size();
            for (size_t k = 0; k < first; ++k)
                for (int node : elementNodes[static_cast<size_t>(patch[k])])
                    for (int o : elementsOf[static_cast<size_t>(node)]) add(o);
        }
        cornerOf[i] = static_cast<int>(fits.size());
        fits.push_back(FitPatch(mesh.nodes[i], patch, samples, sampleStart));
        for (int e : patch) inPatch[static_cast<size_t>(e)] = 0;
    }
    std::vector<std::array<double, 6>> gradients(n, std::array<double, 6>{});
    std::vector<int> shares(n, 0);
    const auto share = [&](int node, std::initializer_list<int> corners) {
        const MeshNode& p = mesh.nodes[static_cast<size_t>(node)];
        for (int corner : corners) {
            const std::array<double, 6> g = Evaluate(fits[static_cast<size_t>(cornerOf[static_cast<size_t>(corner)])],
                                                     p.x, p.y);
            for (size_t c = 0; c < 6; ++c) gradients[static_cast<size_t>(node)][c] += g[c];
            ++shares[static_cast<size_t>(node)];
        }
    };
    for (const MeshTriangle& t : mesh.triangles) {
        const auto& v = t.nodes;
        share(v[3], {v[0], v[1]});
        share(v[4], {v[1], v[2]});
        share(v[5], {v[2], v[0]});
    }
    for (const MeshQuad& q : mesh.quads) {
        const auto& v = q.nodes;
        share(v[4], {v[0], v[1]});
        share(v[5], {v[1], v[2]});
        share(v[6], {v[2], v[3]});
        share(v[7], {v[3], v[0]});
        share(v[8], {v[0], v[1], v[2], v[3]});
    }
    for (size_t i = 0; i < n; ++i) {
        if (cornerOf[i] >= 0)
            gradients[i] = Evaluate(fits[static_cast<size_t>(cornerOf[i])], mesh.nodes[i].x, mesh.nodes[i].y);
        else if (shares[i] > 0)
            for (double& g : gradients[i]) g /= shares[i];
    }

    field.mesh = mesh;
    field.unit.assign(n, std::array<double, 6>{});
    const double nu = f.nu, ixx = f.ixx, iyy = f.iyy, ixy = f.ixy, delta = f.delta, J = f.meshJ;
    for (size_t i = 0; i < n; ++i) {
        const double x = mesh.nodes[i].x - f.xc, y = mesh.nodes[i].y - f.yc, r = x * x - y * y, q = 2 * x * y;
        const std::array<double, 6>& g = gradients[i];
        std::array<double, 6>& u = field.unit[i];
        u[0] = (g[0] - nu / 2 * (ixx * r - ixy * q)) / delta;
        u[1] = (g[1] - nu / 2 * (ixy * r + ixx * q)) / delta;
        u[2] = (g[2] - nu / 2 * (-ixy * r + iyy * q)) / delta;
        u[3] = (g[3] - nu / 2 * (-iyy * r - ixy * q)) / delta;
        u[4] = (g[4] - y) / J;
        u[5] = (g[5] + x) / J;
    }
    HoldTheBoundaryFree(mesh, field.unit);
    field.corners = ReentrantCorners(mesh);
    field.atCorner.assign(n, 0);
    for (size_t i = 0; i < n; ++i)
        for (const ReentrantCorner& c : field.corners)
            if (Hypot(mesh.nodes[i].x - c.x, mesh.nodes[i].y - c.y) < c.reach) field.atCorner[i] = 1;
    BuildGrid(field);
    field.formed = true;
    return field;
}

int NearestNode(const ShearStressField& field, double x, double y) {
    if (field.mesh.nodes.empty() || field.gridColumns < 1 || field.gridRows < 1) return -1;
    if (!std::isfinite(x) || !std::isfinite(y)) return -1;
    // The point's bucket, or the nearest one on the grid's edge; clamped
    // before the conversion, which a far-off point would overflow.
    const auto bucket = [&](double along, double origin, int count) {
        return static_cast<int>(std::clamp(std::floor((along - origin) / field.gridCell), 0.0, count - 1.0));
    };
    const int cx = bucket(x, field.gridX0, field.gridColumns), cy = bucket(y, field.gridY0, field.gridRows);
    int best = -1;
    double bestDistance = HUGE_VAL;
    const int most = std::max(field.gridColumns, field.gridRows);
    // Rings of buckets round the point's, until a ring lies wholly farther
    // than the nearest node found.
    for (int ring = 0; ring <= most; ++ring) {
        if (best >= 0 && (ring - 1) * field.gridCell > bestDistance) break;
        for (int j = cy - ring; j <= cy + ring; ++j) {
            if (j < 0 || j >= field.gridRows) continue;
            for (int i = cx - ring; i <= cx + ring; ++i) {
                if (i < 0 || i >= field.gridColumns) continue;
                if (std::max(std::abs(i - cx), std::abs(j - cy)) != ring) continue;
                const size_t b = static_cast<size_t>(j) * static_cast<size_t>(field.gridColumns) +
                                 static_cast<size_t>(i);
                for (int k = field.bucketStart[b]; k < field.bucketStart[b + 1]; ++k) {
                    const MeshNode& p =
                        field.mesh.nodes[static_cast<size_t>(field.bucketNodes[static_cast<size_t>(k)])];
                    const double d = std::hypot(p.x - x, p.y - y);
                    if (best < 0 || d < bestDistance) {
                        bestDistance = d;
                        best = field.bucketNodes[static_cast<size_t>(k)];
                    }
                }
            }
        }
    }
    return best;
}

double ShearStressAt(const ShearStressField& field, const StressLoad& load, size_t i) {
    const std::array<double, 6>& u = field.unit[i];
    const double tx = load.Vx * u[0] + load.Vy * u[2] + load.T * u[4];
    const double ty = load.Vx * u[1] + load.Vy * u[3] + load.T * u[5];
    return Hypot(tx, ty);
}

namespace {

void Take(StressPeak& peak, double value, const MeshNode& at, int node, bool corner) {
    if (peak.node >= 0 && !(value > peak.value)) return;
    peak.value = value;
    peak.x = at.x;
    peak.y = at.y;
    peak.node = node;
    peak.atCorner = corner;
}

}  // namespace

StressPeaks PeakStresses(const ShearStressField& field, const StressLoad& load) {
    StressPeaks peaks;
    if (!field.formed) return peaks;
    for (size_t i = 0; i < field.mesh.nodes.size(); ++i) {
        const MeshNode& p = field.mesh.nodes[i];
        const double tau = ShearStressAt(field, load, i);
        const double sigma = load.axial + load.a * (p.x - load.xbar) + load.b * (p.y - load.ybar);
        const double vm = std::sqrt(sigma * sigma + 3 * tau * tau);
        const bool corner = field.atCorner[i] != 0;
        const int node = static_cast<int>(i);
        Take(peaks.tau, tau, p, node, corner);
        Take(peaks.vonMises, vm, p, node, corner);
        if (!corner) {
            Take(peaks.tauAway, tau, p, node, false);
            Take(peaks.vonMisesAway, vm, p, node, false);
        }
    }
    return peaks;
}

NodalStresses StressesAtNodes(const ShearStressField& field, const StressLoad& load) {
    NodalStresses out;
    if (!field.formed) return out;
    const size_t n = field.mesh.nodes.size();
    out.sigma.resize(n);
    out.tau.resize(n);
    out.vonMises.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const MeshNode& p = field.mesh.nodes[i];
        out.tau[i] = ShearStressAt(field, load, i);
        out.sigma[i] = load.axial + load.a * (p.x - load.xbar) + load.b * (p.y - load.ybar);
        out.vonMises[i] = std::sqrt(out.sigma[i] * out.sigma[i] + 3 * out.tau[i] * out.tau[i]);
    }
    return out;
}
