// A symmetric positive definite system stored by its profile (each row from
// its first entry to the diagonal), factored as L D L^T in place, and the
// ordering that keeps the profile small.
//
// The systems of the torsion analysis are small (hundreds to some thousands
// of unknowns) and their meshes are thin walls: in the reverse Cuthill-McKee
// order a row reaches back only across the wall, and a factorization
// within the profile does dense work on short contiguous rows, with no
// symbolic analysis and no fill-reducing ordering to pay for. A general
// sparse Cholesky spends more on ordering and bookkeeping than on the
// arithmetic at these sizes.
//
// The arithmetic is plain loops in a fixed order: the same figures to the
// last bit on every machine.
#pragma once

#include <cstddef>
#include <vector>

// The reverse Cuthill-McKee order of a graph of n vertices whose
// neighbours of vertex v are adjacency[start[v]] .. adjacency[start[v + 1] -
// 1] (each edge both ways, no vertex its own neighbour). Returns order, the
// old vertex at each new place; each connected component is numbered from a
// pseudo-peripheral vertex of it.
std::vector<int> ReverseCuthillMcKee(int n, const std::vector<int>& start, const std::vector<int>& adjacency);

class ProfileLdlt {
public:
    // An n x n matrix of zeros whose row i has its entries in the columns
    // first[i] .. i (first[i] <= i).
    explicit ProfileLdlt(std::vector<int> first);
    ProfileLdlt() = default;

    int Size() const { return static_cast<int>(first_.size()); }
    // The entries stored: the profile's lower triangle and diagonal.
    size_t Entries() const { return values_.size(); }
    // Adds to the entry of row i and column j, j <= i and within the profile.
    void Add(int i, int j, double value) { values_[rowStart_[i] + static_cast<size_t>(j - first_[i])] += value; }

    // Factors in place. False when a pivot is not positive (the matrix is
    // not positive definite) or not a finite number; the matrix is then of
    // no further use.
    bool Factor();
    // Solves the factored system for each right-hand side, in place.
    void Solve(std::vector<std::vector<double>>& rhs) const;

private:
    std::vector<int> first_;
    std::vector<size_t> rowStart_;  // where row i's first entry is; its diagonal at rowStart_[i + 1] - 1
    std::vector<double> values_;
    std::vector<double> inverse_;  // 1 / d_i, once factored
};
