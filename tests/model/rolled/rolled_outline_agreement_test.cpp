// The rolled outline of every shape of the table against the table's own
// figures (AISC Shapes Database v16.0, as shipped in data/rolled-shapes.csv):
// the distribution of the differences per type is printed, and the limits
// the outline must meet are asserted over all the rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "model/rolled/outline_figures.h"
#include "model/rolled/rolled_outline.h"
#include "model/rolled/rolled_shapes.h"

namespace {

// One figure of the table and how the outline gives it.
struct Compared {
    const char* name;
    double RolledShape::*tabulated;
    std::function<double(const OutlineFigures&, const RolledShape&)> model;
    std::set<std::string> types;  // the types the figure is compared for; empty: all
};

const std::vector<Compared>& ComparedFigures() {
    static const std::vector<Compared> figures = {
        {"A", &RolledShape::A, [](const OutlineFigures& f, const RolledShape&) { return f.area; }, {}},
        {"Ix", &RolledShape::Ix, [](const OutlineFigures& f, const RolledShape&) { return f.ix; }, {}},
        {"Iy", &RolledShape::Iy, [](const OutlineFigures& f, const RolledShape&) { return f.iy; }, {}},
        {"Zx", &RolledShape::Zx, [](const OutlineFigures& f, const RolledShape&) { return f.zx; }, {}},
        {"Zy", &RolledShape::Zy, [](const OutlineFigures& f, const RolledShape&) { return f.zy; }, {}},
        {"x", &RolledShape::x, [](const OutlineFigures& f, const RolledShape&) { return f.xBar; }, {"C", "MC", "L"}},
        {"y",
         &RolledShape::y,
         [](const OutlineFigures& f, const RolledShape&) { return f.yBar; },
         {"WT", "MT", "ST", "L", "2L"}},
        {"Iz", &RolledShape::Iz, [](const OutlineFigures& f, const RolledShape&) { return f.iMinor; }, {"L"}},
        // The tangent of the angle between the minor principal axis and the
        // long leg, which is that of the major axis to the x axis.
        {"tan",
         &RolledShape::tanAlpha,
         [](const OutlineFigures& f, const RolledShape&) {
             return std::fabs(std::tan(f.majorAngle * std::numbers::pi / 180));
         },
         {"L"}},
    };
    return figures;
}

double Percent(double model, double table) { return (model - table) / table * 100; }

struct Row {
    const RolledShape* shape;
    std::map<std::string, double> percent;   // figure -> difference, %
    std::map<std::string, double> rounding;  // figure -> its span over the table's rounding, %
    std::vector<OutlineCheck> checks;        // the pieces against the loops
};

// Half a unit of the last digit the table writes a cell with: "44.8" 0.05,
// "0.280" 0.0005, "413" 0.5. NaN for an empty cell.
double HalfLastDigit(std::string_view cell) {
    if (cell.empty()) return NAN;
    const size_t point = cell.find('.');
    const size_t decimals = point == std::string_view::npos ? 0 : cell.size() - point - 1;
    return 0.5 * std::pow(10.0, -static_cast<double>(decimals));
}

// The table's columns an outline is made from.
struct InputColumn {
    const char* name;
    double RolledShape::*member;
};
constexpr InputColumn kInputColumns[] = {
    {"A", &RolledShape::A},   {"d", &RolledShape::d},   {"bf", &RolledShape::bf},     {"tw", &RolledShape::tw},
    {"tf", &RolledShape::tf}, {"b", &RolledShape::b},   {"t", &RolledShape::t},       {"Ht", &RolledShape::Ht},
    {"B", &RolledShape::B},   {"OD", &RolledShape::OD}, {"tdes", &RolledShape::tdes}, {"gap", &RolledShape::gap},
    {"x", &RolledShape::x},
};

// Each compared figure of the outline of the shape, in percent of the
// table's; NaN where the table gives none.
std::map<std::string, double> PercentOf(const RolledShape& shape, const OutlineFigures& f) {
    std::map<std::string, double> percent;
    for (const Compared& c : ComparedFigures()) {
        if (!c.types.empty() && !c.types.count(shape.type)) continue;
        const double table = shape.*c.tabulated;
        if (!std::isfinite(table) || table == 0) continue;
        percent[c.name] = Percent(c.model(f, shape), table);
    }
    return percent;
}

// How far each figure can move with the table's rounding alone, in percent
// of the table's figure: the sum over the columns the outline is made from
// of the figure's change when the column moves by half a unit of its last
// digit (to first order the largest change the rounding allows), and half a
// unit of the last digit of the table's figure itself. A difference within
// it is one the table's three figures cannot tell from none.
std::map<std::string, double> RoundingOf(const RolledShape& shape, const std::map<std::string, double>& percent) {
    std::map<std::string, double> span;
    for (const Compared& c : ComparedFigures()) {
        if (!percent.count(c.name)) continue;
        const std::string_view cell = shape.Cell(c.name == std::string("tan") ? "tan_alpha" : c.name);
        span[c.name] = HalfLastDigit(cell) / std::fabs(shape.*c.tabulated) * 100;
        if (!std::isfinite(span[c.name])) span[c.name] = 0;
    }
    for (const InputColumn& column : kInputColumns) {
        const double half = HalfLastDigit(shape.Cell(column.name));
        if (!std::isfinite(half) || !std::isfinite(shape.*column.member)) continue;
        RolledShape moved = shape;
        moved.*column.member += half;
        const RolledOutline rolled = RolledOutlineOf(moved);
        if (!rolled.refusal.empty()) continue;
        for (const auto& [name, p] : PercentOf(moved, FiguresOf(rolled.outline))) span[name] += std::fabs(p - percent.at(name));
    }
    return span;
}

std::vector<Row> CompareAllRows() {
    std::vector<Row> rows;
    for (const RolledShape& shape : RolledShapes()) {
        const RolledOutline rolled = RolledOutlineOf(shape);
        EXPECT_TRUE(rolled.refusal.empty()) << shape.label << ": " << rolled.refusal;
        if (!rolled.refusal.empty()) continue;
        const OutlineFigures f = FiguresOf(rolled.outline);
        Row row{&shape, PercentOf(shape, f), {}, CheckOutline(rolled.outline, f)};
        row.rounding = RoundingOf(shape, row.percent);
        rows.push_back(row);
    }
    return rows;
}

double Quantile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(q * (v.size() - 1) + 0.5)];
}

