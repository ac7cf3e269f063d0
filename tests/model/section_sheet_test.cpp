#include "model/section_sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "model/component_properties.h"
#include "model/model_fixtures.h"
#include "model/section_totals.h"
#include "support/section_polygons.h"

namespace {

constexpr double kRelativeTolerance = 1e-9;

// |actual - expected| within the relative tolerance of the larger magnitude
// (or of 1 for values near zero).
testing::AssertionResult Near(double actual, double expected, double tolerance = kRelativeTolerance) {
    const double scale = std::max({1.0, std::fabs(actual), std::fabs(expected)});
    if (std::fabs(actual - expected) <= tolerance * scale) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "got " << actual << ", expected " << expected;
}

// The moment of inertia about the centroidal axis at `degrees` from x.
double MomentAbout(double ix, double iy, double ixy, double degrees) {
    const double a = degrees * std::numbers::pi / 180;
    return ix * std::cos(a) * std::cos(a) + iy * std::sin(a) * std::sin(a) - ixy * std::sin(2 * a);
}

// Entries placed in columns 1, 2, ..., each computed as the entry form leaves
// it; the totals and the sheet computed from them by the program.
class SectionSheetTable : public testing::Test {
protected:
    void SetUp() override {
        ResetShapeTable();
        columnCount = kMaxColumns;
    }
    void TearDown() override { ResetShapeTable(); }

    void Set(const std::vector<ShapeEntry>& entries) {
        ResetShapeTable();
        columnCount = kMaxColumns;
        int column = 1;
        for (ShapeEntry entry : entries) {
            ComputeEntryProperties(entry);
            ShapeTable[column++] = entry;
        }
        ComputeSectionTotals(SectionTotals);
    }

    static SectionSheetRecord Sheet() { return ComputeSectionSheet(SectionTotals); }

