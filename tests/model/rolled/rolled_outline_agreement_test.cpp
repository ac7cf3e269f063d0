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
#include <string_view>
#include <utility>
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

const Compared& ComparedFigure(const std::string& name) {
    for (const Compared& c : ComparedFigures())
        if (c.name == name) return c;
    return ComparedFigures().front();
}

double Percent(double model, double table) { return (model - table) / table * 100; }

struct Row {
    const RolledShape* shape;
    std::map<std::string, double> percent;   // figure -> difference, %
    std::map<std::string, double> rounding;  // figure -> its span over the table's rounding, %
    std::vector<OutlineCheck> checks;        // the pieces against the loops
    // An angle's figures that lie below those of the least angle of its
    // legs (LeastAngleOf), beyond the table's rounding: figure -> the least
    // angle's figure.
    std::map<std::string, double> belowLeast;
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
        for (const auto& [name, p] : PercentOf(moved, FiguresOf(rolled.outline)))
            span[name] += std::fabs(p - percent.at(name));
    }
    return span;
}

// A thickness written in a designation: "1/4", "1-3/8", "5".
double DesignatedNumber(const std::string& text) {
    const size_t dash = text.find('-'), slash = text.find('/');
    if (slash == std::string::npos) return std::stod(text);
    const double whole = dash == std::string::npos ? 0 : std::stod(text.substr(0, dash));
    const std::string fraction = dash == std::string::npos ? text : text.substr(dash + 1);
    const size_t s = fraction.find('/');
    return whole + std::stod(fraction.substr(0, s)) / std::stod(fraction.substr(s + 1));
}

// The least angle of the legs of an L or 2L row: every rolled angle of
// those legs (the thickness the designation's third field, L4X4X1/4's 1/4),
// whatever its root fillet and with toes rounded to no more than its
// thickness, holds this outline, the root sharp and the inner corner of
// each toe rounded to the thickness. Its A, Ix, Iy, Iz, Zx and Zy are so
// the least any such angle has: a centroidal moment of inertia of a part of
// a region is no more than the region's (about the part's own centroid
// less still), and so is its least principal moment; a plastic modulus is
// the least over the axis's level of the integral of |y - level| dA. A
// table's figure below the least angle's disagrees with its dimensions.
Outline LeastAngleOf(const RolledShape& s) {
    std::string field = s.label.substr(s.type.size());
    for (int i = 0; i < 2; ++i) field = field.substr(field.find('X') + 1);
    field = field.substr(0, field.find_first_not_of("0123456789-/"));
    const double t = DesignatedNumber(field);
    const bool pair = s.type == "2L";
    const double v = pair ? s.d : s.b, h = pair ? s.b : s.d;
    Outline angle;
    angle.pieces = {RectanglePiece(0, 0, t, v), RectanglePiece(t, 0, h, t)};
    const std::vector<RoundedCorner> corners{{0, 0, 0}, {h, 0, 0}, {h, t, t}, {t, t, 0}, {t, v, t}, {0, v, 0}};
    angle.loops.push_back(RoundedLoop(corners));
    AddRoundingPieces(corners, angle.pieces);
    if (!pair) return angle;
    return Joined(Mapped(angle, -1, 0, 0, 1, -s.gap / 2, 0), Mapped(angle, 1, 0, 0, 1, s.gap / 2, 0));
}

// The figures of the row's table that lie below the least angle's by more
// than half a unit of their last digit.
std::map<std::string, double> BelowLeastAngle(const RolledShape& s) {
    std::map<std::string, double> below;
    if (s.type != "L" && s.type != "2L") return below;
    const OutlineFigures least = FiguresOf(LeastAngleOf(s));
    const std::pair<const char*, double> figures[] = {{"A", least.area}, {"Ix", least.ix}, {"Iy", least.iy},
                                                      {"Zx", least.zx},  {"Zy", least.zy}, {"Iz", least.iMinor}};
    for (const auto& [name, value] : figures) {
        const double table = s.*ComparedFigure(name).tabulated;
        if (std::isfinite(table) && value > table + HalfLastDigit(s.Cell(name))) below[name] = value;
    }
    return below;
}

