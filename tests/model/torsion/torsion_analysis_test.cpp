// The mesh check of the torsion analysis: three meshes or more, the error of
// each figure estimated from them and checked against closed forms and a very
// fine mesh; the densities; parts that touch at a point, pipes near a plate,
// parts too small to mesh; J bonded and J of the parts acting separately.
#include "model/torsion/torsion_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "model/component_properties.h"
#include "model/model_fixtures.h"

namespace {

constexpr double kPi = std::numbers::pi;

MaterialOutline Plate(double x0, double y0, double x1, double y1) {
    MaterialOutline o;
    o.rectangles.push_back({x0, y0, x1, y1});
    return o;
}

MaterialOutline Ring(double cx, double cy, double inner, double outer) {
    MaterialOutline o;
    o.annuli.push_back({cx, cy, inner, outer});
    return o;
}

// Saint-Venant's series for the a x b rectangle, a >= b (Timoshenko and
// Goodier, Theory of Elasticity, sec. 109), summed here to 400 terms.
double RectangleJ(double a, double b) {
    if (a < b) std::swap(a, b);
    double sum = 0;
    for (int n = 1; n < 400; n += 2) sum += std::tanh(n * kPi * a / (2 * b)) / std::pow(n, 5);
    return (1.0 / 3 - 64 / std::pow(kPi, 5) * (b / a) * sum) * a * b * b * b;
}

bool AnyWarningHas(const TorsionRecord& r, const std::string& text) {
    for (const std::string& w : r.warnings)
        if (w.find(text) != std::string::npos) return true;
    return false;
}

double Relative(double actual, double expected) { return std::fabs(actual - expected) / std::fabs(expected); }

// A plated tee: a flange plate with a web standing on it. It has re-entrant
// corners, where the warping is least smooth.
const std::vector<MaterialOutline> kTee = {Plate(0, 0, 8, 0.5), Plate(3.8, 0.5, 4.2, 8)};

// ---- the stated error against the true error --------------------------------

// Rectangles of many aspect ratios at every density: the stated error of J
// is no smaller than its true error, and within the density's settling change.
TEST(TorsionAnalysis, StatedErrorOfJBoundsTheTrueErrorOfRectangles) {
    for (MeshDensity density : {MeshDensity::Coarse, MeshDensity::Normal, MeshDensity::Fine}) {
        for (double aspect : {1.0, 1.25, 1.5, 2.0, 3.0, 4.0, 6.0, 10.0, 20.0, 50.0}) {
            TorsionSettings settings;
            settings.density = density;
            // Upright and across, away from the origin.
            for (const MaterialOutline& plate : {Plate(3, -2, 3 + aspect, -1), Plate(-7, 1, -6.5, 1 + aspect / 2)}) {
                const double w = plate.rectangles[0].x1 - plate.rectangles[0].x0;
                const double h = plate.rectangles[0].y1 - plate.rectangles[0].y0;
                const TorsionRecord r = AnalyseTorsion({plate}, settings);
                ASSERT_TRUE(r.computed);
                const std::string name = std::string(MeshDensityName(density)) + " " + std::to_string(w) + " x " +
                                         std::to_string(h);
                EXPECT_GE(r.levels.size(), static_cast<size_t>(kFewestMeshLevels)) << name;
                EXPECT_TRUE(r.converged) << name;
                EXPECT_LE(r.errorJ, SettlingChange(density)) << name;
                EXPECT_LE(Relative(r.figures.J, RectangleJ(w, h)), r.errorJ) << name << ": J " << r.figures.J;
            }
        }
    }
}

// The extrapolated figure is the better one: nearer the series than the
// finest mesh's own.
TEST(TorsionAnalysis, TheExtrapolatedFigureIsNearerThanTheFinestMesh) {
    for (double aspect : {1.0, 3.0, 10.0}) {
        const TorsionRecord r = AnalyseTorsion({Plate(0, 0, aspect, 1)}, {});
        ASSERT_TRUE(r.computed);
        EXPECT_TRUE(r.extrapolated) << aspect;
        EXPECT_LT(Relative(r.figures.J, RectangleJ(aspect, 1)), Relative(r.levels.back().J, RectangleJ(aspect, 1)))
            << aspect;
    }
}

// The annulus and the solid round: J is the polar moment, pi (ro^4 - ri^4) / 2
// (Timoshenko and Goodier, sec. 104); Love's shear area of the solid round
// A / alpha, alpha = (7 + 14 nu + 8 nu^2) / (6 (1 + nu)^2). A pipe hardly
// warps: its Cw is near zero, and must settle all the same.
TEST(TorsionAnalysis, StatedErrorBoundsTheTrueErrorOfRoundsAndTubes) {
    struct Case {
        double inner, outer;
    };
    for (const Case c : {Case{0, 1}, Case{4, 5}, Case{4.75, 5}, Case{0.5, 3}}) {
        const TorsionRecord r = AnalyseTorsion({Ring(1, -2, c.inner, c.outer)}, {});
        ASSERT_TRUE(r.computed) << c.inner;
        const double exact = kPi * (std::pow(c.outer, 4) - std::pow(c.inner, 4)) / 2;
        EXPECT_TRUE(r.converged) << c.inner << " " << c.outer << ": Cw error " << r.errorCw;
        EXPECT_LE(Relative(r.figures.J, exact), r.errorJ) << c.inner << " " << c.outer << ": J " << r.figures.J;
        EXPECT_LE(r.errorJ, kConvergedChange);
        EXPECT_LT(std::fabs(r.figures.Cw), 1e-4 * exact * exact / (kPi * (c.outer * c.outer - c.inner * c.inner)));
        // The shear centre at the centre, within its stated error (of the
        // polar radius of gyration).
        const double gyration = std::sqrt((c.outer * c.outer + c.inner * c.inner) / 2);
        EXPECT_LE(std::hypot(r.figures.xs - 1, r.figures.ys + 2), r.errorShearCentre * gyration * std::sqrt(2.0));
    }
    const double nu = 0.3, alpha = (7 + 14 * nu + 8 * nu * nu) / (6 * (1 + nu) * (1 + nu));
    const TorsionRecord round = AnalyseTorsion({Ring(0, 0, 0, 1)}, {});
    EXPECT_LE(Relative(round.figures.Asx, kPi / alpha), round.errorAsx + 1e-12);
    EXPECT_LE(Relative(round.figures.Asy, kPi / alpha), round.errorAsy + 1e-12);
}

// Thin-walled theory (Timoshenko and Gere, Theory of Elastic Stability,
// sec. 5.10): a symmetric I warps as its two flanges, Cw = tf bf^3 h^2 / 24,
// and a channel Cw = tf b^3 h^2 (3 b tf + 2 h tw) / (12 (6 b tf + h tw)), b
// and h between the walls' mid-lines. Thin walls, so that the theory's own
// error (of the order of t / b) is small.
TEST(TorsionAnalysis, ThinWalledIAndChannelWarpingConstants) {
    const double d = 12, tw = 0.1, bf = 8, tf = 0.1, h = d - tf;
    const TorsionRecord i = AnalyseTorsion({MaterialOf(MakeEntry("W", {.d = d, .tw = tw, .bf = bf, .tf = tf}))}, {});
    ASSERT_TRUE(i.computed);
    EXPECT_LT(Relative(i.figures.Cw, tf * bf * bf * bf * h * h / 24), 0.01) << i.figures.Cw;
    EXPECT_LE(i.errorCw, kConvergedChange);

    const double b = bf - tw / 2;
    const TorsionRecord c = AnalyseTorsion({MaterialOf(MakeEntry("C", {.d = d, .tw = tw, .bf = bf, .tf = tf}))}, {});
    ASSERT_TRUE(c.computed);
    const double channel = tf * b * b * b * h * h * (3 * b * tf + 2 * h * tw) / (12 * (6 * b * tf + h * tw));
    EXPECT_LT(Relative(c.figures.Cw, channel), 0.01) << c.figures.Cw << " against " << channel;
    EXPECT_LE(c.errorCw, kConvergedChange);
}

// Random sections of two to four plates, each standing on the one before,
// against one very fine mesh (every element of the first mesh divided 16 x
// 16, nested with all the analysis's meshes): the stated error of every
// figure covers the difference, less what the very fine mesh itself may
// still be off (its change from a mesh divided 8 x 8).
TEST(TorsionAnalysis, StatedErrorsBoundTheErrorsAgainstAVeryFineMesh) {
    std::mt19937 random(20270103);
    std::uniform_real_distribution<double> length(1, 8), thickness(0.2, 1), along(0, 1);
    for (int trial = 0; trial < 8; ++trial) {
        std::vector<MaterialOutline> material;
        double x0 = 0, y0 = 0, x1 = length(random), y1 = thickness(random);
        material.push_back(Plate(x0, y0, x1, y1));
        const int plates = 2 + trial % 3;
        for (int p = 1; p < plates; ++p) {
            // Upright on the top of the last, or lying across the top of an upright one.
            const bool upright = p % 2 == 1;
            const double w = upright ? thickness(random) : length(random),
                         hgt = upright ? length(random) : thickness(random);
            const double at = x0 + along(random) * (x1 - x0 - (upright ? w : 0.5));
            x0 = upright ? at : at - w / 2;
            y0 = y1;
            x1 = x0 + w;
            y1 = y0 + hgt;
            material.push_back(Plate(x0, y0, x1, y1));
        }
        const TorsionRecord r = AnalyseTorsion(material, {});
        ASSERT_TRUE(r.computed) << trial;
        ASSERT_FALSE(r.separateParts) << trial;
        MeshSettings fine;
        const WarpingFigures f16 = SolveSectionWarping(MeshRectangleUnion(material, fine, 16), 0.3);
        const WarpingFigures f8 = SolveSectionWarping(MeshRectangleUnion(material, fine, 8), 0.3);
        ASSERT_EQ(f16.failure, "");
        const double gyration = std::sqrt((f16.ixx + f16.iyy) / f16.area);
        const double floorCw = std::max(1e-4 * (f16.ixx + f16.iyy) * f16.area, 0.05 * f16.J * gyration * gyration);
        struct Figure {
            const char* name;
            double given, error, fine, coarser, scale;
        };
        const Figure figures[] = {
            {"J", r.figures.J, r.errorJ, f16.J, f8.J, f16.J},
            {"Cw", r.figures.Cw, r.errorCw, f16.Cw, f8.Cw, std::max(std::fabs(f16.Cw), floorCw)},
            {"Asx", r.figures.Asx, r.errorAsx, f16.Asx, f8.Asx, f16.Asx},
            {"Asy", r.figures.Asy, r.errorAsy, f16.Asy, f8.Asy, f16.Asy},
            {"xs", r.figures.xs, r.errorShearCentre, f16.xs, f8.xs, gyration},
            {"ys", r.figures.ys, r.errorShearCentre, f16.ys, f8.ys, gyration},
        };
        for (const Figure& g : figures) {
            const double trueError = std::fabs(g.given - g.fine) / g.scale;
            const double fineError = std::fabs(g.fine - g.coarser) / g.scale;
            EXPECT_LE(trueError, g.error + fineError)
                << "section " << trial << ", " << g.name << ": " << g.given << " against " << g.fine;
            EXPECT_LE(g.error, kConvergedChange) << "section " << trial << ", " << g.name;
        }
    }
}

// ---- densities and the bound of elements -------------------------------------

// A finer density starts finer and settles closer: it trades time for
// accuracy.
TEST(TorsionAnalysis, DensitySetsTheFirstMeshAndHowCloseTheFiguresSettle) {
    int lastFirst = 0;
    double lastSettle = 1;
    for (MeshDensity density : {MeshDensity::Coarse, MeshDensity::Normal, MeshDensity::Fine}) {
        TorsionSettings settings;
        settings.density = density;
        const TorsionRecord r = AnalyseTorsion(kTee, settings);
        ASSERT_TRUE(r.computed);
        EXPECT_GT(r.levels.front().elements, lastFirst);
        EXPECT_LT(SettlingChange(density), lastSettle);
        EXPECT_TRUE(r.converged);
        EXPECT_LE(r.errorJ, SettlingChange(density));
        for (size_t i = 1; i < r.levels.size(); ++i) EXPECT_GT(r.levels[i].elements, r.levels[i - 1].elements);
        lastFirst = r.levels.front().elements;
        lastSettle = SettlingChange(density);
    }
    EXPECT_DOUBLE_EQ(SettlingChange(MeshDensity::Normal), kConvergedChange);
}

// When the next mesh would pass the bound, the figures of the last mesh made
// are kept, and the sheet is told that the mesh was not refined further and
// that the figures have no estimate of their error.
TEST(TorsionAnalysis, StopsRefiningAtTheBoundAndSaysSo) {
    for (const std::vector<MaterialOutline>& material : {kTee, std::vector<MaterialOutline>{Ring(0, 0, 4, 5)}}) {
        TorsionSettings settings;
        settings.separateJ = false;
        const TorsionRecord unbounded = AnalyseTorsion(material, settings);
        ASSERT_TRUE(unbounded.computed);
        // A quadrilateral counts as two triangles.
        const int perElement = unbounded.mesh.quads.empty() ? 1 : 2;
        settings.maxTriangles = static_cast<size_t>(perElement * unbounded.levels.front().elements) + 1;
        const TorsionRecord r = AnalyseTorsion(material, settings);
        ASSERT_TRUE(r.computed);
        EXPECT_EQ(r.levels.size(), 1u);
        EXPECT_FALSE(r.converged);
        EXPECT_TRUE(std::isnan(r.errorJ));
        EXPECT_TRUE(AnyWarningHas(r, "the mesh was not refined further"));
        EXPECT_TRUE(AnyWarningHas(r, "have no estimate of their error"));
    }
}

// ---- parts apart, at a point, near a pipe ------------------------------------

TEST(TorsionAnalysis, PartsApartActSeparately) {
    const TorsionRecord r = AnalyseTorsion({Plate(0, 0, 10, 1), Plate(0, 3, 10, 4)}, {});
    ASSERT_TRUE(r.computed);
    EXPECT_TRUE(r.separateParts);
    EXPECT_TRUE(r.converged);
    EXPECT_LE(Relative(r.figures.J, 2 * RectangleJ(10, 1)), r.errorJ);
    EXPECT_TRUE(AnyWarningHas(r, "the parts act separately"));
    EXPECT_TRUE(std::isnan(r.figures.Cw) && std::isnan(r.figures.xs) && std::isnan(r.figures.Asx));
    EXPECT_FALSE(AnalyseTorsion(kTee, {}).separateParts);
}

// Groups of parts that touch nowhere are analysed each with its own mesher:
// a plate on the grid of quadrilaterals, a pipe apart from it on its own
// ring of curved quadrilaterals, a round bar in triangles; J is the sum of
// the plate's series and the polar moments, within its stated error, and the
// bound of triangles is shared.
TEST(TorsionAnalysis, PartsApartAreAnalysedGroupByGroup) {
    const std::vector<MaterialOutline> material = {Plate(0, 0, 10, 1), Ring(20, 0, 4, 5), Ring(40, 0, 0, 2)};
    const TorsionRecord r = AnalyseTorsion(material, {});
    ASSERT_TRUE(r.computed);
    EXPECT_TRUE(r.separateParts);
    EXPECT_FALSE(r.mesh.quads.empty());
    EXPECT_FALSE(r.mesh.triangles.empty());
    EXPECT_EQ(r.mesh.pieces, 3);
    // The pipe's elements lie in its wall, between the circles.
    size_t ringQuads = 0;
    for (const MeshQuad& q : r.mesh.quads) {
        const MeshNode& centre = r.mesh.nodes[static_cast<size_t>(q.nodes[8])];
        if (centre.x < 12) continue;
        ++ringQuads;
        EXPECT_GT(std::hypot(centre.x - 20, centre.y), 4);
        EXPECT_LT(std::hypot(centre.x - 20, centre.y), 5);
    }
    EXPECT_GT(ringQuads, 0U);
    for (const MeshTriangle& t : r.mesh.triangles) EXPECT_GT(r.mesh.nodes[static_cast<size_t>(t.nodes[0])].x, 37);
    EXPECT_GE(r.levels.size(), static_cast<size_t>(kFewestMeshLevels));
    const double exact = RectangleJ(10, 1) + kPi * (625 - 256) / 2 + kPi * 16 / 2;
    EXPECT_LE(Relative(r.figures.J, exact), r.errorJ) << r.figures.J;
    EXPECT_LE(r.errorJ, kConvergedChange);

    TorsionSettings bounded;
    bounded.maxTriangles = 3000;
    const TorsionRecord small = AnalyseTorsion(material, bounded);
    ASSERT_TRUE(small.computed);
    EXPECT_LE(small.mesh.triangles.size() + 2 * small.mesh.quads.size(), bounded.maxTriangles);
}

// Six thin pipes apart, as many as the sheet holds, each on its own ring:
// every one settles with few elements (in triangles their walls reached the
// bound after two meshes), J within its stated error of the sum of the polar
// moments pi (ro^4 - ri^4) / 2 at every density. A thick ring's shear areas
// agree with the same ring in triangles, an independent mesh.
TEST(TorsionAnalysis, PipesAloneAreMeshedAsRings) {
    std::vector<MaterialOutline> pipes;
    double exact = 0;
    for (int i = 0; i < 6; ++i) {
        const double outer = 3 + i, inner = outer - 0.1 - 0.02 * i;
        pipes.push_back(Ring(30.0 * i, 0, inner, outer));
        exact += kPi * (std::pow(outer, 4) - std::pow(inner, 4)) / 2;
    }
    for (const MeshDensity density : {MeshDensity::Coarse, MeshDensity::Normal, MeshDensity::Fine}) {
        SCOPED_TRACE(MeshDensityName(density));
        TorsionSettings settings;
        settings.density = density;
        const TorsionRecord r = AnalyseTorsion(pipes, settings);
        ASSERT_TRUE(r.computed);
        EXPECT_TRUE(r.converged);
        EXPECT_TRUE(r.mesh.triangles.empty());
        EXPECT_LT(r.mesh.quads.size(), 12'000U);
        EXPECT_EQ(r.mesh.pieces, 6);
        EXPECT_LE(Relative(r.figures.J, exact), r.errorJ) << r.figures.J;
        EXPECT_LE(r.errorJ, SettlingChange(density));
    }

    const TorsionRecord ring = AnalyseTorsion({Ring(0, 0, 1, 3)}, {});
    ASSERT_TRUE(ring.computed);
    EXPECT_TRUE(ring.mesh.triangles.empty());
    MeshSettings fine;
    fine.sizeFactor = 0.25;
    const WarpingFigures triangles = SolveSectionWarping(MeshSectionMaterial({Ring(0, 0, 1, 3)}, fine), 0.3);
    ASSERT_EQ(triangles.failure, "");
    // The triangles' own error at this size is under 0.01 % (they change
    // by 0.0005 % to an eighth of the size).
    EXPECT_LE(Relative(ring.figures.Asx, triangles.Asx), ring.errorAsx + 1e-4);
    EXPECT_LE(Relative(ring.figures.Asy, triangles.Asy), ring.errorAsy + 1e-4);
    EXPECT_LE(Relative(ring.figures.J, kPi * 40), ring.errorJ);
}

// A point carries no shear: plates corner to corner, a pipe resting on a
// plate or against its side, act separately and the sheet says why; J is the
// sum of the parts'.
TEST(TorsionAnalysis, PartsThatMeetAtAPointActSeparately) {
    struct Case {
        const char* name;
        std::vector<MaterialOutline> material;
        double J;
    };
    const double pipe = kPi * (625 - 256) / 2;
    const std::vector<Case> cases = {
        {"plates corner to corner", {Plate(0, 0, 4, 1), Plate(4, 1, 8, 2)}, 2 * RectangleJ(4, 1)},
        {"plates corner to corner within the tolerance",
         {Plate(0, 0, 4, 1), Plate(4.0004, 1.0003, 8, 2)},
         RectangleJ(4, 1) + RectangleJ(3.9996, 0.9997)},
        {"a pipe resting on a plate", {Plate(-6, -6, 6, -5), Ring(0, 0, 4, 5)}, RectangleJ(12, 1) + pipe},
        {"a pipe against the side of a plate", {Plate(5, -3, 6, 3), Ring(0, 0, 4, 5)}, RectangleJ(6, 1) + pipe},
        {"a pipe a hair above a plate", {Plate(-6, -6, 6, -5.0003), Ring(0, 0, 4, 5)}, RectangleJ(12, 0.9997) + pipe},
    };
    for (const Case& c : cases) {
        const TorsionRecord r = AnalyseTorsion(c.material, {});
        ASSERT_TRUE(r.computed) << c.name;
        EXPECT_TRUE(r.separateParts) << c.name;
        EXPECT_TRUE(AnyWarningHas(r, "part 1 and part 2 meet only at a point, which carries no shear")) << c.name;
        EXPECT_TRUE(std::isnan(r.figures.Cw) && std::isnan(r.figures.Asy) && std::isnan(r.figures.xs)) << c.name;
        EXPECT_LE(Relative(r.figures.J, c.J), r.errorJ + 1e-4) << c.name << ": J " << r.figures.J;
    }
}

// A pipe's polygon never reaches farther than its circle: a pipe 0.001 in
// above a plate, or 0.003 in beside one, is apart from it at every density;
// one that overlaps a plate is joined to it.
TEST(TorsionAnalysis, APipeNearAPlateIsApartAndOneInItIsJoined) {
    for (MeshDensity density : {MeshDensity::Coarse, MeshDensity::Normal}) {
        TorsionSettings settings;
        settings.density = density;
        for (const MaterialOutline& plate : {Plate(-6, -6, 6, -5.001), Plate(5.003, -3, 6, 3)}) {
            const TorsionRecord r = AnalyseTorsion({plate, Ring(0, 0, 4, 5)}, settings);
            ASSERT_TRUE(r.computed);
            EXPECT_TRUE(r.separateParts);
            EXPECT_FALSE(AnyWarningHas(r, "meet only at a point"));
        }
        const TorsionRecord joined = AnalyseTorsion({Plate(-6, -6, 6, -4.9), Ring(0, 0, 4, 5)}, settings);
        ASSERT_TRUE(joined.computed);
        EXPECT_FALSE(joined.separateParts);
        EXPECT_TRUE(std::isfinite(joined.figures.Cw));
    }
}

// The deck of a pipe 0.001-0.003 in from a tee and a plate, whose polygon
// once closed a cell there: J 630.82 by an independent solution in curved
// elements, 630.85 at a fine mesh.
TEST(TorsionAnalysis, APipeCloseToOtherPartsClosesNoCell) {
    const auto entry = [](const char* kind, Dims dims, double rotation, double x, double y) {
        ShapeEntry e = MakeEntry(kind, dims, rotation, x, y);
        ComputeEntryProperties(e);
        return MaterialOf(e);
    };
    const std::vector<MaterialOutline> material = {
        entry("R", {.d = 9.63, .tf = 1.319}, 0, 2.267, 0.333),
        entry("T", {.d = 9.406, .tw = 0.79, .bf = 10.03, .tf = 0.928}, 90, 6.858, -9.893),
        entry("P", {.bf = 2.727, .tf = 0.658}, 270, -2.894, -8.565),
        entry("P", {.bf = 12.722, .tf = 1.232}, 270, 0.032, -9.893),
    };
    const TorsionRecord r = AnalyseTorsion(material, {});
    ASSERT_TRUE(r.computed);
    EXPECT_TRUE(r.separateParts);
    EXPECT_LT(Relative(r.figures.J, 630.82), 0.001) << r.figures.J;
    EXPECT_LE(Relative(r.figures.J, 630.82), r.errorJ + 1e-4) << r.figures.J;
}

// Pipes set on and into plates at random, where the mesher leaves slivers
// beside the circles: every section is analysed (no element turned inside
// out by its curved side), joined or apart as the parts touch.
TEST(TorsionAnalysis, PipesOnPlatesAreAlwaysAnalysed) {
    // Trial 70 of this sequence once left a sliver turned inside out.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> u(0, 1);
    for (int trial = 0; trial < 72; ++trial) {
        const double outer = 1 + 5 * u(random);
        double inner = outer * (0.5 + 0.45 * u(random));
        if (trial % 5 == 0) inner = 0;
        const double w = 2 + 10 * u(random), t = 0.2 + u(random);
        const double y = -outer - t + (u(random) - 0.3) * 0.6 * t;
        const double x = -w / 2 + (u(random) - 0.5) * w;
        const double y2 = (u(random) - 0.5) * outer;
        const double x2 = outer - 0.3 * u(random) * t;
        TorsionSettings settings;
        settings.separateJ = false;
        const TorsionRecord r = AnalyseTorsion(
            {Ring(0, 0, inner, outer), Plate(x, y, x + w, y + t), Plate(x2, y2, outer + 2, y2 + t)}, settings);
        EXPECT_TRUE(r.computed) << trial << ": " << (r.warnings.empty() ? "" : r.warnings.front());
    }
}

// ---- small parts ---------------------------------------------------------

// A solid round bar keeps its outline however small: J within its stated
// error of pi r^4 / 2. A wall thinner than the contact tolerance cannot be
// meshed and is refused.
TEST(TorsionAnalysis, SmallPartsMeshRightAndFoilsAreRefused) {
    for (double diameter : {0.02, 0.002, 0.0012}) {
        const double r4 = std::pow(diameter / 2, 4);
        const TorsionRecord r = AnalyseTorsion({Ring(0, 0, 0, diameter / 2)}, {});
        ASSERT_TRUE(r.computed) << diameter;
        EXPECT_LE(Relative(r.figures.J, kPi * r4 / 2), r.errorJ + 1e-6) << diameter << ": J " << r.figures.J;
        EXPECT_LE(r.errorJ, kConvergedChange) << diameter;
    }
    for (const MaterialOutline& foil : {Plate(0, 0, 4, 0.0004), Ring(0, 0, 1, 1.0004)}) {
        const TorsionRecord r = AnalyseTorsion({Plate(0, 1, 4, 2), foil}, {});
        EXPECT_FALSE(r.computed);
        EXPECT_TRUE(AnyWarningHas(r, "no torsion figures: a part is thinner than 0.0005 in, too thin to mesh"));
    }
}

// ---- bonded and separate ---------------------------------------------------

// Two plates 10 x 0.5, one on the other: bonded they are a plate 10 x 1,
// acting separately two plates 10 x 0.5; a channel on a W-shape's flange
// gains much from the bond.
TEST(TorsionAnalysis, JBondedAndJOfThePartsActingSeparately) {
    const TorsionRecord stacked = AnalyseTorsion({Plate(0, 0, 10, 0.5), Plate(0, 0.5, 10, 1)}, {});
    ASSERT_TRUE(stacked.computed);
    EXPECT_LE(Relative(stacked.figures.J, RectangleJ(10, 1)), stacked.errorJ);
    EXPECT_LE(Relative(stacked.Jseparate, 2 * RectangleJ(10, 0.5)), stacked.errorJseparate + 1e-9);

    // A lone part: the same J either way.
    const TorsionRecord alone = AnalyseTorsion(kTee, {});
    const TorsionRecord web = AnalyseTorsion({kTee[1]}, {});
    EXPECT_NEAR(alone.Jseparate, RectangleJ(8, 0.5) + RectangleJ(7.5, 0.4), 1e-9);
    EXPECT_EQ(web.Jseparate, web.figures.J);
    EXPECT_GT(alone.figures.J, alone.Jseparate);

    // A part of no material (a plate of thickness 0) adds nothing either way.
    const TorsionRecord withNothing = AnalyseTorsion({Plate(0, 0, 10, 1), Plate(0, 1, 4, 1)}, {});
    ASSERT_TRUE(withNothing.computed);
    EXPECT_NEAR(withNothing.Jseparate, RectangleJ(10, 1), 1e-9);

    TorsionSettings settings;
    settings.separateJ = false;
    EXPECT_TRUE(std::isnan(AnalyseTorsion(kTee, settings).Jseparate));
}

// J of the parts acting separately takes each part's own J: a copy of a part
// moved, turned or mirrored has the same J as the part, and a part that only
// looks like another (a flange a little wider, a leg a little longer) has its
// own. Each sum is checked against the parts analysed one by one, alone; a
// pipe alone has its polar moment, pi (ro^4 - ri^4) / 2, exactly.
TEST(TorsionAnalysis, JOfThePartsActingSeparatelyTakesEachPartsOwnJ) {
    const auto part = [](const std::string& kind, Dims dims, double rotation, double x, double y) {
        return MaterialOf(MakeEntry(kind, dims, rotation, x, y));
    };
    // Mirrored in the y axis (the entry form holds no mirror image).
    const auto mirrored = [](MaterialOutline o) {
        for (MaterialRectangle& r : o.rectangles) r = {-r.x1, r.y0, -r.x0, r.y1};
        return o;
    };
    const Dims c10 = {.d = 10, .tw = 0.3, .bf = 2.6, .tf = 0.44};
    const Dims l4x3 = {.d = 4, .tw = 0, .bf = 3, .tf = 0.375};
    struct Case {
        const char* what;
        std::vector<MaterialOutline> parts;
    };
    const std::vector<Case> cases = {
        {"channels back to back, one turned half round, on a plate",
         {part("C", c10, 0, 0, 0), part("C", c10, 180, 0, 10), Plate(-2.6, -0.5, 2.6, 0)}},
        {"a channel and a wider one", {part("C", c10, 0, 0, 0), part("C", {10, 0.3, 2.7, 0.44}, 180, 0, 10)}},
        {"an angle and its mirror image", {part("L", l4x3, 0, 0, 0), mirrored(part("L", l4x3, 0, 0, 0))}},
        {"an angle and one with a longer leg",
         {part("L", l4x3, 0, 0, 0), mirrored(part("L", {4.1, 0, 3, 0.375}, 0, 0, 0))}},
    };
    TorsionSettings alone;
    alone.separateJ = false;
    alone.torsionOnly = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TorsionRecord r = AnalyseTorsion(c.parts, {});
        ASSERT_TRUE(r.computed);
        double sum = 0;
        for (const MaterialOutline& p : c.parts) {
            if (p.rectangles.size() == 1) {
                const MaterialRectangle& s = p.rectangles[0];
                sum += RectangleJ(s.x1 - s.x0, s.y1 - s.y0);
                continue;
            }
            const TorsionRecord own = AnalyseTorsion({p}, alone);
            ASSERT_TRUE(own.computed);
            sum += own.figures.J;
        }
        EXPECT_NEAR(r.Jseparate, sum, 1e-9 * sum);
    }

    // Outlines drawn as polygons (a rolled shape's): an angle, the same
    // turned half round, its mirror image (its points in the other order,
    // anticlockwise still) and one with a leg a little longer, apart. Their
    // triangles differ as they turn, and so do their J, within the stated
    // errors; the copies take the first one's J, the longer leg its own.
    const auto polygon = [](std::vector<MaterialPoint> points) {
        MaterialOutline o;
        o.polygons.push_back({std::move(points), {}, 0.5});
        return o;
    };
    const std::vector<MaterialOutline> angles = {
        polygon({{0, 0}, {4, 0}, {4, 0.5}, {0.5, 0.5}, {0.5, 3}, {0, 3}}),
        polygon({{20, 10}, {16, 10}, {16, 9.5}, {19.5, 9.5}, {19.5, 7}, {20, 7}}),
        polygon({{30, 3}, {29.5, 3}, {29.5, 0.5}, {26, 0.5}, {26, 0}, {30, 0}}),
        polygon({{40, 0}, {44, 0}, {44, 0.5}, {40.5, 0.5}, {40.5, 3.1}, {40, 3.1}})};
    const TorsionRecord apart = AnalyseTorsion(angles, {});
    ASSERT_TRUE(apart.computed);
    std::vector<TorsionRecord> own;
    for (const MaterialOutline& p : angles) {
        own.push_back(AnalyseTorsion({p}, alone));
        ASSERT_TRUE(own.back().computed);
    }
    for (size_t copy : {1, 2})
        EXPECT_LE(Relative(own[copy].figures.J, own[0].figures.J), own[copy].errorJ + own[0].errorJ) << copy;
    EXPECT_GT(Relative(own[3].figures.J, own[0].figures.J), own[3].errorJ + own[0].errorJ);
    const double sum = 3 * own[0].figures.J + own[3].figures.J;
    EXPECT_NEAR(apart.Jseparate, sum, 1e-9 * sum);

    const TorsionRecord pipeOnPlate = AnalyseTorsion({Plate(-6, -6, 6, -5), Ring(0, 0, 4, 5)}, {});
    ASSERT_TRUE(pipeOnPlate.computed);
    EXPECT_NEAR(pipeOnPlate.Jseparate, RectangleJ(12, 1) + kPi * (625 - 256) / 2, 1e-9);
}

TEST(TorsionAnalysis, BadInputGivesNoFiguresAndAWarning) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<MaterialOutline> material;
        double nu;
    };
    const std::vector<Case> cases = {
        {"no material", {}, 0.3},
        {"zero area", {Plate(0, 0, 0, 0)}, 0.3},
        {"a dimension that is not a number", {Plate(0, 0, nan, 1)}, 0.3},
        {"huge dimensions", {Plate(-1e12, 0, 1e12, 1)}, 0.3},
        {"a pipe of no number", {Ring(0, 0, nan, 1)}, 0.3},
        {"Poisson's ratio of 0.5", {Plate(0, 0, 1, 1)}, 0.5},
        {"Poisson's ratio not a number", {Plate(0, 0, 1, 1)}, nan},
    };
    for (const Case& c : cases) {
        TorsionSettings settings;
        settings.nu = c.nu;
        const TorsionRecord r = AnalyseTorsion(c.material, settings);
        EXPECT_FALSE(r.computed) << c.name;
        EXPECT_TRUE(AnyWarningHas(r, "no torsion figures")) << c.name;
        EXPECT_TRUE(r.levels.empty()) << c.name;
    }
}

}  // namespace