    static bool HasWarning(const SectionSheetRecord& sheet, const std::string& text) {
        return std::any_of(sheet.warnings.begin(), sheet.warnings.end(),
                           [&](const std::string& w) { return w.find(text) != std::string::npos; });
    }
};

ShapeEntry Plate(double w, double t, double x = 0, double y = 0, double rotation = 0) {
    return MakeEntry("P", {0, 0, w, t}, rotation, x, y);
}

TEST_F(SectionSheetTable, PlateHasNoProductAndItsClosedFormMomentsAndModuli) {
    struct Case {
        double w, t, rotation, x, y;
    };
    for (const Case& c :
         {Case{8, 0.5, 0, 0, 0}, Case{8, 0.5, 90, 3, -2}, Case{2, 6, 180, 1, 1}, Case{0.5, 12, 270, -4, 7}}) {
        Set({Plate(c.w, c.t, c.x, c.y, c.rotation)});
        const SectionSheetRecord s = Sheet();
        const bool quarter = c.rotation == 90 || c.rotation == 270;
        // Sizes along the global axes.
        const double sizeX = quarter ? c.t : c.w, sizeY = quarter ? c.w : c.t;
        const double ix = sizeX * std::pow(sizeY, 3) / 12, iy = sizeY * std::pow(sizeX, 3) / 12;
        SCOPED_TRACE(testing::Message() << "plate " << c.w << " x " << c.t << " at " << c.rotation);
        EXPECT_TRUE(Near(s.Ixy, 0));
        EXPECT_TRUE(Near(s.I1, std::max(c.w * std::pow(c.t, 3), c.t * std::pow(c.w, 3)) / 12));
        EXPECT_TRUE(Near(s.I2, std::min(c.w * std::pow(c.t, 3), c.t * std::pow(c.w, 3)) / 12));
        // The axis of I1 is the global axis about which the plate is deep.
        EXPECT_TRUE(Near(s.principalAngle, ix > iy ? 0 : 90, 1e-8)) << s.principalAngle;
        EXPECT_TRUE(Near(s.Sxtop, ix / (sizeY / 2)));
        EXPECT_TRUE(Near(s.Sxbottom, ix / (sizeY / 2)));
        EXPECT_TRUE(Near(s.Syleft, iy / (sizeX / 2)));
        EXPECT_TRUE(Near(s.Syright, iy / (sizeX / 2)));
        EXPECT_TRUE(s.warnings.empty()) << s.warnings.front();
    }
}

TEST_F(SectionSheetTable, SymmetricIShapeWithCoverPlatesHasPrincipalAxesOnTheGlobalOnes) {
    // W 10 x 5 between two 8 x 0.5 plates centred on it.
    Set({MakeEntry("W", {10, 0.25, 5, 0.5}), Plate(8, 0.5, -1.5, 10), Plate(8, 0.5, -1.5, -0.5)});
    const SectionSheetRecord s = Sheet();
    const double ix = 128.10416666666666 + 2 * (8 * 0.125 / 12 + 4 * 5.25 * 5.25);
    const double iy = 10.428385416666666 + 2 * (0.5 * 512 / 12);
    EXPECT_TRUE(Near(SectionTotals.Ix, ix));
    EXPECT_TRUE(Near(SectionTotals.Iy, iy));
    EXPECT_TRUE(Near(s.Ixy, 0));
    EXPECT_TRUE(Near(s.I1, ix));
    EXPECT_TRUE(Near(s.I2, iy));
    EXPECT_TRUE(Near(s.principalAngle, 0));
    EXPECT_TRUE(Near(s.top, 10.5));
    EXPECT_TRUE(Near(s.bottom, -0.5));
    EXPECT_TRUE(Near(s.left, -1.5));
    EXPECT_TRUE(Near(s.right, 6.5));
    EXPECT_TRUE(Near(s.Sxtop, ix / 5.5));
    EXPECT_TRUE(Near(s.Sxbottom, ix / 5.5));
    EXPECT_TRUE(Near(s.Syleft, iy / 4));
    EXPECT_TRUE(Near(s.Syright, iy / 4));
    EXPECT_TRUE(s.warnings.empty()) << s.warnings.front();
}

TEST_F(SectionSheetTable, ZOfThreePlatesHasItsClosedFormProductAndPrincipalMoments) {
    // Web tw x d standing on the origin, top flange b x tf to its right,
    // bottom flange to its left: point-symmetric about the web's centre.
    const double tw = 0.5, d = 12, b = 4, tf = 0.75;
    Set({Plate(tw, d), Plate(b, tf, tw, d - tf), Plate(b, tf, -b, 0)});
    const SectionSheetRecord s = Sheet();
    const double af = b * tf;
    const double ix = tw * d * d * d / 12 + 2 * (b * tf * tf * tf / 12 + af * std::pow((d - tf) / 2, 2));
    const double iy = d * tw * tw * tw / 12 + 2 * (tf * b * b * b / 12 + af * std::pow((b + tw) / 2, 2));
    const double ixy = 2 * af * ((b + tw) / 2) * ((d - tf) / 2);
    EXPECT_TRUE(Near(SectionTotals.Xbar, tw / 2));
    EXPECT_TRUE(Near(SectionTotals.Ybar, d / 2));
    EXPECT_TRUE(Near(SectionTotals.Ix, ix));
    EXPECT_TRUE(Near(SectionTotals.Iy, iy));
    EXPECT_TRUE(Near(s.Ixy, ixy));
    // The principal moments are the extremes of the moment over all axes,
    // reached at the stated angle and at right angles to it.
    EXPECT_TRUE(Near(s.I1 + s.I2, ix + iy));
    EXPECT_TRUE(Near(s.I1 * s.I2, ix * iy - ixy * ixy));
    EXPECT_TRUE(Near(MomentAbout(ix, iy, ixy, s.principalAngle), s.I1));
    EXPECT_TRUE(Near(MomentAbout(ix, iy, ixy, s.principalAngle + 90), s.I2));
    for (double a = -90; a <= 90; a += 0.5) EXPECT_LE(MomentAbout(ix, iy, ixy, a), s.I1 * (1 + 1e-12)) << a;
    // Flanges up-right and down-left: the major axis leans clockwise.
    EXPECT_LT(s.principalAngle, 0);
    EXPECT_GT(s.principalAngle, -45);
    EXPECT_TRUE(s.warnings.empty()) << s.warnings.front();
}

TEST_F(SectionSheetTable, SingleAngleHasTheComponentsOwnLeastMomentAndAxis) {
    struct Case {
        double v, h, t, rotation;
    };
    for (const Case& c : {Case{6, 4, 0.5, 0}, Case{6, 4, 0.5, 90}, Case{6, 4, 0.5, 180}, Case{6, 4, 0.5, 270},
                          Case{4, 4, 0.5, 0}, Case{4, 4, 0.5, 90}, Case{8, 3, 1, 270}}) {
        Set({MakeEntry("L", {c.v, 0, c.h, c.t}, c.rotation, 2, 3)});
        const ShapeEntry& e = ShapeTable[1];
        const SectionSheetRecord s = Sheet();
        SCOPED_TRACE(testing::Message() << "L " << c.v << " x " << c.h << " x " << c.t << " at " << c.rotation);
        EXPECT_TRUE(Near(s.I2, e.rz * e.rz * e.area));
        // Theta names the same axis, up to a half turn.
        double theta = std::fmod(e.principalAngle, 180.0);
        if (theta > 90) theta -= 180;
        EXPECT_TRUE(Near(s.principalAngle, theta, 1e-8)) << s.principalAngle << " vs " << e.principalAngle;
        // The unturned angle with its legs along +x and +y has a negative product.
        EXPECT_EQ(std::signbit(s.Ixy), c.rotation == 0 || c.rotation == 180);
    }
}

// The global outline of every column that takes part, integrated as plain
// geometry: an independent computation of the same figures.
CentroidalProperties PolygonProperties(const OutlinePoint& reference) {
    AreaIntegrals sum;
    for (int column = 1; column <= columnCount; ++column)
        if (!ShapeTable[column].designation.empty())
            sum = sum + IntegrateOutline(PlacedOutline(ShapeTable[column]), reference);
    return Centroidal(sum, reference);
}

void PolygonExtremes(double& top, double& bottom, double& left, double& right) {
    top = right = -1e300;
    bottom = left = 1e300;
    for (int column = 1; column <= columnCount; ++column) {
        if (ShapeTable[column].designation.empty()) continue;
        const ComponentOutline o = PlacedOutline(ShapeTable[column]);
        for (const OutlinePolygon& polygon : o.polygons)
            for (const OutlinePoint& p : polygon.vertices) {
                top = std::max(top, p.y), bottom = std::min(bottom, p.y);
                right = std::max(right, p.x), left = std::min(left, p.x);
            }
        for (const OutlineCircle& c : o.circles) {
            top = std::max(top, c.centre.y + c.radius), bottom = std::min(bottom, c.centre.y - c.radius);
            right = std::max(right, c.centre.x + c.radius), left = std::min(left, c.centre.x - c.radius);
        }
    }
}

TEST_F(SectionSheetTable, AgreesWithTheIntegratedOutlines) {
    const std::vector<std::vector<ShapeEntry>> assemblies = {
        // Two channels back to back with a plate across their tops.
        {MakeEntry("C", {8, 0.3, 2.5, 0.4}, 180, 0, 8), MakeEntry("C", {8, 0.3, 2.5, 0.4}, 0, 0.5, 0),
         Plate(6, 0.5, -2.5, 8)},
        // An angle pair, a tee and a tube, every quarter turn.
        {MakeEntry("L", {6, 0, 4, 0.5}, 0, 0, 0), MakeEntry("L", {5, 0, 3, 0.375}, 90, 0, 0),
         MakeEntry("T", {6, 0.5, 8, 1}, 180, 8, 12), MakeEntry("S", {6, 0, 4, 0.25}, 270, 8, 12)},
        // A pipe on an I-beam laid on its side, and a plate standing off.
        {MakeEntry("W", {10, 0.25, 5, 0.5}, 90, 10, 0), MakeEntry("R", {4, 0, 0, 0.25}, 0, 5, 7),
         Plate(3, 0.5, 12, -3, 270)},
    };
    for (size_t i = 0; i < assemblies.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "assembly " << i);
        Set(assemblies[i]);
        const SectionSheetRecord s = Sheet();
        const CentroidalProperties p = PolygonProperties({SectionTotals.Xbar, SectionTotals.Ybar});
        // The pipe's program formulas take pi to ten digits.
        const double tolerance = 1e-8;
        EXPECT_TRUE(Near(SectionTotals.A, p.area, tolerance));
        EXPECT_TRUE(Near(SectionTotals.Xbar, p.centroid.x, tolerance));
        EXPECT_TRUE(Near(SectionTotals.Ybar, p.centroid.y, tolerance));
        EXPECT_TRUE(Near(SectionTotals.Ix, p.ix, tolerance));
        EXPECT_TRUE(Near(SectionTotals.Iy, p.iy, tolerance));
        EXPECT_TRUE(Near(s.Ixy, p.ixy, tolerance));
        EXPECT_TRUE(Near(s.I1, p.iMax, tolerance));
        EXPECT_TRUE(Near(s.I2, p.iMin, tolerance));
        EXPECT_TRUE(Near(s.principalAngle, p.majorAngle, 1e-7));
        double top = 0, bottom = 0, left = 0, right = 0;
        PolygonExtremes(top, bottom, left, right);
        EXPECT_TRUE(Near(s.top, top));
        EXPECT_TRUE(Near(s.bottom, bottom));
        EXPECT_TRUE(Near(s.left, left));
        EXPECT_TRUE(Near(s.right, right));
        EXPECT_TRUE(Near(s.Sxtop, p.ix / (top - p.centroid.y), tolerance));
        EXPECT_TRUE(Near(s.Syleft, p.iy / (p.centroid.x - left), tolerance));
    }
}

