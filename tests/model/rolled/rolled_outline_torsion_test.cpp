// The torsion analysis on the rolled outline (its arcs as fine chords)
// against the table's J and Cw (AISC Shapes Database v16.0, as shipped in
// data/rolled-shapes.csv) and, for channels, against the shear-centre offset
// eo of the thin-walled closed form the AISC Manual tabulates (the CSV has
// no eo column). The suite takes a sample, fifteen rows of each type spread
// evenly over it (all of a type of fewer); KELDRUN_ROLLED_ALL_ROWS=1 in the
// environment takes every row of the table (some twenty seconds), for the
// figures docs/rolled-outline.md reports. The distribution per type is
// printed, and the limits the analysis must meet are asserted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "model/component_properties.h"
#include "model/model_fixtures.h"
#include "model/rolled/outline_material.h"
#include "model/rolled/rolled_outline.h"
#include "model/rolled/rolled_shapes.h"
#include "model/torsion/torsion_analysis.h"

namespace {

// The thinnest wall of a shape, which sizes its elements.
double ThinnestWall(const RolledShape& s) {
    if (std::isfinite(s.tdes)) return s.tdes;
    if (std::isfinite(s.t)) return s.t;
    return std::min(s.tw, s.tf);
}

// The thin-walled closed forms for a channel of the table's dimensions
// (AISC Design Guide 9, Torsional Analysis of Structural Steel Members, and
// the AISC Manual's eo): the flange's width to the web's middle line b' =
// bf - tw / 2 and the distance between the flanges' middle lines h = d - tf;
// the shear centre lies E0 = 3 tf b'^2 / (6 b' tf + h tw) from the web's
// middle line, the Manual's eo (from the web's back) E0 - tw / 2; Cw = tf
// b'^3 h^2 / 12 (3 b' tf + 2 h tw) / (6 b' tf + h tw).
struct ThinChannel {
    double eo, cw;
};
ThinChannel ThinWalledChannel(const RolledShape& s);

// The thin-walled eo of a channel whose flanges' inner faces slope by m
// (rise over run), tf thick at the middle of the outstand and t0 = tf - m
// (bf - tw) / 2 at the toe: the shear flow of a flange, integrated from the
// toe over b' = bf - tw / 2, is F = V h / (2 Ix) (t0 b'^2 / 2 + m b'^3 / 6)
// (for m = 0 the parallel flange's V h tf b'^2 / (4 Ix)), and the shear
// centre lies E0 = F h / V from the web's middle line; eo = E0 - tw / 2,
// with the table's Ix.
double SlopedThinWalledEo(const RolledShape& s, double m) {
    const double b = s.bf - s.tw / 2, h = s.d - s.tf, t0 = s.tf - m * (s.bf - s.tw) / 2;
    return h * h / (2 * s.Ix) * (t0 * b * b / 2 + m * b * b * b / 6) - s.tw / 2;
}

ThinChannel ThinWalledChannel(const RolledShape& s) {
    const double b = s.bf - s.tw / 2, h = s.d - s.tf;
    const double e0 = 3 * s.tf * b * b / (6 * b * s.tf + h * s.tw);
    return {e0 - s.tw / 2, s.tf * b * b * b * h * h / 12 * (3 * b * s.tf + 2 * h * s.tw) / (6 * b * s.tf + h * s.tw)};
}

// The thin-walled Cw of a tee (Design Guide 9): (tf^3 bf^3 / 4 + tw^3 (d -
// tf / 2)^3) / 36, the warping of the flange and the stem across their own
// thickness alone.
double ThinWalledTeeCw(const RolledShape& s) {
    return (std::pow(s.tf * s.bf, 3) / 4 + std::pow(s.tw * (s.d - s.tf / 2), 3)) / 36;
}

struct Differences {
    std::map<std::string, std::vector<double>> j, cw, eo;  // by type, % of the table's (eo: of the closed form's)
    std::map<std::string, std::vector<double>> eoSloped;   // eo, % of the sloped flanges' closed form
    // The table's Cw against the thin-walled closed form from its own
    // dimensions, for channels and tees: where it agrees, that is the
    // table's source.
    std::map<std::string, std::vector<double>> tableCwAgainstThinWalled;
};

bool AllRows() {
    const char* all = std::getenv("KELDRUN_ROLLED_ALL_ROWS");
    return all && std::string(all) == "1";
}

const Differences& SampleDifferences() {
    static const Differences differences = [] {
        Differences d;
        std::map<std::string, std::vector<const RolledShape*>> byType;
        for (const RolledShape& s : RolledShapes()) byType[s.type].push_back(&s);
        std::vector<const RolledShape*> sample;
        for (const auto& [type, rows] : byType) {
            const size_t n = AllRows() ? rows.size() : std::min<size_t>(15, rows.size());
            for (size_t k = 0; k < n; ++k) sample.push_back(rows[k * rows.size() / n]);
        }
        for (const RolledShape* shape : sample) {
            const RolledShape& s = *shape;
            const RolledOutline rolled = RolledOutlineOf(s);
            const TorsionRecord torsion = AnalyseTorsion({MeshMaterialOf(rolled.outline, ThinnestWall(s))}, {});
            EXPECT_TRUE(torsion.computed) << s.label;
            if (!torsion.computed) continue;
            if (std::isfinite(s.J) && s.J > 0) d.j[s.type].push_back((torsion.figures.J / s.J - 1) * 100);
            if (std::isfinite(s.Cw) && s.Cw > 0) d.cw[s.type].push_back((torsion.figures.Cw / s.Cw - 1) * 100);
            if (s.type == "C" || s.type == "MC") {
                // The outline's web has its back on the y axis and the
                // flanges towards +x: the shear centre lies at x = -eo.
                const ThinChannel thin = ThinWalledChannel(s);
                d.eo[s.type].push_back((-torsion.figures.xsTrefftz / thin.eo - 1) * 100);
                d.eoSloped[s.type].push_back(
                    (-torsion.figures.xsTrefftz / SlopedThinWalledEo(s, rolled.flangeSlope) - 1) * 100);
                d.tableCwAgainstThinWalled[s.type].push_back((s.Cw / thin.cw - 1) * 100);
            }
            if ((s.type == "WT" || s.type == "MT" || s.type == "ST") && std::isfinite(s.Cw))
                d.tableCwAgainstThinWalled[s.type].push_back((s.Cw / ThinWalledTeeCw(s) - 1) * 100);
        }
        return d;
    }();
    return differences;
}

// The share of the differences within limit %, in percent.
double ShareWithin(const std::vector<double>& v, double limit) {
    const auto within = std::count_if(v.begin(), v.end(), [&](double p) { return std::fabs(p) <= limit; });
    return 100.0 * static_cast<double>(within) / static_cast<double>(v.size());
}

void Print(const char* figure, const std::map<std::string, std::vector<double>>& byType) {
    for (auto [type, v] : byType) {
        std::sort(v.begin(), v.end());
        std::printf(
            "%-9s %-5s %4zu rows: min %+7.2f %%, median %+7.2f %%, max %+7.2f %%; within 3 %% %5.1f %%, 5 %% "
            "%5.1f %%\n",
            figure, type.c_str(), v.size(), v.front(), v[v.size() / 2], v.back(), ShareWithin(v, 3), ShareWithin(v, 5));
    }
}

double MostOff(const std::map<std::string, std::vector<double>>& byType, const std::string& type) {
    double most = 0;
    const auto it = byType.find(type);
    EXPECT_NE(it, byType.end()) << type;
    if (it == byType.end()) return NAN;
    for (double p : it->second) most = std::max(most, std::fabs(p));
    return most;
}

TEST(RolledOutlineTorsion, JAndCwAgainstTheTable) {
    const Differences& d = SampleDifferences();
    Print("J", d.j);
    Print("Cw", d.cw);
    Print("eo", d.eo);
    Print("eo sloped", d.eoSloped);
    Print("table Cw", d.tableCwAgainstThinWalled);
    // The limits below are the sample's; over every row the figures are
    // printed for the record (docs/rolled-outline.md).
    if (AllRows()) GTEST_SKIP() << "every row: the figures printed, the sample's limits not held";
    // J within 5 % for the shapes whose table J is the solid section's
    // (AISC's formulas with the fillets); an angle's J comes from a formula
    // that no simple one of its legs reproduces (the L2X2X1/8's 0.00293 in^4
    // is 12 % over (b + d) t^3 / 3), and the solid angle falls short of it
    // by up to 9 % over the table.
    for (const char* type : {"W", "M", "HP", "S", "WT", "MT", "ST", "C", "MC", "HSS", "PIPE"})
        EXPECT_LE(MostOff(d.j, type), 5.0) << "J of " << type;
    EXPECT_LE(MostOff(d.j, "L"), 10.0) << "J of L";
    // Cw of the I-shapes, whose tabulated Iy h0^2 / 4 the solid section
    // follows, within 3 % in nine rows of ten and within 4 % in all.
    std::vector<double> iShapes;
    for (const char* type : {"W", "M", "HP"}) {
        EXPECT_LE(MostOff(d.cw, type), 4.0) << "Cw of " << type;
        iShapes.insert(iShapes.end(), d.cw.at(type).begin(), d.cw.at(type).end());
    }
    const auto within = std::count_if(iShapes.begin(), iShapes.end(), [](double p) { return std::fabs(p) <= 3; });
    EXPECT_GE(static_cast<double>(within), 0.9 * static_cast<double>(iShapes.size()));
}

TEST(RolledOutlineTorsion, ChannelsAndTeesTabulateTheThinWalledCw) {
    // The table's Cw of channels is the thin-walled closed form of its own
    // dimensions within 3 % (C15X50: 492 in^6 against 491), so
    // the solid outline's Cw (C15X50: 399) is set beside it rather than held
    // to it; of tees the closed form of Design Guide 9 within 20 %.
    const Differences& d = SampleDifferences();
    for (const char* type : {"C", "MC"}) EXPECT_LE(MostOff(d.tableCwAgainstThinWalled, type), 3.0) << type;
    for (const char* type : {"WT", "MT", "ST"}) EXPECT_LE(MostOff(d.tableCwAgainstThinWalled, type), 20.0) << type;
}

TEST(RolledOutlineTorsion, ChannelShearCentreAgainstTheManualsClosedForm) {
    // eo of the solid outline against the thin-walled closed form the
    // Manual tabulates (C15X50: 0.584 in from the back of the web) falls
    // 21 to 34 % short for C and 10 to 23 % for MC (printed above): the
    // closed form takes the flanges of uniform thickness, and the slope of
    // their inner faces alone takes some 13 % off (the closed form with
    // sloped flanges); the thick walls and the fillets the rest. Against the
    // closed form with the sloped flanges, within 20 % over the sample.
    const Differences& d = SampleDifferences();
    if (AllRows()) GTEST_SKIP() << "every row: the figures printed, the sample's limits not held";
    for (const char* type : {"C", "MC"}) EXPECT_LE(MostOff(d.eoSloped, type), 20.0) << "eo of " << type;
}

TEST(RolledOutlineTorsion, FlangeSlopeMovesTheChannelShearCentreAsTheClosedFormSays) {
    // The C15X50's outline with square corners, with flanges of uniform
    // thickness and with the 2 in 12 slope (an MC whose centroid cannot be
    // met has flat flanges; an area at the sharp outline's leaves no
    // fillet): the slope's effect on eo by the analysis, the ratio of the
    // two, against the ratio of the closed forms with and without it.
    const RolledShape& c = *FindRolledShape("C15X50");
    auto eoOf = [&](const char* type, double x) {
        RolledShape s = c;
        s.type = type;
        s.A = 1;  // below the sharp outline's area: no fillet
        s.x = x;
        const RolledOutline rolled = RolledOutlineOf(s);
        EXPECT_TRUE(rolled.refusal.empty()) << rolled.refusal;
        EXPECT_EQ(rolled.filletRadius, 0);
        const TorsionRecord torsion = AnalyseTorsion({MeshMaterialOf(rolled.outline, c.tf)}, {});
        EXPECT_TRUE(torsion.computed);
        return std::pair{-torsion.figures.xsTrefftz, rolled.flangeSlope};
    };
    const auto [flat, noSlope] = eoOf("MC", 100);
    const auto [sloped, slope] = eoOf("C", c.x);
    ASSERT_EQ(noSlope, 0);
    ASSERT_NEAR(slope, 2.0 / 12, 1e-12);
    // Flat flanges: within 5 % of the thin-walled closed form (the walls'
    // thickness; it tends to none as they thin, below).
    EXPECT_LT(std::fabs(flat / ThinWalledChannel(c).eo - 1), 0.05) << flat;
    const double analysed = sloped / flat, closedForm = SlopedThinWalledEo(c, slope) / SlopedThinWalledEo(c, 0);
    std::printf("C15X50 eo: flat flanges %.4f, sloped %.4f (x %.3f); closed forms x %.3f\n", flat, sloped, analysed,
                closedForm);
    EXPECT_LT(analysed, 0.9);
    EXPECT_NEAR(analysed, closedForm, 0.05);
}

}  // namespace

