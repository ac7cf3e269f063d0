// Stresses and shear flow of load cases against closed forms worked out by
// hand from the sections' dimensions, and against equilibrium, integrated
// exactly over the outline's rectangles.
#include "model/loads/load_effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "model/deck/deck.h"
#include "model/sheet_record.h"

namespace {

constexpr double Sq(double v) { return v * v; }
constexpr double Cube(double v) { return v * v * v; }
constexpr double kTol = 1e-9;

SheetRecord RecordOf(const std::string& text, WeldRequest welds = {}) {
    DeckError error;
    const std::optional<Deck> deck = ParseDeck(text, error);
    EXPECT_TRUE(deck) << error.line << ": " << error.message;
    SheetRequest request;
    request.torsion = false;
    request.standardShapes = false;
    request.welds = welds;
    return BuildSheetRecord(deck.value_or(Deck{}), request);
}

// The load cases' warnings about their welds' code limits.
std::vector<std::string> WeldWarnings(const SheetRecord& r) {
    std::vector<std::string> found;
    for (const std::string& warning : r.loads.warnings)
        if (warning.find("(J2.2b)") != std::string::npos) found.push_back(warning);
    return found;
}

// The I-shape D 10, Tw 0.25, Bf 5, Tf 0.5 with its lower left corner at the
// origin: symmetric, Ybar = 5, Xbar = 2.5.
constexpr double kD = 10, kTw = 0.25, kBf = 5, kTf = 0.5;
const double kA = 2 * kBf * kTf + (kD - 2 * kTf) * kTw;
const double kIx = kBf * Cube(kD) / 12 - (kBf - kTw) * Cube(kD - 2 * kTf) / 12;
const double kIy = 2 * kTf * Cube(kBf) / 12 + (kD - 2 * kTf) * Cube(kTw) / 12;

TEST(NormalStress, SymmetricIShapeIsNOverAPlusMyOverI) {
    // sigma = N/A - Mx dy / Ix - My dx / Iy (both moments compress their
    // positive side).
    const SheetRecord r = RecordOf("W D=10 Tw=0.25 Bf=5 Tf=0.5 X=0 Y=0\nload LC1 N=30 Mx=50kft My=5kft\n");
    ASSERT_EQ(r.loads.cases.size(), 1u);
    const LoadCaseEffects& e = r.loads.cases[0];
    ASSERT_TRUE(e.available) << e.why;
    const double mx = 600, my = 60;
    const auto expected = [&](double x, double y) { return 30 / kA - mx * (y - 5) / kIx - my * (x - 2.5) / kIy; };
    ASSERT_EQ(e.points.size(), 12u + 0u);  // the I-shape's flanges and web: 12 corners, no joint
    for (const StressPoint& p : e.points) {
        SCOPED_TRACE(p.where);
        EXPECT_NEAR(p.sigma, expected(p.x, p.y), kTol);
    }
    // The greatest compression at the top right corner, the greatest tension at the bottom left.
    const StressPoint& c = e.points[static_cast<size_t>(e.compression)];
    const StressPoint& t = e.points[static_cast<size_t>(e.tension)];
    EXPECT_DOUBLE_EQ(c.x, 5);
    EXPECT_DOUBLE_EQ(c.y, 10);
    EXPECT_NEAR(c.sigma, expected(5, 10), kTol);
    EXPECT_DOUBLE_EQ(t.x, 0);
    EXPECT_DOUBLE_EQ(t.y, 0);
    // The neutral axis: sigma vanishes at its point, and along its direction.
    const NeutralAxis& n = e.neutralAxis;
    ASSERT_TRUE(n.exists);
    EXPECT_TRUE(n.crosses);
    EXPECT_NEAR(expected(n.x, n.y), 0, kTol);
    const double along = n.angle * std::acos(-1.0) / 180;
    EXPECT_NEAR(expected(n.x + 3 * std::cos(along), n.y + 3 * std::sin(along)), 0, kTol);
    // Its slope: dy/dx = -(My / Iy) / (Mx / Ix).
    EXPECT_NEAR(std::tan(along), -(my / kIy) / (mx / kIx), kTol);
}

TEST(NormalStress, AxialForceAloneIsUniformWithNoNeutralAxis) {
    const SheetRecord r = RecordOf("W D=10 Tw=0.25 Bf=5 Tf=0.5\nload C N=-72.5\n");
    const LoadCaseEffects& e = r.loads.cases.at(0);
    for (const StressPoint& p : e.points) EXPECT_NEAR(p.sigma, -72.5 / kA, kTol);
    EXPECT_FALSE(e.neutralAxis.exists);
    EXPECT_EQ(e.tension, -1);
    EXPECT_GE(e.compression, 0);
}

// The unsymmetric section, an angle of two plates (6 x 0.5 leg along x, a
// 0.5 x 5.5 leg standing on it at the left): the stress must balance N, Mx
// and My, integrated exactly over the rectangles, whatever Ixy is.
TEST(NormalStress, UnsymmetricSectionBalancesTheLoads) {
    const SheetRecord r = RecordOf("PL W=6 T=0.5 X=0 Y=0\nPL W=0.5 T=5.5 X=0 Y=0.5\nload U N=-20 Mx=30kin My=-12kin\n");
    ASSERT_NE(r.sheet.Ixy, 0);
    const LoadCaseEffects& e = r.loads.cases.at(0);
    ASSERT_TRUE(e.available) << e.why;
    struct Rect {
        double x0, y0, x1, y1;
    };
    const Rect rects[] = {{0, 0, 6, 0.5}, {0, 0.5, 0.5, 6}};
    double area = 0, ay = 0, ax = 0;
    for (const Rect& q : rects) {
        const double a = (q.x1 - q.x0) * (q.y1 - q.y0);
        area += a;
        ax += a * (q.x0 + q.x1) / 2;
        ay += a * (q.y0 + q.y1) / 2;
    }
    const double xbar = ax / area, ybar = ay / area;
    double n = 0, mx = 0, my = 0;  // integral of sigma, -(sigma dy), -(sigma dx)
    for (const Rect& q : rects) {
        const double a = (q.x1 - q.x0) * (q.y1 - q.y0);
        const double cx = (q.x0 + q.x1) / 2 - xbar, cy = (q.y0 + q.y1) / 2 - ybar;
        const double ixOwn = (q.x1 - q.x0) * Cube(q.y1 - q.y0) / 12, iyOwn = (q.y1 - q.y0) * Cube(q.x1 - q.x0) / 12;
        // sigma = s0 + a dx + b dy, linear: integrals from the rectangle's moments.
        n += e.axial * a + e.a * a * cx + e.b * a * cy;
        mx -= e.axial * a * cy + e.a * a * cx * cy + e.b * (ixOwn + a * Sq(cy));
        my -= e.axial * a * cx + e.a * (iyOwn + a * Sq(cx)) + e.b * a * cx * cy;
    }
    EXPECT_NEAR(n, -20, 1e-9);
    EXPECT_NEAR(mx, 30, 1e-9);
    EXPECT_NEAR(my, -12, 1e-9);
}

// The I-shape with a 6 x 0.5 cover plate on each flange: the plate's weld
// line carries q = V Q / I, Q the plate's area times the distance of its
// centroid from the centroid (by hand: 3 x 5.25 = 15.75 in^3).
TEST(ShearFlow, CoverPlateIsVQOverI) {
    const SheetRecord r = RecordOf(
        "W D=10 Tw=0.25 Bf=5 Tf=0.5 X=0 Y=0\nPL W=6 T=0.5 X=-0.5 Y=10\nPL W=6 T=0.5 X=-0.5 Y=-0.5\n"
        "load V Vy=40 Vx=3\n");
    const double ix = kIx + 2 * (6 * Cube(0.5) / 12 + 6 * 0.5 * Sq(5.25));
    const LoadCaseEffects& e = r.loads.cases.at(0);
    ASSERT_EQ(e.flows.size(), 2u);
    for (const JointFlow& f : e.flows) {
        SCOPED_TRACE(f.joint);
        ASSERT_TRUE(f.determinate);
        EXPECT_EQ(f.lines, 1);
        EXPECT_NEAR(std::fabs(f.Qx), 15.75, kTol);
        EXPECT_NEAR(f.Qy, 0, kTol);  // the plate is centred: Vx puts no flow on it
        EXPECT_NEAR(f.qCut, 40 * 15.75 / ix, kTol);
        EXPECT_NEAR(f.qLine, f.qCut, kTol);
    }
}

// A box of two 10 x 0.5 flanges on two 0.5 x 10 webs standing 1 in in from
// their edges: each flange's cut crosses both web joints, statics gives the
// cut q = V Q / I with Q = 5 x 5.25 = 26.25 in^3, and symmetry halves it.
TEST(ShearFlow, SymmetricBoxSharesTheCutEqually) {
    const std::string box =
        "PL W=10 T=0.5 X=0 Y=10\nPL W=10 T=0.5 X=0 Y=-0.5\nPL W=0.5 T=10 X=1 Y=0\nPL W=0.5 T=10 X=8.5 Y=0\n";
    const double ix = 2 * (10 * Cube(0.5) / 12 + 5 * Sq(5.25)) + 2 * 0.5 * Cube(10) / 12;
    const SheetRecord r = RecordOf(box + "load V Vy=60\nload W Vy=60 Vx=5\n");
    ASSERT_EQ(r.loads.cases.size(), 2u);
    const LoadCaseEffects& e = r.loads.cases[0];
    ASSERT_EQ(e.flows.size(), 4u);
    for (const JointFlow& f : e.flows) {
        SCOPED_TRACE(f.joint);
        ASSERT_TRUE(f.determinate);
        EXPECT_EQ(f.lines, 2);
        EXPECT_NEAR(f.qCut, 60 * 26.25 / ix, kTol);
        EXPECT_NEAR(f.qLine, 60 * 26.25 / ix / 2, kTol);
        EXPECT_TRUE(f.shareExact);
    }
    // Shear along the lines (Vx) makes the split indeterminate: said, not hidden.
    for (const JointFlow& f : r.loads.cases[1].flows) EXPECT_FALSE(f.shareExact);
    bool warned = false;
    for (const std::string& w : r.sheet.warnings) warned |= w.find("load case W: the lines of a shared cut") == 0;
    EXPECT_TRUE(warned);
}

// Two channels 12 x 0.282, flanges 2.94 x 0.501, toe to toe 2 in apart,
// with 10 x 0.5 plates top and bottom: symmetric about x = 3.94, which the
// centroid reaches only to rounding (Ixy is then 1e-30, not 0). Under Vy
// alone symmetry still halves each plate's cut, q = V Q / I with
// Q = 5 x 6.25 = 31.25 in^3, and no warning says otherwise.
TEST(ShearFlow, ChannelsToeToToeShareByTheirSymmetry) {
    const SheetRecord r = RecordOf(
        "C D=12 Tw=.282 Bf=2.94 Tf=.501 X=0 Y=0 rot=0\nC D=12 Tw=.282 Bf=2.94 Tf=.501 X=7.88 Y=12 rot=180\n"
        "PL W=10 T=.5 X=-1.06 Y=12\nPL W=10 T=.5 X=-1.06 Y=-.5\nload V Vy=50\n");
    const double channel = 2.94 * Cube(12) / 12 - (2.94 - 0.282) * Cube(12 - 2 * 0.501) / 12;
    const double ix = 2 * channel + 2 * (10 * Cube(0.5) / 12 + 5 * Sq(6.25));
    const LoadCaseEffects& e = r.loads.cases.at(0);
    ASSERT_EQ(e.flows.size(), 4u);
    for (const JointFlow& f : e.flows) {
        SCOPED_TRACE(f.joint);
        EXPECT_EQ(f.lines, 2);
        EXPECT_NEAR(f.qCut, 50 * 31.25 / ix, kTol);
        EXPECT_NEAR(f.qLine, 50 * 31.25 / ix / 2, kTol);
        EXPECT_TRUE(f.shareExact);
    }
    for (const std::string& w : r.sheet.warnings)
        EXPECT_EQ(w.find("load case V: the lines of a shared cut"), std::string::npos);
}

// A cover plate on a riveted column: the top L4X4X1/2 pair either side of a
// 12 x 1/2 web, the plate over the angles and the web's end. Its cut crosses
// three joint lines; symmetry makes the outer two carry the same flow, but
// how much the middle one takes against them is a matter of stiffness, not
// statics: the thirds are an assumption, said as one, even under Vy alone.
TEST(ShearFlow, ThreeLinesOfACutAreNotSplitBySymmetry) {
    const SheetRecord r = RecordOf(
        "PL W=.5 T=12 X=0 Y=0\nL V=4 H=4 T=.5 X=.5 Y=12 rot=270\nL V=4 H=4 T=.5 X=0 Y=12 rot=180\n"
        "L V=4 H=4 T=.5 X=0 Y=0 rot=90\nL V=4 H=4 T=.5 X=.5 Y=0 rot=0\nPL W=9 T=.5 X=-4.25 Y=12\nload V Vy=20\n");
    int threeLineFlows = 0;
    for (const JointFlow& f : r.loads.cases.at(0).flows) {
        if (f.lines != 3) continue;
        ++threeLineFlows;
        EXPECT_FALSE(f.shareExact) << "joint " << f.joint + 1;
    }
    EXPECT_EQ(threeLineFlows, 3);
    bool warned = false;
    for (const std::string& w : r.sheet.warnings) warned |= w.find("load case V: the lines of a shared cut") == 0;
    EXPECT_TRUE(warned);
}

// Two angles back to back, an L3X4 turned 90 beside an L4X3, mirror images
// about their joint: Vy puts no flow on it (by symmetry, Qx of either angle
// about Ybar is 0), so the weld needs no size and its segments no pitch,
// however the centroid rounds.
TEST(ShearFlow, NoFlowAcrossTheAxisOfSymmetry) {
    const SheetRecord r = RecordOf("L V=3 H=4 T=.25 X=0 Y=0 rot=90\nL V=4 H=3 T=.25 X=0 Y=0 rot=0\nload V Vy=5\n",
                                   {70, 2});
    const JointFlow& f = r.loads.cases.at(0).flows.at(0);
    EXPECT_EQ(f.Qx, 0);
    EXPECT_EQ(f.qCut, 0);
    EXPECT_EQ(f.weld.required, 0);
    EXPECT_TRUE(std::isinf(f.weld.pitch));
}

TEST(LoadEffects, ASectionWithoutStiffnessGetsNoStresses) {
    const SheetRecord r = RecordOf("PL W=0 T=0\nload V Vy=60\n");
    ASSERT_EQ(r.loads.cases.size(), 1u);
    EXPECT_FALSE(r.loads.cases[0].available);
    EXPECT_FALSE(r.loads.cases[0].why.empty());
}

}  // namespace