TEST_F(SectionSheetTable, LedgerColumnsAddUpToTheTotals) {
    Set({MakeEntry("W", {10, 0.25, 5, 0.5}), MakeEntry("L", {6, 0, 4, 0.5}, 90, 5, 10),
         MakeEntry("R", {4, 0, 0, 0.25}, 0, -2, 5), ShapeEntry{}, MakeEntry("C", {6, 0.5, 2, 0.5}, 270, 0, 0)});
    const SectionSheetRecord s = Sheet();
    ASSERT_EQ(s.components.size(), 4u);
    EXPECT_EQ(s.components[3].column, 5) << "an empty column takes no line; the others keep their numbers";
    double a = 0, w = 0, axc = 0, ayc = 0, ix = 0, iy = 0, ixy = 0;
    for (const ComponentLedger& c : s.components) {
        a += c.entry.area;
        w += c.entry.weight;
        axc += c.areaXc;
        ayc += c.areaYc;
        ix += c.entry.ix + c.transferX;
        iy += c.entry.iy + c.transferY;
        ixy += c.ixy + c.transferXY;
        EXPECT_DOUBLE_EQ(c.areaXc, c.entry.area * c.xc);
        EXPECT_DOUBLE_EQ(c.transferX, c.entry.area * std::pow(c.yc - SectionTotals.Ybar, 2));
        EXPECT_DOUBLE_EQ(c.transferY, c.entry.area * std::pow(c.xc - SectionTotals.Xbar, 2));
    }
    EXPECT_DOUBLE_EQ(a, SectionTotals.A);
    EXPECT_DOUBLE_EQ(w, SectionTotals.Wgt);
    EXPECT_DOUBLE_EQ(axc / a, SectionTotals.Xbar);
    EXPECT_DOUBLE_EQ(ayc / a, SectionTotals.Ybar);
    EXPECT_DOUBLE_EQ(axc, s.sumAreaXc);
    EXPECT_DOUBLE_EQ(ix, SectionTotals.Ix);
    EXPECT_DOUBLE_EQ(iy, SectionTotals.Iy);
    EXPECT_DOUBLE_EQ(ixy, s.Ixy);
}