const std::vector<Row>& AllRows() {
    static const std::vector<Row> rows = CompareAllRows();
    return rows;
}

// A round section whose figures cannot all follow from one ring: its
// tabulated area differs from pi (OD - tdes) tdes, its own dimensions, by
// more than 2 % (Pipe10STD: 11.5 against 11.12 in^2), or its Ix from its Sx
// times OD / 2 (Pipe1/2XS: 0.0190 against 0.0462 x 0.42 = 0.0194 in^4).
bool RingDisagreesWithItself(const RolledShape& s) {
    if (!std::isfinite(s.OD) || !std::isfinite(s.tdes)) return false;
    return std::fabs(std::numbers::pi * (s.OD - s.tdes) * s.tdes / s.A - 1) > 0.02 ||
           std::fabs(s.Sx * s.OD / 2 / s.Ix - 1) > 0.02;
}

// The share of the rows of the types (all when empty) whose figure lies
// within limit % of the table's (or, with rounding, within limit % or within
// the figure's span over the table's rounding), leaving out the rings that
// disagree with themselves.
double ShareWithin(const char* figure, double limit, const std::set<std::string>& types = {}, bool rounding = false) {
    int n = 0, within = 0;
    for (const Row& row : AllRows()) {
        if (!types.empty() && !types.count(row.shape->type)) continue;
        if (RingDisagreesWithItself(*row.shape)) continue;
        const auto it = row.percent.find(figure);
        if (it == row.percent.end()) continue;
        ++n;
        within += std::fabs(it->second) <= (rounding ? std::max(limit, row.rounding.at(figure)) : limit);
    }
    return n ? 100.0 * within / n : 0.0;
}

