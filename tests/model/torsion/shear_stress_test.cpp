// The shear stresses recovered from the finite-element solution against
// closed forms: the elementary shear stress of a rectangle, of an I's and a
// channel's web and along a channel's flange, Saint-Venant's series for a
// rectangle in torsion (Timoshenko & Goodier, Theory of Elasticity, art.
// 109, and its table of k1), T r / J in a ring, Bredt's T / (2 Am t) in a
// thin tube and T t / J on the legs of an angle (thin-walled open sections).
#include "model/torsion/shear_stress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "model/model_fixtures.h"
#include "model/section_sheet.h"
#include "model/torsion/torsion_analysis.h"

namespace {

constexpr double kPi = std::numbers::pi;

struct Solved {
    TorsionRecord record;
    ShearStressField field;
};

Solved Solve(const std::vector<MaterialOutline>& material, double nu = 0.3) {
    TorsionSettings settings;
    settings.nu = nu;
    Solved s;
    s.record = AnalyseTorsion(material, settings);
    EXPECT_TRUE(s.record.computed);
    s.field = SectionStressField(material, s.record, settings);
    EXPECT_TRUE(s.field.formed) << s.field.why;
    return s;
}

MaterialOutline Component(const std::string& kind, Dims dims) { return MaterialOf(MakeEntry(kind, dims)); }

// (tau_zx, tau_zy) at the node nearest (x, y) of a load.
struct Tau {
    double x, y;
};
Tau TauAt(const ShearStressField& f, double x, double y, double vx, double vy, double t) {
    const int n = NearestNode(f, x, y);
    EXPECT_GE(n, 0);
    const auto& u = f.unit[static_cast<size_t>(n)];
    return {vx * u[0] + vy * u[2] + t * u[4], vx * u[1] + vy * u[3] + t * u[5]};
}

double Relative(double actual, double expected) { return std::fabs(actual - expected) / std::fabs(expected); }

// ---- shear forces -----------------------------------------------------------

// With nu = 0 the elementary parabola is the elastic solution of a
// rectangle: tau = 1.5 V / A (1 - 4 y^2 / h^2), along the shear, uniform
// across the width.
TEST(ShearStress, RectangleUnderShearHasTheParabolaWithNoPoisson) {
    const double w = 2, h = 12, area = w * h;
    const Solved s = Solve({Component("P", {.bf = w, .tf = h})}, 0.0);
    for (const double x : {0.0, 0.5, 1.0, 2.0}) {
        for (const double near : {0.0, 3.0, 6.0, 9.0}) {
            const double y = s.field.mesh.nodes[static_cast<size_t>(NearestNode(s.field, x, near))].y;
            const double expected = 1.5 / area * (1 - 4 * (y - 6) * (y - 6) / (h * h));
            const Tau vy = TauAt(s.field, x, y, 0, 1, 0);
            EXPECT_NEAR(vy.y, expected, 2e-3 * 1.5 / area) << x << ", " << y;
            EXPECT_NEAR(vy.x, 0, 2e-3 * 1.5 / area) << x << ", " << y;
        }
    }
    // Along x the rectangle is 2 deep: the same parabola across its width.
    const Tau vx = TauAt(s.field, 1, 6, 1, 0, 0);
    EXPECT_NEAR(vx.x, 1.5 / area, 2e-3 * 1.5 / area);
    const StressPeaks peaks = PeakStresses(s.field, {.Vy = 10});
    EXPECT_LT(Relative(peaks.tau.value, 15 / area), 2e-3);
    EXPECT_NEAR(peaks.tau.y, 6, 1e-9);
}

// With Poisson's ratio the stress is not uniform across the width: Timoshenko
// & Goodier's table (art. 124, nu = 1/4) of tau / (1.5 V / A) at the edges
// and at the middle of the neutral axis, for widths b over depths h.
TEST(ShearStress, RectangleUnderShearMatchesTheTableOfTheTheoryOfElasticity) {
    struct Case {
        double bOverH, edge, middle;
    };
    for (const Case c : {Case{2, 1.396, 0.856}, Case{1, 1.126, 0.936}, Case{0.5, 1.033, 0.983}}) {
        const double h = 4, b = c.bOverH * h, elementary = 1.5 / (b * h);
        const Solved s = Solve({Component("P", {.bf = b, .tf = h})}, 0.25);
        EXPECT_NEAR(TauAt(s.field, 0, h / 2, 0, 1, 0).y / elementary, c.edge, 0.006) << c.bOverH;
        EXPECT_NEAR(TauAt(s.field, b / 2, h / 2, 0, 1, 0).y / elementary, c.middle, 0.006) << c.bOverH;
    }
}

// The web of an I and of a channel: V Q / (I t) at the neutral axis, the
// elementary shear stress, which the elastic one of a thin web matches.
TEST(ShearStress, WebsCarryTheElementaryShearStress) {
    struct Case {
        const char* kind;
        double d, tw, bf, tf, webX;
    };
    for (const Case c : {Case{"W", 20, 0.5, 10, 1, 5}, Case{"C", 12, 0.4, 4, 0.6, 0.2}}) {
        const double web = c.d - 2 * c.tf;
        const double I = c.bf * std::pow(c.d, 3) / 12 - (c.bf - c.tw) * std::pow(web, 3) / 12;
        const double Q = c.bf * c.tf * (c.d - c.tf) / 2 + c.tw * (web / 2) * (web / 2) / 2;
        const double V = 100, expected = V * Q / (I * c.tw);
        const Solved s = Solve({Component(c.kind, {.d = c.d, .tw = c.tw, .bf = c.bf, .tf = c.tf})});
        const Tau tau = TauAt(s.field, c.webX, c.d / 2, 0, V, 0);
        EXPECT_LT(Relative(tau.y, expected), 0.02) << c.kind << ": " << tau.y << " against " << expected;
        EXPECT_LT(std::fabs(tau.x), 0.02 * expected) << c.kind;
        if (std::string(c.kind) != "C") continue;
        // Along a channel's flange the shear flow grows from its tip: tau
        // = V s (d - tf) / (2 I) at s from the tip, here halfway to the web,
        // across the middle of the flange's thickness.
        const double fromTip = (c.bf - c.tw) / 2;
        const Tau flange = TauAt(s.field, c.bf - fromTip, c.d - c.tf / 2, 0, V, 0);
        const double along = V * fromTip * (c.d - c.tf) / (2 * I);
        EXPECT_LT(Relative(std::fabs(flange.x), along), 0.03) << flange.x << " against " << along;
    }
}

// ---- torsion ------------------------------------------------------------------

// Saint-Venant's series for a b x a rectangle, a the longer side: the
// greatest stress, at the middle of a long side, is
//   tau = T b / J (1 - 8 / pi^2 sum over odd n of 1 / (n^2 cosh(n pi a / 2b))),
// J = beta a b^3 by its own series. Timoshenko & Goodier's table gives
// tau = T / (k1 a b^2) with k1 = 0.208, 0.246, 0.267 and 0.312 for a / b =
// 1, 2, 3 and 10.
TEST(ShearStress, RectangleInTorsionMatchesSaintVenantsSeries) {
    struct Case {
        double ratio, k1;
    };
    for (const Case c : {Case{1, 0.208}, Case{2, 0.246}, Case{3, 0.267}, Case{10, 0.312}}) {
        const double b = 1, a = c.ratio * b, T = 10;
        double sum = 0, beta = 0;
        for (int n = 1; n < 401; n += 2) {
            sum += 1 / (n * n * std::cosh(n * kPi * a / (2 * b)));
            beta += std::tanh(n * kPi * a / (2 * b)) / std::pow(n, 5);
        }
        const double J = (1.0 / 3 - 64 / std::pow(kPi, 5) * (b / a) * beta) * a * b * b * b;
        const double series = T * b / J * (1 - 8 / (kPi * kPi) * sum);
        // The long side along x.
        const Solved s = Solve({Component("P", {.bf = a, .tf = b})});
        const StressPeaks peaks = PeakStresses(s.field, {.T = T});
        EXPECT_LT(Relative(peaks.tau.value, series), 0.005) << c.ratio;
        EXPECT_LT(Relative(peaks.tau.value, T / (c.k1 * a * b * b)), 0.005) << c.ratio;
        // At the middle of a side (of a long side but for the square); the
        // long rectangle's stress is all but even along most of its sides.
        const bool onLongSide = std::fabs(peaks.tau.y) < 1e-9 || std::fabs(peaks.tau.y - b) < 1e-9;
        EXPECT_TRUE(onLongSide || c.ratio == 1) << c.ratio;
        if (c.ratio <= 3 && onLongSide) {
            EXPECT_NEAR(peaks.tau.x, a / 2, 0.05 * a) << c.ratio;
        }
        EXPECT_TRUE(s.field.corners.empty());
        EXPECT_EQ(peaks.tauAway.value, peaks.tau.value);
    }
}

// A ring: tau = T r / J, J = pi / 2 (R^4 - r^4), all round the outside.
TEST(ShearStress, RingInTorsionCarriesTrOverJ) {
    const double outer = 5, wall = 0.5, inner = outer - wall, T = 200;
    const double J = kPi / 2 * (std::pow(outer, 4) - std::pow(inner, 4));
    const Solved s = Solve({Component("R", {.d = 2 * outer, .tf = wall})});
    const StressPeaks peaks = PeakStresses(s.field, {.T = T});
    EXPECT_LT(Relative(peaks.tau.value, T * outer / J), 0.005);
    EXPECT_NEAR(std::hypot(peaks.tau.x, peaks.tau.y), outer, 1e-6);
    for (const double angle : {0.0, 0.7, 2.0, 4.5}) {
        const Tau at = TauAt(s.field, outer * std::cos(angle), outer * std::sin(angle), 0, 0, T);
        EXPECT_LT(Relative(std::hypot(at.x, at.y), T * outer / J), 0.005) << angle;
        const Tau in = TauAt(s.field, inner * std::cos(angle), inner * std::sin(angle), 0, 0, T);
        EXPECT_LT(Relative(std::hypot(in.x, in.y), T * inner / J), 0.005) << angle;
    }
    EXPECT_TRUE(s.field.corners.empty());
}

// A thin rectangular tube: Bredt's mean stress T / (2 Am t) across the middle
// of each wall, Am the area within the walls' middle lines; and an
// anticlockwise torque runs the stress anticlockwise, up the right wall.
TEST(ShearStress, ThinTubeCarriesBredtsStressAlongItsWalls) {
    const double d = 10, b = 6, t = 0.25, T = 100;
    const double expected = T / (2 * (d - t) * (b - t) * t);
    const Solved s = Solve({Component("S", {.d = d, .bf = b, .tf = t})});
    const Tau right = TauAt(s.field, b - t / 2, d / 2, 0, 0, T);
    EXPECT_LT(Relative(right.y, expected), 0.01) << right.y;
    const Tau left = TauAt(s.field, t / 2, d / 2, 0, 0, T);
    EXPECT_LT(Relative(-left.y, expected), 0.01) << left.y;
    const Tau top = TauAt(s.field, b / 2, d - t / 2, 0, 0, T);
    EXPECT_LT(Relative(-top.x, expected), 0.01) << top.x;
    // The inner corners are sharp: four of them, each reaching the outer corner across the wall.
    EXPECT_EQ(s.field.corners.size(), 4u);
    for (const ReentrantCorner& c : s.field.corners) EXPECT_NEAR(c.reach, t * std::sqrt(2.0), 1e-9);
}

// An angle's legs in torsion: T t / J at the middle of a leg's face, the
// thin-walled open section's stress, and the sharp corner at the legs'
// meeting, where the mesh's greatest stress grows as the mesh refines.
TEST(ShearStress, AngleLegsCarryTtOverJAndTheCornerGrowsWithTheMesh) {
    const double leg = 6, t = 0.5, T = 10;
    const MaterialOutline angle = Component("L", {.d = leg, .bf = leg, .tf = t});
    const Solved normal = Solve({angle});
    const double expected = T * t / normal.record.figures.meshJ;
    const Tau face = TauAt(normal.field, 0, leg / 2 + t / 2, 0, 0, T);
    EXPECT_LT(Relative(std::fabs(face.y), expected), 0.02) << face.y << " against " << expected;
    ASSERT_EQ(normal.field.corners.size(), 1u);
    EXPECT_NEAR(normal.field.corners[0].x, t, 1e-9);
    EXPECT_NEAR(normal.field.corners[0].y, t, 1e-9);

    // The structured mesh with its elements divided 2 and 8 ways.
    const auto peaksOn = [&](int divisions) {
        const SectionMesh mesh = MeshRectangleUnion({angle}, MeshSettings{}, divisions);
        return PeakStresses(RecoverShearStress(mesh, SolveSectionWarping(mesh, 0.3)), {.T = T});
    };
    const StressPeaks coarse = peaksOn(2), fine = peaksOn(8);
    EXPECT_TRUE(coarse.tau.atCorner);
    EXPECT_TRUE(fine.tau.atCorner);
    EXPECT_GT(fine.tau.value, 1.1 * coarse.tau.value);
    // Away from the corner the greatest stress is the legs' and settles.
    EXPECT_FALSE(fine.tauAway.atCorner);
    EXPECT_LT(Relative(fine.tauAway.value, coarse.tauAway.value), 0.05);
    EXPECT_LT(fine.tauAway.value, fine.tau.value);
}

// Von Mises's stress of a load with shear and bending, and the shears and
// the torque adding where their stresses run the same way: at the middle of
// a rectangle's right side the torque's stress runs up, as Vy's does.
TEST(ShearStress, LoadsCombineAndVonMisesTakesSigma) {
    const double w = 1, h = 8;
    const Solved s = Solve({Component("P", {.bf = w, .tf = h})});
    const Tau shear = TauAt(s.field, w, h / 2, 0, 10, 0);
    const Tau torque = TauAt(s.field, w, h / 2, 0, 0, 5);
    const Tau both = TauAt(s.field, w, h / 2, 0, 10, 5);
    EXPECT_GT(shear.y, 0);
    EXPECT_GT(torque.y, 0);
    EXPECT_NEAR(both.y, shear.y + torque.y, 1e-12);
    const StressLoad load{.Vy = 10, .T = 5, .axial = 3, .a = 0, .b = 0.5, .xbar = w / 2, .ybar = h / 2};
    const NodalStresses at = StressesAtNodes(s.field, load);
    const int n = NearestNode(s.field, w, h / 2);
    EXPECT_NEAR(at.tau[static_cast<size_t>(n)], std::hypot(both.x, both.y), 1e-12);
    EXPECT_NEAR(at.sigma[static_cast<size_t>(n)], 3, 1e-12);
    EXPECT_NEAR(at.vonMises[static_cast<size_t>(n)], std::sqrt(9 + 3 * (both.x * both.x + both.y * both.y)), 1e-12);
    const StressPeaks peaks = PeakStresses(s.field, load);
    double most = 0;
    for (const double v : at.vonMises) most = std::max(most, v);
    EXPECT_EQ(peaks.vonMises.value, most);
}

// The sides are free of load: the stress along every straight side runs
// along it, and at a convex corner, where two such sides meet, it is nought.
TEST(ShearStress, FreeSidesCarryNoStressAcrossThem) {
    const Solved s = Solve({Component("C", {.d = 10, .tw = 0.4, .bf = 3, .tf = 0.5})});
    const StressLoad load{.Vx = 7, .Vy = 40, .T = 9};
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {3, 0}, {3, 0.5}, {3, 10}, {0, 10}})
        EXPECT_EQ(ShearStressAt(s.field, load, static_cast<size_t>(NearestNode(s.field, x, y))), 0) << x << ", " << y;
    // The back of the web (x = 0), the bottom of the lower flange (y = 0) and
    // the toe of a flange (x = 3): tau_zx, tau_zy and tau_zx are nought there.
    EXPECT_EQ(TauAt(s.field, 0, 5, 7, 40, 9).x, 0);
    EXPECT_EQ(TauAt(s.field, 1.5, 0, 7, 40, 9).y, 0);
    EXPECT_EQ(TauAt(s.field, 3, 0.25, 7, 40, 9).x, 0);
    EXPECT_NE(TauAt(s.field, 0, 5, 7, 40, 9).y, 0);
}