TEST_F(SectionSheetTable, ModulusOfAFibreTooCloseToTheCentroidIsNoNumber) {
    // A plate T thick has its top and bottom fibres T / 2 from the centroid:
    // here exactly 0.01, with the centroid on y = 0.
    Set({Plate(8, 0.02, 0, -0.01)});
    ASSERT_EQ(SectionTotals.Ybar, 0);
    EXPECT_TRUE(std::isnan(Sheet().Sxtop));
    EXPECT_TRUE(std::isnan(Sheet().Sxbottom));
    EXPECT_TRUE(std::isfinite(Sheet().Syleft));
    Set({Plate(8, 0.021)});
    EXPECT_TRUE(Near(Sheet().Sxtop, 8 * std::pow(0.021, 3) / 12 / 0.0105));
    // No component: no fibre, no modulus.
    Set({});
    const SectionSheetRecord s = Sheet();
    for (double v : {s.top, s.bottom, s.left, s.right, s.Sxtop, s.Sxbottom, s.Syleft, s.Syright})
        EXPECT_TRUE(std::isnan(v));
    EXPECT_TRUE(HasWarning(s, "holds no component"));
}

TEST(SectionSheet, PrincipalAngleStaysAboveMinusNinetyAndAtMostNinety) {
    struct Case {
        double ix, iy, ixy, angle;
    };
    for (const Case& c : {Case{2, 1, 0, 0}, Case{1, 2, 0, 90}, Case{1, 2, -0.0, 90}, Case{1, 1, 0, 0},
                          Case{1, 1, -1, 45}, Case{1, 1, 1, -45}, Case{1, 2, 1e-300, 90},
                          // Apart by far more than rounding: a definite axis.
                          Case{1, 1 + 1e-9, 0, 90}, Case{1, 1, 1e-9, -45}}) {
        const PrincipalMoments p = PrincipalMomentsOf(c.ix, c.iy, c.ixy);
        EXPECT_GT(p.angle, -90) << c.ix << " " << c.iy << " " << c.ixy;
        EXPECT_LE(p.angle, 90);
        EXPECT_TRUE(Near(p.angle, c.angle, 1e-8)) << c.ix << " " << c.iy << " " << c.ixy;
        EXPECT_FALSE(std::signbit(p.angle) && p.angle == 0) << "no angle of -0";
        EXPECT_GE(p.i1, p.i2);
    }
}

