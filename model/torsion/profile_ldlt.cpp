#include "model/torsion/profile_ldlt.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The dot product of a[0..n) and b[0..n) in four running sums, added in a
// fixed order at the end: a chain of dependent additions is the slowest
// thing a short dot product can do, and four chains run side by side. The
// order of the sums is the code's own, so the result is the same on every
// machine.
double Dot(const double* a, const double* b, int n) {
    double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    int k = 0;
    for (; k + 4 <= n; k += 4) {
        s0 += a[k] * b[k];
        s1 += a[k + 1] * b[k + 1];
        s2 += a[k + 2] * b[k + 2];
        s3 += a[k + 3] * b[k + 3];
    }
    for (; k < n; ++k) s0 += a[k] * b[k];
    return (s0 + s1) + (s2 + s3);
}

// A breadth-first search from root over the unnumbered vertices of its
// component: the vertices in the order reached into `reached` (cleared
// first), and the number of levels. mark[v] == stamp for every vertex
// reached; a vertex already numbered carries mark -1 and is never reached.
int Levels(int root, const std::vector<int>& start, const std::vector<int>& adjacency, std::vector<int>& mark,
           int stamp, std::vector<int>& reached, int& lastLevelBegin) {
    reached.clear();
    reached.push_back(root);
    mark[static_cast<size_t>(root)] = stamp;
    size_t begin = 0;
    int levels = 0;
    lastLevelBegin = 0;
    while (begin < reached.size()) {
        const size_t end = reached.size();
        lastLevelBegin = static_cast<int>(begin);
        ++levels;
        for (size_t k = begin; k < end; ++k) {
            const int v = reached[k];
            for (int e = start[static_cast<size_t>(v)]; e < start[static_cast<size_t>(v) + 1]; ++e) {
                const int w = adjacency[static_cast<size_t>(e)];
                if (mark[static_cast<size_t>(w)] == stamp || mark[static_cast<size_t>(w)] < 0) continue;
                mark[static_cast<size_t>(w)] = stamp;
                reached.push_back(w);
            }
        }
        begin = end;
    }
    return levels;
}

}  // namespace

std::vector<int> ReverseCuthillMcKee(int n, const std::vector<int>& start, const std::vector<int>& adjacency) {
    const size_t count = static_cast<size_t>(std::max(n, 0));
    std::vector<int> order;
    order.reserve(count);
    const auto degree = [&](int v) { return start[static_cast<size_t>(v) + 1] - start[static_cast<size_t>(v)]; };
    // mark: -1 numbered, otherwise the stamp of the last search that reached it.
    std::vector<int> mark(count, 0);
    std::vector<int> reached;
    int stamp = 0;
    for (int seed = 0; seed < n; ++seed) {
        if (mark[static_cast<size_t>(seed)] < 0) continue;
        // A pseudo-peripheral vertex (George and Liu): from the seed, the
        // vertex of least degree in the last level, while that makes the
        // search deeper.
        int root = seed, lastBegin = 0;
        int depth = Levels(root, start, adjacency, mark, ++stamp, reached, lastBegin);
        for (int round = 0; round < 8; ++round) {
            int best = reached[static_cast<size_t>(lastBegin)];
            for (size_t k = static_cast<size_t>(lastBegin); k < reached.size(); ++k)
                if (degree(reached[k]) < degree(best)) best = reached[k];
            std::vector<int> trial;
            int trialBegin = 0;
            const int trialDepth = Levels(best, start, adjacency, mark, ++stamp, trial, trialBegin);
            if (trialDepth <= depth) break;
            root = best;
            depth = trialDepth;
            reached = std::move(trial);
            lastBegin = trialBegin;
        }
        // Cuthill-McKee from the root: each vertex's unnumbered neighbours
        // by increasing degree.
        const size_t begin = order.size();
        order.push_back(root);
        mark[static_cast<size_t>(root)] = -1;
        for (size_t k = begin; k < order.size(); ++k) {
            const int v = order[k];
            const size_t from = order.size();
            for (int e = start[static_cast<size_t>(v)]; e < start[static_cast<size_t>(v) + 1]; ++e) {
                const int w = adjacency[static_cast<size_t>(e)];
                if (mark[static_cast<size_t>(w)] < 0) continue;
                mark[static_cast<size_t>(w)] = -1;
                order.push_back(w);
            }
            std::stable_sort(order.begin() + static_cast<std::ptrdiff_t>(from), order.end(),
                             [&](int a, int b) { return degree(a) < degree(b); });
        }
    }
    std::reverse(order.begin(), order.end());
    return order;
}

ProfileLdlt::ProfileLdlt(std::vector<int> first) : first_(std::move(first)) {
    rowStart_.resize(first_.size() + 1);
    size_t at = 0;
    for (size_t i = 0; i < first_.size(); ++i) {
        rowStart_[i] = at;
        at += i + 1 - static_cast<size_t>(first_[i]);
    }
    rowStart_[first_.size()] = at;
    values_.assign(at, 0.0);
}

bool ProfileLdlt::Factor() {
    // Row by row: with g_k = L_ik d_k, a_ij = sum over k < j of g_k L_jk,
    // plus g_j; so each g_j follows from the rows above, then L_ij = g_j /
    // d_j and d_i = a_ii - sum of g_k L_ik. Row i holds the g while they
    // are found, the L after.
    const int n = Size();
    for (int i = 0; i < n; ++i) {
        const int fi = first_[static_cast<size_t>(i)];
        double* row = values_.data() + rowStart_[static_cast<size_t>(i)];  // row[j - fi]
        for (int j = fi; j < i; ++j) {
            const int fj = first_[static_cast<size_t>(j)];
            const int m = std::max(fi, fj);
            const double* other = values_.data() + rowStart_[static_cast<size_t>(j)];  // other[k - fj]
            row[j - fi] -= Dot(other + (m - fj), row + (m - fi), j - m);
        }
        double d = row[i - fi];
        for (int j = fi; j < i; ++j) {
            const double pivot = values_[rowStart_[static_cast<size_t>(j) + 1] - 1];
            const double g = row[j - fi];
            const double l = g / pivot;
            d -= g * l;
            row[j - fi] = l;
        }
        if (!(d > 0) || !std::isfinite(d)) return false;
        row[i - fi] = d;
    }
    return true;
}

void ProfileLdlt::Solve(std::vector<double>& b) const {
    const int n = Size();
    // L y = b, then D z = y, then L^T x = z.
    for (int i = 0; i < n; ++i) {
        const int fi = first_[static_cast<size_t>(i)];
        const double* row = values_.data() + rowStart_[static_cast<size_t>(i)];
        b[static_cast<size_t>(i)] -= Dot(row, b.data() + fi, i - fi);
    }
    for (int i = 0; i < n; ++i) b[static_cast<size_t>(i)] /= values_[rowStart_[static_cast<size_t>(i) + 1] - 1];
    for (int i = n - 1; i >= 0; --i) {
        const int fi = first_[static_cast<size_t>(i)];
        const double* row = values_.data() + rowStart_[static_cast<size_t>(i)];
        const double x = b[static_cast<size_t>(i)];
        for (int k = 0; k < i - fi; ++k) b[static_cast<size_t>(fi + k)] -= row[k] * x;
    }
}