namespace {

TEST(RolledOutlineTorsion, SolidChannelShearCentreTendsToTheClosedFormAsTheWallsThin) {
    // A sharp-cornered channel of the C15X50's depth and width, its walls
    // the table's thicknesses scaled by k: the solid section's eo falls
    // short of the thin-walled closed form by more the thicker its walls,
    // and meets it as they thin, so that the shortfall over the table's
    // channels is the walls' thickness and not a fault of the analysis.
    const RolledShape& c = *FindRolledShape("C15X50");
    double previous = -1;
    for (double k : {1.0, 0.5, 0.25, 0.1}) {
        RolledShape thin = c;
        thin.tw = c.tw * k;
        thin.tf = c.tf * k;
        const double tw = thin.tw, tf = thin.tf;
        const TorsionRecord torsion = AnalyseTorsion(
            {MaterialOf(MakeEntry("C", {.d = c.d, .tw = tw, .bf = c.bf, .tf = tf}))}, {});
        ASSERT_TRUE(torsion.computed);
        const double ratio = -torsion.figures.xsTrefftz / ThinWalledChannel(thin).eo;
        std::printf("C15X50 walls x %.2f: eo %.4f in against the closed form's %.4f (%+.1f %%)\n", k,
                    -torsion.figures.xsTrefftz, ThinWalledChannel(thin).eo, (ratio - 1) * 100);
        EXPECT_GT(ratio, previous) << k;
        previous = ratio;
    }
    EXPECT_NEAR(previous, 1.0, 0.02);
}

}  // namespace