TEST_F(SectionSheetTable, SectionEqualAboutEveryAxisHasEqualPrincipalMomentsAndTheXAxis) {
    // Four 0.3 x 0.3 plates making a square, and a square tube turned a
    // quarter: Ix and Iy are equal but for rounding in the sums, which must
    // not turn into an arbitrary principal axis (the square gave 86.437).
    const std::vector<std::vector<ShapeEntry>> sections = {
        {Plate(0.3, 0.3, 0.1, 0.7), Plate(0.3, 0.3, 0.4, 0.7), Plate(0.3, 0.3, 0.1, 1), Plate(0.3, 0.3, 0.4, 1)},
        {MakeEntry("S", {5, 0, 5, 0.3}, 90, 0.1, 0.7)},
        {MakeEntry("R", {4, 0, 0, 0.25}, 0, 3, -2)},
    };
    for (size_t i = 0; i < sections.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "section " << i);
        Set(sections[i]);
        const SectionSheetRecord s = Sheet();
        EXPECT_TRUE(Near(SectionTotals.Ix, SectionTotals.Iy, 1e-12));
        EXPECT_EQ(s.I1, s.I2);
        EXPECT_TRUE(Near(s.I1, SectionTotals.Ix));
        EXPECT_EQ(s.principalAngle, 0);
    }
}

// A polygon of material takes part in the overlap with rectangles by its
// area, holes and concave corners included; a touch or an overlap within the
// contact tolerance is none.
TEST(MaterialPolygons, OverlapRectanglesByTheAreaTheyShare) {
    MaterialOutline ell;  // an L: the square 0..4 less the square 1..4 x 1..4
    ell.polygons.push_back({{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}}, {}, 1});
    MaterialOutline ring;  // the square 0..4 with the hole 1..3 (clockwise)
    ring.polygons.push_back({{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {{{1, 1}, {1, 3}, {3, 3}, {3, 1}}}, 1});
    const auto rectangle = [](double x0, double y0, double x1, double y1) {
        MaterialOutline o;
        o.rectangles.push_back({x0, y0, x1, y1});
        return o;
    };
    struct Case {
        const char* what;
        const MaterialOutline& polygon;
        MaterialOutline other;
        bool overlap;
    };
    const Case cases[] = {
        {"in the L's notch, inside its bounding box", ell, rectangle(2, 2, 3, 3), false},
        {"across the L's lower arm", ell, rectangle(3, 0.5, 5, 2), true},
        {"on the lower arm's top face", ell, rectangle(2, 1, 3, 2), false},
        {"four ten-thousandths into the arm", ell, rectangle(2, 0.9996, 3, 2), false},
        {"two thousandths into the arm", ell, rectangle(2, 0.998, 3, 2), true},
        {"over the L's inner corner", ell, rectangle(0.5, 0.5, 1.5, 1.5), true},
        {"in the ring's hole", ring, rectangle(1.5, 1.5, 2.5, 2.5), false},
        {"over the hole's edge", ring, rectangle(0.5, 0.5, 1.5, 1.5), true},
        {"around the whole ring", ring, rectangle(-1, -1, 5, 5), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OutlinesOverlap(c.polygon, c.other), c.overlap) << c.what;
        EXPECT_EQ(OutlinesOverlap(c.other, c.polygon), c.overlap) << c.what;
    }
}