namespace {

// Gere, Mechanics of Materials, 7th ed., Problem 5.11-3 (solution manual):
// a welded plate girder, flanges 20 x 1 in on a 5/16 x 60 in web, carries
// V = 280 k; I = 4.284e4 in^4, Q of a flange 20 x 1 x 30.5 = 610 in^3, and
// each of the two fillet welds along a flange carries F = 1994 lb/in, half
// of the joint's V Q / I.
TEST(ShearFlow, PlateGirderFlangeWeldOfGereProblem5_11_3) {
    const SheetRecord r = RecordOf(
        "PL W=20 T=1 X=0 Y=0\nPL W=5/16 T=60 X=9.84375 Y=1\nPL W=20 T=1 X=0 Y=61\nload G Vy=280\n");
    EXPECT_NEAR(r.sheet.totals.Ix, 4.284e4, 5);  // the book gives four figures
    const LoadCaseEffects& e = r.loads.cases.at(0);
    ASSERT_EQ(e.flows.size(), 2u);
    for (const JointFlow& f : e.flows) {
        SCOPED_TRACE(f.joint);
        EXPECT_NEAR(std::fabs(f.Qx), 610, kTol);
        EXPECT_EQ(f.lines, 1);
        // 1994 lb/in for each of the joint's two fillets, as the book rounds it.
        EXPECT_NEAR(f.qLine / 2 * 1000, 1994, 0.5);
    }
}

}  // namespace

