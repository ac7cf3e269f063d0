// The record of a column entered from the table of standard rolled shapes.
#pragma once

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "model/shape_entry.h"

// What a column was entered as, when it was entered from the table.
struct RolledColumn {
    std::string label;        // the shape's name as the table writes it; empty: not from the table
    int part = 0;             // 0 for a single shape; 1 or 2 for the angles of a double angle
    std::string designation;  // the designation typed for it
    std::vector<std::pair<std::string, double>> dimensions;  // deck name, value typed (the table's or the deck's)
    std::vector<std::string> overridden;                     // dimensions the deck gave beside the name
    double pairTurn = 0;                                     // a double angle's quarter turn, degrees
};

// The columns entered from the table, by column number (element 0 unused).
using RolledColumns = std::array<RolledColumn, kMaxColumns + 1>;

// The table's figures of a shape beside the model's: A, Ix, Iy, Zx, Zy, J and
// Cw. Ix and Iy are about the shape's own axes as the table takes them (a
// turned component's are turned back). A figure the table or the model does
// not give is a quiet NaN.
struct TabulatedFigure {
    std::string name;
    double tabulated = 0;
    double model = 0;
};

// The difference of the model from the table in percent; NaN when either is
// not a number or the tabulated figure is 0.
inline double DifferencePercent(const TabulatedFigure& figure) {
    if (!std::isfinite(figure.tabulated) || !std::isfinite(figure.model) || figure.tabulated == 0)
        return std::numeric_limits<double>::quiet_NaN();
    return (figure.model - figure.tabulated) / figure.tabulated * 100;
}
// One shape of the table in the section: its columns (two for a double
// angle), its name, the dimensions the deck gave beside it, and its figures.
struct RolledComparison {
    std::vector<int> columns;
    std::string label;
    std::vector<std::string> overridden;
    std::vector<TabulatedFigure> figures;
    bool fromOutline = false;  // the model's figures are those of the shape's outline as rolled
};