struct PairCase {
    const char* what;
    ShapeEntry first, second;
    bool overlap;
    bool touch;
};

TEST_F(SectionSheetTable, OverlappingAndUnjoinedComponentsAreWarnedAbout) {
    const ShapeEntry beam = MakeEntry("W", {10, 0.25, 5, 0.5});
    const ShapeEntry pipe = MakeEntry("R", {4, 0, 0, 0.25}, 0, 0, 0);  // radius 2, bore 1.75
    const PairCase cases[] = {
        {"plate across the beam's top flange", beam, Plate(8, 0.5, -1.5, 9.75), true, true},
        {"plate on the beam's top flange", beam, Plate(8, 0.5, -1.5, 10), false, true},
        {"plate meeting the beam at a corner", beam, Plate(2, 0.5, 5, 10), false, true},
        {"plate a thousandth above the beam", beam, Plate(8, 0.5, -1.5, 10.001), false, false},
        {"plate a thousandth into the beam", beam, Plate(8, 0.5, -1.5, 9.999), true, true},
        {"plate beside the web, between the flanges", beam, Plate(1, 1, 0.5, 4), false, false},
        {"plate against the web", beam, Plate(2.125, 1, 0.25, 4), false, true},
        {"beam turned onto its side, flange on a plate", MakeEntry("W", {10, 0.25, 5, 0.5}, 90, 0, 0),
         Plate(10, 1, -10, -1), false, true},
        {"pipe resting on a plate", pipe, Plate(6, 0.5, -3, -2.5), false, true},
        {"pipe sunk into a plate", pipe, Plate(6, 0.5, -3, -2.25), true, true},
        {"plate inside the bore", pipe, Plate(1, 1, -0.5, -0.5), false, false},
        {"plate through the bore and the wall", pipe, Plate(5, 0.2, -2.5, -0.1), true, true},
        {"plate clear of the pipe's corner", pipe, Plate(1, 1, 1.5, 1.5), false, false},
        {"pipes side by side", pipe, MakeEntry("R", {4, 0, 0, 0.25}, 0, 4, 0), false, true},
        {"pipes crossing", pipe, MakeEntry("R", {4, 0, 0, 0.25}, 0, 3, 0), true, true},
        {"pipe inside a pipe's bore", MakeEntry("R", {8, 0, 0, 0.5}, 0, 0, 0), pipe, false, false},
        {"pipe inside a pipe's bore, listed first", pipe, MakeEntry("R", {8, 0, 0, 0.5}, 0, 1, 0), false, false},
        {"pipe fitting a pipe's bore", MakeEntry("R", {8, 0, 0, 0.5}, 0, 0, 0), MakeEntry("R", {7, 0, 0, 0.5}, 0, 0, 0),
         false, true},
        {"angles heel to heel", MakeEntry("L", {4, 0, 4, 0.5}), MakeEntry("L", {4, 0, 4, 0.5}, 180), false, true},
        {"angles nested", MakeEntry("L", {4, 0, 4, 0.5}), MakeEntry("L", {4, 0, 4, 0.5}, 0, 0.25, 0.25), true, true},
        {"tube around a plate in its hollow", MakeEntry("S", {6, 0, 4, 0.25}), Plate(2, 2, 1, 2), false, false},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.what);
        Set({c.first, c.second});
        const SectionSheetRecord s = Sheet();
        const std::string d1 = c.first.designation, d2 = c.second.designation;
        EXPECT_EQ(
            HasWarning(s, "components 1 (" + d1 + ") and 2 (" + d2 + ") overlap: the shared area is counted twice"),
            c.overlap);
        EXPECT_EQ(HasWarning(s, "component 1 (" + d1 + ") touches no other"), !c.touch);
        EXPECT_EQ(HasWarning(s, "component 2 (" + d2 + ") touches no other"), !c.touch);
        EXPECT_EQ(s.warnings.size(), (c.overlap ? 1u : 0u) + (c.touch ? 0u : 2u))
            << (s.warnings.empty() ? "" : s.warnings.front());
    }
}