std::vector<Row> CompareAllRows() {
    std::vector<Row> rows;
    for (const RolledShape& shape : RolledShapes()) {
        const RolledOutline rolled = RolledOutlineOf(shape);
        EXPECT_TRUE(rolled.refusal.empty()) << shape.label << ": " << rolled.refusal;
        if (!rolled.refusal.empty()) continue;
        const OutlineFigures f = FiguresOf(rolled.outline);
        Row row{&shape, PercentOf(shape, f), {}, CheckOutline(rolled.outline, f), BelowLeastAngle(shape)};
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
// disagree with themselves (and, with leaveOutBelowLeast, the angles whose
// figure lies below the least angle's).
double ShareWithin(const char* figure, double limit, const std::set<std::string>& types = {}, bool rounding = false,
                   bool leaveOutBelowLeast = false) {
    int n = 0, within = 0;
    for (const Row& row : AllRows()) {
        if (!types.empty() && !types.count(row.shape->type)) continue;
        if (RingDisagreesWithItself(*row.shape)) continue;
        if (leaveOutBelowLeast && row.belowLeast.count(figure)) continue;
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
                        Quantile(v, 1), Quantile(roundingByType[type][c.name], 0.5), ShareWithin(c.name, 0.5, {type}),
                        ShareWithin(c.name, 0.5, {type}, true));
        }
    for (const Compared& c : ComparedFigures())
        std::printf(
            "%-3s %5.1f %% of the rows within 0.5 %%, %5.1f %% within 1 %%, %5.1f %% within 2 %%; "
            "with the rounding %5.1f %%, %5.1f %%, %5.1f %%\n",
            c.name, ShareWithin(c.name, 0.5), ShareWithin(c.name, 1), ShareWithin(c.name, 2),
            ShareWithin(c.name, 0.5, {}, true), ShareWithin(c.name, 1, {}, true), ShareWithin(c.name, 2, {}, true));
    for (const Row& row : rows) {
        if (RingDisagreesWithItself(*row.shape)) {
            const RolledShape& s = *row.shape;
            std::printf("  left out: %s, A %.4g against pi (OD - tdes) tdes = %.4g, Ix %.4g against Sx OD / 2 = %.4g\n",
                        s.label.c_str(), s.A, std::numbers::pi * (s.OD - s.tdes) * s.tdes, s.Ix, s.Sx * s.OD / 2);
            continue;
        }
        for (const auto& [name, least] : row.belowLeast)
            std::printf("  below the least angle: %s %s %.4g against %.4g (%+.2f %%)\n", row.shape->label.c_str(),
                        name.c_str(), row.shape->*ComparedFigure(name).tabulated, least,
                        row.percent.count(name) ? row.percent.at(name) : NAN);
        for (const auto& [name, p] : row.percent)
            if (std::fabs(p) > 2 && !row.belowLeast.count(name))
                std::printf("  beyond 2 %%: %s %s %+.2f %% (the table's rounding alone: %.2f %%)\n",
                            row.shape->label.c_str(), name.c_str(), p, row.rounding.at(name));
    }
    for (const Compared& c : ComparedFigures()) {
        int below = 0;
        for (const Row& row : rows) below += static_cast<int>(row.belowLeast.count(c.name));
        if (below)
            std::printf(
                "%-3s %4d angles below the least angle of their legs; the rest %5.1f %% within 0.5 %% "
                "(with the rounding %5.1f %%), %5.1f %% within 2 %%\n",
                c.name, below, ShareWithin(c.name, 0.5, {"L", "2L"}, false, true),
                ShareWithin(c.name, 0.5, {"L", "2L"}, true, true), ShareWithin(c.name, 2, {"L", "2L"}, false, true));
    }
}

TEST(RolledOutlineAgreement, EveryOutlinePassesItsSelfCheck) {
    // The pieces' closed forms against Green's theorem along the loops.
    for (const Row& row : AllRows())
        for (const OutlineCheck& c : row.checks)
            EXPECT_LT(c.relative, 1e-9) << row.shape->label << " " << c.name << ": " << c.pieces << " against "
                                        << c.loops;
}

TEST(RolledOutlineAgreement, AnglesTabulateTheirIzFromTheSharpAnglesProduct) {
    // The table's Iz of an angle is the least principal moment of its own Ix
    // and Iy with the product of inertia of the sharp-cornered angle of its
    // legs (two rectangles: the leg b by t up, the leg d less t by t across,
    // each about its own centroid with no product), not of one outline:
    // Iz = (Ix + Iy) / 2 - sqrt(((Ix - Iy) / 2)^2 + Ixy^2). So the outline's
    // Iz, which is its own, lies up to 6 % over the table's (printed above),
    // while this mixture meets the table's to its rounding.
    std::vector<double> percent;
    for (const RolledShape& s : RolledShapes()) {
        if (s.type != "L") continue;
        std::string field = s.label.substr(1);
        for (int i = 0; i < 2; ++i) field = field.substr(field.find('X') + 1);
        const double t = DesignatedNumber(field), v = s.b, h = s.d;
        const double a1 = t * v, a2 = (h - t) * t, area = a1 + a2;
        const double x1 = t / 2, y1 = v / 2, x2 = (h + t) / 2, y2 = t / 2;
        const double xBar = (a1 * x1 + a2 * x2) / area, yBar = (a1 * y1 + a2 * y2) / area;
        const double ixy = a1 * (x1 - xBar) * (y1 - yBar) + a2 * (x2 - xBar) * (y2 - yBar);
        const double iz = (s.Ix + s.Iy) / 2 - std::sqrt(std::pow((s.Ix - s.Iy) / 2, 2) + ixy * ixy);
        percent.push_back(Percent(iz, s.Iz));
    }
    ASSERT_EQ(percent.size(), 137u);
    const auto within = std::count_if(percent.begin(), percent.end(), [](double p) { return std::fabs(p) <= 0.5; });
    std::printf(
        "Iz of the table's Ix, Iy and the sharp angle's Ixy: %.2f to %+.2f %% of the table's, %.1f %% of the "
        "rows within 0.5 %%\n",
        Quantile(percent, 0), Quantile(percent, 1), 100.0 * static_cast<double>(within) / 137);
    EXPECT_LE(std::max(-Quantile(percent, 0), Quantile(percent, 1)), 1.0);
    EXPECT_GE(within, 130);
}

TEST(RolledOutlineAgreement, FiguresLieWithinTheirLimitsOfTheTable) {
    // The shares of the rows (the rings whose area disagrees with their own
    // dimensions left out) within a limit of the table's figure, as measured
    // over the shipped table, raw and "or within the figure's span over the
    // table's rounding" (RoundingOf: a W44X408's d 44.8 and tf 2.17 alone
    // move its Ix by 0.4 %, a W's bf to three figures its Iy by up to 1.5 %).
    // The shapes whose outline follows from the table's dimensions and
    // fillets (W, M, HP, S, C, WT, MT, HSS) lie within 0.5 % or their
    // rounding for Ix, Iy, Zx and Zy in 95 % of their rows, and within 2 %
    // or their rounding in all; the angles and the shapes whose flanges'
    // slope or toes the table does not give (MC, ST) bring the shares of the
    // whole table down.
    struct Limit {
        const char* figure;
        double percent;
        double share;  // the least share of rows within it, %
        std::set<std::string> types;
        bool rounding = false;  // within the limit or within the rounding's span
    };
    const std::set<std::string> fromDimensions = {"W", "M", "HP", "S", "C", "WT", "MT", "HSS", "PIPE"};
    const Limit limits[] = {
        {"A", 0.5, 98.5, {}},
        {"A", 2, 100, {}},
        {"Ix", 0.5, 95, fromDimensions, true},
        {"Iy", 0.5, 95, fromDimensions, true},
        {"Zx", 0.5, 95, fromDimensions, true},
        {"Zy", 0.5, 95, fromDimensions, true},
        {"Ix", 2, 100, fromDimensions, true},
        {"Iy", 2, 100, fromDimensions, true},
        {"Zx", 2, 100, fromDimensions, true},
        {"Zy", 2, 99.5, fromDimensions, true},
        {"Ix", 0.5, 75, {}},
        {"Iy", 0.5, 63, {}},
        {"Ix", 0.5, 87, {}, true},
        {"Iy", 0.5, 86, {}, true},
        {"Ix", 2, 99, {}},
        {"Iy", 2, 98.5, {}},
        {"Zx", 1, 82, {}},
        {"Zy", 1, 93, {}},
        {"Zx", 2, 95, {}},
        {"Zy", 2, 98.5, {}},
        {"x", 1, 94, {}},
        {"x", 2, 100, {}},
        {"y", 1, 94, {}},
        {"y", 2, 99.5, {}},
        {"tan", 1, 100, {}},
        {"Iz", 2, 62, {}},
    };
    for (const Limit& l : limits) {
        const double share = ShareWithin(l.figure, l.percent, l.types, l.rounding);
        EXPECT_GE(share, l.share) << l.figure << " within " << l.percent << " %"
                                  << (l.rounding ? " or the rounding" : "")
                                  << (l.types.empty() ? "" : " (the shapes from their dimensions)");
    }
}

}  // namespace