TEST(ShearStress, NearestNodeIsTheNearest) {
    const Solved s = Solve({Component("W", {.d = 12, .tw = 0.3, .bf = 6, .tf = 0.5})});
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{
             {0, 0}, {3, 6}, {-40, 3}, {3.1, 0.49}, {5.9, 11.9}, {100, 100}, {2.85, 6.2}, {1e300, -1e300}}) {
        size_t best = 0;
        for (size_t i = 0; i < s.field.mesh.nodes.size(); ++i)
            if (std::hypot(s.field.mesh.nodes[i].x - x, s.field.mesh.nodes[i].y - y) <
                std::hypot(s.field.mesh.nodes[best].x - x, s.field.mesh.nodes[best].y - y))
                best = i;
        const int found = NearestNode(s.field, x, y);
        ASSERT_GE(found, 0);
        EXPECT_DOUBLE_EQ(std::hypot(s.field.mesh.nodes[static_cast<size_t>(found)].x - x,
                                    s.field.mesh.nodes[static_cast<size_t>(found)].y - y),
                         std::hypot(s.field.mesh.nodes[best].x - x, s.field.mesh.nodes[best].y - y))
            << x << ", " << y;
    }
    EXPECT_EQ(NearestNode(s.field, std::nan(""), 1), -1);
    EXPECT_EQ(NearestNode(ShearStressField{}, 1, 1), -1);
}

// Parts joined along no side twist separately: no shear functions, and the
// field says why.
TEST(ShearStress, SeparatePartsHaveNoField) {
    TorsionSettings settings;
    const TorsionRecord record = AnalyseTorsion(
        {Component("P", {.bf = 2, .tf = 1}), MaterialOf(MakeEntry("P", {.bf = 2, .tf = 1}, 0, 5, 0))}, settings);
    ASSERT_TRUE(record.computed);
    const ShearStressField field = RecoverShearStress(record.mesh, record.figures);
    EXPECT_FALSE(field.formed);
    EXPECT_NE(field.why.find("separately"), std::string::npos) << field.why;
}

}  // namespace
