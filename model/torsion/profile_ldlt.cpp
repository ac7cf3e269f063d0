#include "model/torsion/profile_ldlt.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The dot product of a[0..n) and b[0..n) in eight running sums, added in a
// fixed order at the end: a chain of dependent additions is the slowest
// thing a short dot product can do, and eight chains run side by side (the
// compiler packs them in pairs). The order of the sums is the code's own, so
// the result is the same on every machine.
[[gnu::always_inline]] inline double Dot(const double* a, const double* b, int n) {
    double s0 = 0, s1 = 0, s2 = 0, s3 = 0, s4 = 0, s5 = 0, s6 = 0, s7 = 0;
    int k = 0;
    for (; k + 8 <= n; k += 8) {
        s0 += a[k] * b[k];
        s1 += a[k + 1] * b[k + 1];
        s2 += a[k + 2] * b[k + 2];
        s3 += a[k + 3] * b[k + 3];
        s4 += a[k + 4] * b[k + 4];
        s5 += a[k + 5] * b[k + 5];
        s6 += a[k + 6] * b[k + 6];
        s7 += a[k + 7] * b[k + 7];
    }
    if (k + 4 <= n) {
        s0 += a[k] * b[k];
        s1 += a[k + 1] * b[k + 1];
        s2 += a[k + 2] * b[k + 2];
        s3 += a[k + 3] * b[k + 3];
        k += 4;
    }
    if (k + 2 <= n) {
        s0 += a[k] * b[k];
        s1 += a[k + 1] * b[k + 1];
        k += 2;
    }
    if (k < n) s0 += a[k] * b[k];
    return ((s0 + s1) + (s2 + s3)) + ((s4 + s5) + (s6 + s7));
}

// The dot products of l[0..n) with a, b and c together, l read once, each
// in two running sums added in a fixed order.
[[gnu::always_inline]] inline void Dot3(const double* l, const double* a, const double* b, const double* c, int n,
                                        double& sa, double& sb, double& sc) {
    double a0 = 0, a1 = 0, b0 = 0, b1 = 0, c0 = 0, c1 = 0;
    int k = 0;
    for (; k + 2 <= n; k += 2) {
        a0 += l[k] * a[k];
        a1 += l[k + 1] * a[k + 1];
        b0 += l[k] * b[k];
        b1 += l[k + 1] * b[k + 1];
        c0 += l[k] * c[k];
        c1 += l[k + 1] * c[k + 1];
    }
    if (k < n) {
        a0 += l[k] * a[k];
        b0 += l[k] * b[k];
        c0 += l[k] * c[k];
    }
    sa = a0 + a1;
    sb = b0 + b1;
    sc = c0 + c1;
}

// to[k] -= from[k] x for k in [0, n), four at a time (the two never
// overlap, and the compiler packs them in pairs).
void SubtractMultiple(double* __restrict to, const double* __restrict from, double x, int n) {
    int k = 0;
    for (; k + 4 <= n; k += 4) {
        to[k] -= from[k] * x;
        to[k + 1] -= from[k + 1] * x;
        to[k + 2] -= from[k + 2] * x;
        to[k + 3] -= from[k + 3] * x;
    }
    for (; k < n; ++k) to[k] -= from[k] * x;
}

// A breadth-first search from root over its component: the vertices in the
// order reached into `reached` (cleared first), and where the last level
// begins. mark[v] == stamp for every vertex reached.
void Levels(int root, const std::vector<int>& start, const std::vector<int>& adjacency, std::vector<int>& mark,
            int stamp, std::vector<int>& reached, int& lastLevelBegin) {
    reached.clear();
    reached.push_back(root);
    mark[static_cast<size_t>(root)] = stamp;
    size_t begin = 0;
    lastLevelBegin = 0;
    while (begin < reached.size()) {
        const size_t end = reached.size();
        lastLevelBegin = static_cast<int>(begin);
        for (size_t k = begin; k < end; ++k) {
            const int v = reached[k];
            for (int e = start[static_cast<size_t>(v)]; e < start[static_cast<size_t>(v) + 1]; ++e) {
                const int w = adjacency[static_cast<size_t>(e)];
                if (mark[static_cast<size_t>(w)] == stamp) continue;
                mark[static_cast<size_t>(w)] = stamp;
                reached.push_back(w);
            }
        }
        begin = end;
    }
}

int Degree(const std::vector<int>& start, int v) {
    return start[static_cast<size_t>(v) + 1] - start[static_cast<size_t>(v)];
}