namespace {

// AISC 360 J2.4 for an E70 electrode: phi Rn = 0.75 x 0.60 x 70 x 0.707 w
// per inch, 1.392 kip/in per sixteenth of size (the AISC Manual's Part 8
// figure); Table J2.4's least sizes and J2.2b's greatest along an edge at
// and across their limits.
TEST(FilletWeld, CodeLimitsAtTheirBounds) {
    struct Case {
        double t, least, greatest;
    };
    const Case cases[] = {{0.1875, 0.125, 0.1875}, {0.25, 0.125, 0.1875}, {0.3125, 0.1875, 0.25},
                          {0.5, 0.1875, 0.4375},   {0.625, 0.25, 0.5625}, {0.75, 0.25, 0.6875},
                          {0.875, 0.3125, 0.8125}, {2, 0.3125, 1.9375}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_DOUBLE_EQ(LeastFilletSize(c.t), c.least);
        EXPECT_DOUBLE_EQ(GreatestFilletSizeAlongEdge(c.t), c.greatest);
    }
}

// Gere's plate girder (above) with E70 welds: each fillet carries 1.994
// kip/in, which 1.392 kip/in per sixteenth covers with 1.43 sixteenths, so
// 1/8 in would do; Table J2.4 asks 3/16 for the 5/16 web. Intermittent 3/16 x
// 2 in segments: the pitch p with 2 x 1.392 x 3 x 2 = q p.
TEST(FilletWeld, PlateGirderFlangeWeldsForE70) {
    const std::string girder =
        "PL W=20 T=1 X=0 Y=0\nPL W=5/16 T=60 X=9.84375 Y=1\nPL W=20 T=1 X=0 Y=61\nload G Vy=280\n";
    const SheetRecord r = RecordOf(girder, {70, 2});
    const JointFlow& f = r.loads.cases.at(0).flows.at(0);
    const FilletWeld& w = f.weld;
    ASSERT_TRUE(w.sized);
    EXPECT_NEAR(w.strengthPerSize / 16, 1.392, 0.0005);
    EXPECT_NEAR(w.required * 16, 1.994 / 1.392, 0.002);
    EXPECT_DOUBLE_EQ(w.thinner, 0.3125);
    EXPECT_DOUBLE_EQ(w.least, 0.1875);
    EXPECT_DOUBLE_EQ(w.size, 0.1875);
    EXPECT_TRUE(w.fits);
    EXPECT_DOUBLE_EQ(w.leastSegment, 1.5);  // 4 w = 0.75 in, less than 1.5 in
    EXPECT_TRUE(w.segmentLongEnough);
    EXPECT_NEAR(w.pitch, 2 * 1.392 * 3 * 2 / f.qLine, 0.002);

    EXPECT_EQ(WeldWarnings(r), std::vector<std::string>{});
    // An electrode with no load case sizes nothing, and says so.
    const SheetRecord unloaded = RecordOf("PL W=20 T=1 X=0 Y=0\nPL W=5/16 T=60 X=9.84375 Y=1\n", {70, 0});
    EXPECT_TRUE(unloaded.loads.cases.empty());
    EXPECT_EQ(unloaded.loads.warnings,
              std::vector<std::string>{"an electrode is given but no load case: welds are "
                                       "sized for a load case's shear flow, so none is sized"});

    // Segments shorter than 1.5 in are refused by J2.2b, and the sheet's
    // warnings say so.
    const SheetRecord shortSegments = RecordOf(girder, {70, 1});
    EXPECT_FALSE(shortSegments.loads.cases.at(0).flows.at(0).weld.segmentLongEnough);
    // Both flanges' joints: the same size by symmetry.
    EXPECT_EQ(
        WeldWarnings(shortSegments),
        (std::vector<std::string>{
            "load case G: joint 1: intermittent segments of 1.000 in are shorter than the least, 1.500 in (J2.2b)",
            "load case G: joint 2: intermittent segments of 1.000 in are shorter than the least, 1.500 in (J2.2b)"}));
    // Ten times the shear: a size above Table J2.4's least, rounded up to 1/16.
    const SheetRecord heavy = RecordOf(
        "PL W=20 T=1 X=0 Y=0\nPL W=5/16 T=60 X=9.84375 Y=1\nPL W=20 T=1 X=0 Y=61\nload G Vy=2800\n", {70, 2});
    const FilletWeld& h = heavy.loads.cases.at(0).flows.at(0).weld;
    EXPECT_NEAR(h.required, 10 * w.required, 1e-9);
    EXPECT_DOUBLE_EQ(h.size, std::ceil(h.required * 16) / 16);
    // Segments of the adopted size always reach at least their own length.
    EXPECT_NEAR(h.pitch, 2 * 1.392 * (h.size * 16) * 2 / heavy.loads.cases.at(0).flows.at(0).qLine, 0.01);
    EXPECT_GE(h.pitch, h.segment);
}

// A cover plate on a 1/4 in flange: the fillets run along the flange's edge,
// so J2.2b caps them at 3/16; a flow that needs more is flagged.
TEST(FilletWeld, SizeAboveTheEdgeLimitIsFlagged) {
    const SheetRecord r = RecordOf("W D=10 Tw=0.25 Bf=5 Tf=0.25 X=0 Y=0\nPL W=6 T=1 X=-0.5 Y=10\nload V Vy=400\n",
                                   {70, 0});
    const FilletWeld& w = r.loads.cases.at(0).flows.at(0).weld;
    ASSERT_TRUE(w.sized);
    EXPECT_EQ(w.edgeColumn, 1);
    EXPECT_DOUBLE_EQ(w.greatest, 0.1875);
    EXPECT_GT(w.size, w.greatest);
    EXPECT_FALSE(w.fits);
    EXPECT_EQ(w.segment, 0);
    // By hand: Ybar = 87.375 / 10.875 = 8.0345, Ix = 159.15, Q of the plate
    // 6 x 2.4655 = 14.793, q = 400 Q / Ix = 37.18 kip/in; two E70 fillets of
    // 0.75 x 0.6 x 70 x 0.707 = 22.27 kip/in per inch of size need 0.835 in,
    // which is 7/8 in sixteenths. The sheet's warnings name it.
    const std::vector<std::string> warnings = WeldWarnings(r);
    EXPECT_EQ(warnings, std::vector<std::string>{"load case V: joint 1: the fillet weld adopted, 7/8 in, is larger "
                                                 "than the greatest along the edge of column 1, 3/16 in (J2.2b): "
                                                 "the joint needs another weld"});
    for (const std::string& warning : warnings)
        EXPECT_NE(std::find(r.sheet.warnings.begin(), r.sheet.warnings.end(), warning), r.sheet.warnings.end());
}

// Two L4X4X1/2 hung legs down under a 10 x 1/2 plate, mirror images (turned
// 180 and 270): each joint runs along the top of the flat leg, whose toe is
// an edge of 1/2 in material, so J2.2b caps both at 1/2 - 1/16 = 7/16 in.
TEST(FilletWeld, MirroredAnglesUnderAPlateMeetTheSameEdgeLimit) {
    const SheetRecord r = RecordOf(
        "PL W=10 T=.5 X=-5 Y=0\nL V=4 H=4 T=.5 X=-.25 Y=0 rot=180\nL V=4 H=4 T=.5 X=.25 Y=0 rot=270\n"
        "load V Vy=10\n",
        {70, 0});
    const std::vector<JointFlow>& flows = r.loads.cases.at(0).flows;
    ASSERT_EQ(flows.size(), 2u);
    for (const JointFlow& f : flows) {
        SCOPED_TRACE(f.joint);
        ASSERT_TRUE(f.weld.sized);
        EXPECT_DOUBLE_EQ(f.weld.thinner, 0.5);
        EXPECT_TRUE(f.weld.alongEdge);
        EXPECT_DOUBLE_EQ(f.weld.edgeThickness, 0.5);
        EXPECT_DOUBLE_EQ(f.weld.greatest, 0.4375);
    }
}

// An 8 x 6 x 1/2 tube against a 10 x 1/2 side plate longer than it: the
// contact ends at the tube's top and bottom walls, which run away from the
// plate, so the fillets lie in T corners, along no edge, and J2.2b sets no
// greatest size; the thinner part is the 1/2 in wall or plate.
TEST(FilletWeld, TubeAgainstALongerPlateIsATJoint) {
    const SheetRecord r = RecordOf("TS V=8 H=6 T=.5 X=0 Y=0\nPL W=.5 T=10 X=6 Y=-1\nload V Vx=5\n", {70, 0});
    const FilletWeld& w = r.loads.cases.at(0).flows.at(0).weld;
    ASSERT_TRUE(w.sized);
    EXPECT_DOUBLE_EQ(w.thinner, 0.5);
    EXPECT_FALSE(w.alongEdge);
    EXPECT_TRUE(std::isinf(w.greatest));

    // Two channels back to back, webs 0.3 in against flanges 0.4 in: the
    // thinner part joined is a web, and the flush ends leave no edge.
    const SheetRecord channels = RecordOf(
        "C D=9 Tw=.3 Bf=2.5 Tf=.4 X=0 Y=0\nC D=9 Tw=.3 Bf=2.5 Tf=.4 X=0 Y=9 rot=180\nload V Vx=5\n", {70, 0});
    const FilletWeld& c = channels.loads.cases.at(0).flows.at(0).weld;
    EXPECT_DOUBLE_EQ(c.thinner, 0.3);
    EXPECT_FALSE(c.alongEdge);
}

}  // namespace
