// The profile solver of the torsion analysis: the reverse Cuthill-McKee order
// of a graph and the L D L^T factorization within the profile, checked by the
// residual of the solution against the matrix itself.
#include "model/torsion/profile_ldlt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <vector>

namespace {

// A symmetric matrix as a dense table, and its graph.
struct Problem {
    int n = 0;
    std::vector<double> a;  // row-major n x n
    double& At(int i, int j) { return a[static_cast<size_t>(i) * static_cast<size_t>(n) + static_cast<size_t>(j)]; }
    double At(int i, int j) const {
        return a[static_cast<size_t>(i) * static_cast<size_t>(n) + static_cast<size_t>(j)];
    }
    std::vector<int> start, adjacency;
};

// The graph of the matrix's off-diagonal entries.
void MakeGraph(Problem& p) {
    p.start.assign(1, 0);
    p.adjacency.clear();
    for (int i = 0; i < p.n; ++i) {
        for (int j = 0; j < p.n; ++j)
            if (j != i && p.At(i, j) != 0) p.adjacency.push_back(j);
        p.start.push_back(static_cast<int>(p.adjacency.size()));
    }
}

// The Laplacian of an nx x ny grid of points, four neighbours each, with a
// spring to the ground at every point (positive definite), the points numbered
// by `label` (a shuffle of 0 .. nx ny - 1), beside the grids already in p.
void AddGrid(Problem& p, int nx, int ny, const std::vector<int>& label, int offset) {
    const auto id = [&](int x, int y) { return offset + label[static_cast<size_t>(y * nx + x)]; };
    for (int y = 0; y < ny; ++y) {
        for (int x = 0; x < nx; ++x) {
            p.At(id(x, y), id(x, y)) += 0.01 * (1 + x);
            const auto link = [&](int u, int v) {
                p.At(u, u) += 1;
                p.At(v, v) += 1;
                p.At(u, v) -= 1;
                p.At(v, u) -= 1;
            };
            if (x + 1 < nx) link(id(x, y), id(x + 1, y));
            if (y + 1 < ny) link(id(x, y), id(x, y + 1));
        }
    }
}

std::vector<int> Shuffled(int n, unsigned seed) {
    std::vector<int> v(static_cast<size_t>(n));
    std::iota(v.begin(), v.end(), 0);
    std::mt19937 random(seed);
    std::shuffle(v.begin(), v.end(), random);
    return v;
}

// The profile of the matrix in an order (order[k] = the old row at place k):
// each row's first column, in the new numbering.
std::vector<int> FirstColumns(const Problem& p, const std::vector<int>& order) {
    std::vector<int> place(order.size());
    for (size_t k = 0; k < order.size(); ++k) place[static_cast<size_t>(order[k])] = static_cast<int>(k);
    std::vector<int> first(order.size());
    for (int i = 0; i < p.n; ++i) {
        int least = place[static_cast<size_t>(i)];
        for (int k = p.start[static_cast<size_t>(i)]; k < p.start[static_cast<size_t>(i) + 1]; ++k)
            least = std::min(least, place[static_cast<size_t>(p.adjacency[static_cast<size_t>(k)])]);
        first[static_cast<size_t>(place[static_cast<size_t>(i)])] = least;
    }
    return first;
}

size_t ProfileSize(const std::vector<int>& first) {
    size_t total = 0;
    for (size_t i = 0; i < first.size(); ++i) total += i + 1 - static_cast<size_t>(first[i]);
    return total;
}

int Bandwidth(const std::vector<int>& first) {
    int most = 0;
    for (size_t i = 0; i < first.size(); ++i) most = std::max(most, static_cast<int>(i) - first[i]);
    return most;
}

// Solves p in the order and returns the largest residual |A x - b| over
// |b|'s largest entry, computed with the dense matrix itself.
double SolveResidual(const Problem& p, const std::vector<int>& order, bool& factored) {
    const std::vector<int> first = FirstColumns(p, order);
    ProfileLdlt m(first);
    for (int k = 0; k < p.n; ++k)
        for (int l = first[static_cast<size_t>(k)]; l <= k; ++l) {
            const double v = p.At(order[static_cast<size_t>(k)], order[static_cast<size_t>(l)]);
            if (v != 0) m.Add(k, l, v);
        }
    factored = m.Factor();
    if (!factored) return INFINITY;
    std::vector<double> b(static_cast<size_t>(p.n));
    for (int i = 0; i < p.n; ++i) b[static_cast<size_t>(i)] = std::sin(1.0 + i) + 0.5;
    // The right-hand side, twice it and its negative, solved together (as
    // the warping function and the two shear functions are).
    std::vector<std::vector<double>> rhs(3, std::vector<double>(static_cast<size_t>(p.n)));
    for (int k = 0; k < p.n; ++k) {
        rhs[0][static_cast<size_t>(k)] = b[static_cast<size_t>(order[static_cast<size_t>(k)])];
        rhs[1][static_cast<size_t>(k)] = 2 * rhs[0][static_cast<size_t>(k)];
        rhs[2][static_cast<size_t>(k)] = -rhs[0][static_cast<size_t>(k)];
    }
    m.Solve(rhs);
    const std::vector<double>& x = rhs[0];
    for (int k = 0; k < p.n; ++k) {
        EXPECT_EQ(rhs[1][static_cast<size_t>(k)], 2 * x[static_cast<size_t>(k)]);
        EXPECT_EQ(rhs[2][static_cast<size_t>(k)], -x[static_cast<size_t>(k)]);
    }
    double worst = 0, scale = 0;
    for (int i = 0; i < p.n; ++i) {
        double ax = 0;
        for (int k = 0; k < p.n; ++k) ax += p.At(i, order[static_cast<size_t>(k)]) * x[static_cast<size_t>(k)];
        worst = std::max(worst, std::fabs(ax - b[static_cast<size_t>(i)]));
        scale = std::max(scale, std::fabs(b[static_cast<size_t>(i)]));
    }
    return worst / scale;
}

// A 30 x 6 strip numbered at random: the reverse Cuthill-McKee order numbers
// it across, so that a row reaches back little more than the strip's width,
// where the random numbering reaches across the whole matrix; the solution
// in either order satisfies the equations.
TEST(ProfileLdlt, ReverseCuthillMcKeeNumbersAStripAcrossAndTheSolutionHolds) {
    Problem p;
    p.n = 180;
    p.a.assign(180 * 180, 0);
    AddGrid(p, 30, 6, Shuffled(180, 7), 0);
    MakeGraph(p);
    const std::vector<int> rcm = ReverseCuthillMcKee(p.n, p.start, p.adjacency);
    std::vector<int> sorted = rcm;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> identity(180);  // the random numbering itself
    std::iota(identity.begin(), identity.end(), 0);
    ASSERT_EQ(sorted, identity) << "the order is not a permutation";
    // A strip 6 wide: its level sets have at most 6 points, each reaching
    // back at most into the level before.
    EXPECT_LE(Bandwidth(FirstColumns(p, rcm)), 2 * 6);
    EXPECT_GT(Bandwidth(FirstColumns(p, identity)), 100);
    EXPECT_LT(ProfileSize(FirstColumns(p, rcm)), ProfileSize(FirstColumns(p, identity)) / 4);
    for (const std::vector<int>* order : std::vector<const std::vector<int>*>{&rcm, &identity}) {
        bool factored = false;
        EXPECT_LT(SolveResidual(p, *order, factored), 1e-12);
        EXPECT_TRUE(factored);
    }
}

// Two grids that share no entry (as a section in two pieces): each is
// numbered whole, one after the other, and solved.
TEST(ProfileLdlt, SeparateComponentsAreEachNumberedWhole) {
    Problem p;
    p.n = 4 * 5 + 3 * 9;
    p.a.assign(static_cast<size_t>(p.n * p.n), 0);
    // Interleave the two grids' labels: the first takes the even ones up to 40.
    std::vector<int> first = Shuffled(20, 3), second = Shuffled(27, 5);
    for (int& v : first) v *= 2;
    for (int& v : second) v = v < 20 ? 2 * v + 1 : v + 20;
    AddGrid(p, 4, 5, first, 0);
    AddGrid(p, 3, 9, second, 0);
    MakeGraph(p);
    const std::vector<int> rcm = ReverseCuthillMcKee(p.n, p.start, p.adjacency);
    ASSERT_EQ(rcm.size(), static_cast<size_t>(p.n));
    // The grid of each vertex, in the order: one run of each.
    const auto grid = [&](int v) { return std::find(first.begin(), first.end(), v) != first.end() ? 0 : 1; };
    int changes = 0;
    for (size_t k = 1; k < rcm.size(); ++k) changes += grid(rcm[k]) != grid(rcm[k - 1]);
    EXPECT_EQ(changes, 1);
    bool factored = false;
    EXPECT_LT(SolveResidual(p, rcm, factored), 1e-12);
    EXPECT_TRUE(factored);
}

// A matrix that is not positive definite is refused, not solved: a pivot
// that comes out negative, and one that comes out zero.
TEST(ProfileLdlt, AMatrixThatIsNotPositiveDefiniteIsRefused) {
    for (const double offDiagonal : {2.0, 1.0}) {
        ProfileLdlt m({0, 0});
        m.Add(0, 0, 1);
        m.Add(1, 0, offDiagonal);
        m.Add(1, 1, 1);
        EXPECT_FALSE(m.Factor()) << offDiagonal;
    }
    ProfileLdlt held({0, 0});
    held.Add(0, 0, 2);
    held.Add(1, 0, -1);
    held.Add(1, 1, 2);
    ASSERT_TRUE(held.Factor());
    // [2 -1; -1 2] x = [1; 1] has x = [1; 1].
    std::vector<std::vector<double>> b = {{1, 1}};
    held.Solve(b);
    EXPECT_NEAR(b[0][0], 1, 1e-15);
    EXPECT_NEAR(b[0][1], 1, 1e-15);
}

}  // namespace