TEST_F(SectionSheetTable, GapsAndOverlapsOfHalfTheLeastTypedDigitAreContact) {
    // A plate 0.6375 thick under a beam 23.5 deep: the stack's top is at
    // 24.1375, which a six-character field can only give as 24.137 or 24.138.
    struct Case {
        double y;
        bool overlap;
        bool joined;
    };
    const Case cases[] = {
        {24.136, true, true},    // 0.0015 into the flange
        {24.137, false, true},   // 0.0005 into it
        {24.1375, false, true},  // exactly on it
        {24.138, false, true},   // 0.0005 above it
        {24.139, false, false},  // 0.0015 above it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "top plate at Y " << c.y);
        Set({Plate(8, 0.6375, -1.5, 0), MakeEntry("W", {23.5, 0.5, 5, 0.75}, 0, 0, 0.6375), Plate(8, 0.5, -1.5, c.y)});
        const SectionSheetRecord s = Sheet();
        EXPECT_EQ(HasWarning(s, "components 2 (W) and 3 (PL) overlap"), c.overlap);
        EXPECT_EQ(HasWarning(s, "component 3 (PL) touches no other"), !c.joined);
        EXPECT_EQ(s.warnings.size(), (c.overlap ? 1u : 0u) + (c.joined ? 0u : 1u))
            << (s.warnings.empty() ? "" : s.warnings.front());
    }
    // Side by side the same holds: a plate 0.0005 right of another touches it.
    Set({Plate(2.125, 1), Plate(1, 1, 2.1255, 0)});
    EXPECT_TRUE(Sheet().warnings.empty());
    Set({Plate(2.125, 1), Plate(1, 1, 2.1265, 0)});
    EXPECT_EQ(Sheet().warnings.size(), 2u);
}

TEST_F(SectionSheetTable, SingleComponentIsNeverUnjoined) {
    Set({Plate(8, 0.5, 30, 30)});
    EXPECT_TRUE(Sheet().warnings.empty());
}

TEST_F(SectionSheetTable, SeparateGroupsAreWarnedAboutWhenEveryComponentTouchesAnother) {
    // Two stacked pairs of plates, far apart, and a lone plate.
    Set({Plate(4, 1), Plate(4, 1, 0, 1), Plate(4, 1, 10, 0), Plate(4, 1, 10, 1)});
    SectionSheetRecord s = Sheet();
    ASSERT_EQ(s.warnings.size(), 1u);
    EXPECT_EQ(s.warnings[0],
              "the groups of components 1, 2; 3, 4 touch one another nowhere: the section acts as one only if its "
              "parts are joined");
    // One pair and a lone plate: the lone plate's warning says it all.
    Set({Plate(4, 1), Plate(4, 1, 0, 1), Plate(4, 1, 10, 0)});
    s = Sheet();
    ASSERT_EQ(s.warnings.size(), 1u);
    EXPECT_TRUE(HasWarning(s, "component 3 (PL) touches no other"));
}

TEST_F(SectionSheetTable, DimensionsOfNoRealSectionAreWarnedAbout) {
    struct Case {
        ShapeEntry entry;
        bool real;
    };
    for (const Case& c : {Case{MakeEntry("W", {10, 0.25, 5, 0.5}), true}, Case{MakeEntry("W", {10, 0.25, 5, 0}), false},
                          Case{MakeEntry("W", {10, 0.25, 5, 6}), false}, Case{MakeEntry("T", {6, 9, 8, 1}), false},
                          Case{MakeEntry("L", {4, 0, 4, -0.5}), false}, Case{MakeEntry("S", {6, 0, 4, 3}), false},
                          Case{MakeEntry("R", {4, 0, 0, 2}), true}, Case{MakeEntry("R", {4, 0, 0, 2.5}), false},
                          Case{Plate(8, 0), false}}) {
        Set({c.entry});
        EXPECT_EQ(HasWarning(Sheet(), "is no real section"), !c.real)
            << c.entry.designation << " " << c.entry.dimD << " " << c.entry.dimTw << " " << c.entry.dimBf << " "
            << c.entry.dimTf;
    }
    // Components whose areas cancel: the centroid falls back to the origin.
    Set({Plate(8, 0.5), Plate(8, -0.5, 0, 3)});
    EXPECT_TRUE(HasWarning(Sheet(), "the total area is 0.01 in^2 or less"));
}

}  // namespace