// Each connected component of the graph in turn, from a pseudo-peripheral
// vertex of it: the vertex of least degree in the last level of a search from
// the vertex of least degree in the last level of a search from the
// component's first vertex (two sweeps of George and Liu's search, which on
// these meshes find the ends no worse than more). visit(root) is given the
// root.
template <typename Visit>
void ForEachComponent(int n, const std::vector<int>& start, const std::vector<int>& adjacency, Visit visit) {
    std::vector<int> mark(static_cast<size_t>(std::max(n, 0)), 0), reached;
    std::vector<char> done(static_cast<size_t>(std::max(n, 0)), 0);
    int stamp = 0;
    const auto leastInLast = [&](const std::vector<int>& r, int from) {
        int best = r[static_cast<size_t>(from)];
        for (size_t k = static_cast<size_t>(from); k < r.size(); ++k)
            if (Degree(start, r[k]) < Degree(start, best)) best = r[k];
        return best;
    };
    for (int seed = 0; seed < n; ++seed) {
        if (done[static_cast<size_t>(seed)]) continue;
        int lastBegin = 0;
        Levels(seed, start, adjacency, mark, ++stamp, reached, lastBegin);
        const int end = leastInLast(reached, lastBegin);
        Levels(end, start, adjacency, mark, ++stamp, reached, lastBegin);
        const int root = leastInLast(reached, lastBegin);
        for (int v : reached) done[static_cast<size_t>(v)] = 1;
        visit(root);
    }
}

// The reverse Cuthill-McKee numbering of a component from root: each
// vertex's unnumbered neighbours by increasing degree, the whole reversed.
void CuthillMcKee(int root, const std::vector<int>& start, const std::vector<int>& adjacency,
                  std::vector<char>& numbered, std::vector<int>& order) {
    const size_t begin = order.size();
    order.push_back(root);
    numbered[static_cast<size_t>(root)] = 1;
    for (size_t k = begin; k < order.size(); ++k) {
        const int v = order[k];
        const size_t from = order.size();
        for (int e = start[static_cast<size_t>(v)]; e < start[static_cast<size_t>(v) + 1]; ++e) {
            const int w = adjacency[static_cast<size_t>(e)];
            if (numbered[static_cast<size_t>(w)]) continue;
            numbered[static_cast<size_t>(w)] = 1;
            order.push_back(w);
        }
        // By degree, equals in the order found: an insertion sort, the
        // neighbours being few.
        for (size_t a = from + 1; a < order.size(); ++a) {
            const int w = order[a];
            size_t b = a;
            for (; b > from && Degree(start, order[b - 1]) > Degree(start, w); --b) order[b] = order[b - 1];
            order[b] = w;
        }
    }
    std::reverse(order.begin() + static_cast<std::ptrdiff_t>(begin), order.end());
}

}  // namespace

std::vector<int> ReverseCuthillMcKee(int n, const std::vector<int>& start, const std::vector<int>& adjacency) {
    std::vector<int> order;
    order.reserve(static_cast<size_t>(std::max(n, 0)));
    std::vector<char> numbered(static_cast<size_t>(std::max(n, 0)), 0);
    ForEachComponent(n, start, adjacency, [&](int root) { CuthillMcKee(root, start, adjacency, numbered, order); });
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
    inverse_.assign(static_cast<size_t>(n), 0.0);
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
        const double* inverse = inverse_.data() + fi;
        for (int j = 0; j < i - fi; ++j) {
            const double g = row[j];
            const double l = g * inverse[j];
            d -= g * l;
            row[j] = l;
        }
        if (!(d > 0) || !std::isfinite(d)) return false;
        row[i - fi] = d;
        inverse_[static_cast<size_t>(i)] = 1 / d;
    }
    return true;
}

void ProfileLdlt::Solve(std::vector<std::vector<double>>& rhs) const {
    // L y = b, then D z = y, then L^T x = z; every right-hand side a row at a
    // time, so that each row of L is read from memory once.
    const int n = Size();
    for (int i = 0; i < n; ++i) {
        const int fi = first_[static_cast<size_t>(i)];
        const double* row = values_.data() + rowStart_[static_cast<size_t>(i)];
        if (rhs.size() == 3) {
            double sa = 0, sb = 0, sc = 0;
            Dot3(row, rhs[0].data() + fi, rhs[1].data() + fi, rhs[2].data() + fi, i - fi, sa, sb, sc);
            rhs[0][static_cast<size_t>(i)] -= sa;
            rhs[1][static_cast<size_t>(i)] -= sb;
            rhs[2][static_cast<size_t>(i)] -= sc;
            continue;
        }
        for (std::vector<double>& b : rhs) b[static_cast<size_t>(i)] -= Dot(row, b.data() + fi, i - fi);
    }
    for (int i = 0; i < n; ++i)
        for (std::vector<double>& b : rhs) b[static_cast<size_t>(i)] *= inverse_[static_cast<size_t>(i)];
    for (int i = n - 1; i >= 0; --i) {
        const int fi = first_[static_cast<size_t>(i)];
        const double* row = values_.data() + rowStart_[static_cast<size_t>(i)];
        for (std::vector<double>& b : rhs) {
            SubtractMultiple(b.data() + fi, row, b[static_cast<size_t>(i)], i - fi);
        }
    }
}