TEST(RolledOutlineAgreement, DistributionOverAllRows) {
    const std::vector<Row>& rows = AllRows();
    ASSERT_EQ(rows.size(), RolledShapes().size());
    std::map<std::string, std::map<std::string, std::vector<double>>> byType, roundingByType;
    for (const Row& row : rows)
        for (const auto& [name, p] : row.percent) {
            byType[row.shape->type][name].push_back(p);
            roundingByType[row.shape->type][name].push_back(row.rounding.at(name));
        }
    // Per type and figure: the differences from the table's, their
    // quantiles, the median span of the figure over the table's rounding,
    // and the shares within 0.5 % and within 0.5 % or that span.
    std::printf("%-5s %-3s %5s %7s %7s %7s %7s %7s %7s %6s %6s\n", "type", "fig", "rows", "min %", "p05 %", "med %",
                "p95 %", "max %", "round%", "<0.5%", "<0.5|r");
    for (const auto& [type, figures] : byType)
        for (const Compared& c : ComparedFigures()) {
            const auto it = figures.find(c.name);
            if (it == figures.end()) continue;
            const std::vector<double>& v = it->second;
            std::printf("%-5s %-3s %5zu %7.2f %7.2f %7.2f %7.2f %7.2f %7.2f %6.1f %6.1f\n", type.c_str(), c.name,
                        v.size(), Quantile(v, 0), Quantile(v, 0.05), Quantile(v, 0.5), Quantile(v, 0.95),
                        Quantile(v, 1), Quantile(roundingByType[type][c.name], 0.5),
                        ShareWithin(c.name, 0.5, {type}), ShareWithin(c.name, 0.5, {type}, true));
        }
    for (const Compared& c : ComparedFigures())
        std::printf("%-3s %5.1f %% of the rows within 0.5 %%, %5.1f %% within 1 %%, %5.1f %% within 2 %%; "
                    "with the rounding %5.1f %%, %5.1f %%, %5.1f %%\n",
                    c.name, ShareWithin(c.name, 0.5), ShareWithin(c.name, 1), ShareWithin(c.name, 2),
                    ShareWithin(c.name, 0.5, {}, true), ShareWithin(c.name, 1, {}, true),
                    ShareWithin(c.name, 2, {}, true));
    for (const Row& row : rows) {
        if (RingDisagreesWithItself(*row.shape)) {
            const RolledShape& s = *row.shape;
            std::printf("  left out: %s, A %.4g against pi (OD - tdes) tdes = %.4g, Ix %.4g against Sx OD / 2 = %.4g\n",
                        s.label.c_str(), s.A, std::numbers::pi * (s.OD - s.tdes) * s.tdes, s.Ix, s.Sx * s.OD / 2);
            continue;
        }
        for (const auto& [name, p] : row.percent)
            if (std::fabs(p) > 2)
                std::printf("  beyond 2 %%: %s %s %+.2f %% (the table's rounding alone: %.2f %%)\n",
                            row.shape->label.c_str(), name.c_str(), p, row.rounding.at(name));
    }
}

TEST(RolledOutlineAgreement, EveryOutlinePassesItsSelfCheck) {
    // The pieces' closed forms against Green's theorem along the loops.
    for (const Row& row : AllRows())
        for (const OutlineCheck& c : row.checks)
            EXPECT_LT(c.relative, 1e-9) << row.shape->label << " " << c.name << ": " << c.pieces << " against "
                                        << c.loops;
}

TEST(RolledOutlineAgreement, FiguresLieWithinTheirLimitsOfTheTable) {
    // The shares of the rows (the rings whose area disagrees with their own
    // dimensions left out) within a limit of the table's figure, as measured
    // over the shipped table: the wide-flange shapes, their tees and the
    // tubes within 2 % in every row; all types together within 0.5 % for the
    // area in 95 % of the rows. The table's dimensions are rounded to three
    // figures (a W44X408's d 44.8, tf 2.17), which alone moves its Ix by up
    // to about 0.4 %.
    struct Limit {
        const char* figure;
        double percent;
        double share;  // the least share of rows within it, %
        std::set<std::string> types;
    };
    const std::set<std::string> wide = {"W", "M", "HP", "WT", "MT", "HSS", "PIPE"};
    const Limit limits[] = {
        {"A", 0.5, 95, {}},   {"A", 2, 100, {}}, {"Ix", 2, 100, wide}, {"Iy", 2, 100, wide}, {"Zx", 2, 100, wide},
        {"Zy", 2, 100, wide}, {"Ix", 1, 90, {}}, {"Iy", 1, 80, {}},    {"Ix", 2, 98, {}},    {"Iy", 2, 97, {}},
        {"Zx", 1, 80, {}},    {"Zy", 1, 90, {}}, {"Zx", 2, 94, {}},    {"Zy", 2, 98, {}},    {"x", 1, 90, {}},
        {"x", 2, 100, {}},    {"y", 1, 90, {}},  {"y", 2, 99.5, {}},
    };
    for (const Limit& l : limits)
        EXPECT_GE(ShareWithin(l.figure, l.percent, l.types), l.share)
            << l.figure << " within " << l.percent << " % of the table" << (l.types.empty() ? "" : " (wide flanges)");
}

}  // namespace
