#include "model/design/design_figures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "model/design/design_fixture.h"

namespace {

constexpr double Sq(double v) { return v * v; }
constexpr double Cube(double v) { return v * v * v; }

using DesignFigures = DesignSection;

// The principal radii against the principal moments of an independent
// integration of the outline: a single angle (no axis of symmetry along x or
// y), two angles in a star, and two back to back.
TEST_F(DesignFigures, PrincipalRadiiMatchAnIntegrationOfTheOutline) {
    struct Case {
        const char* name;
        std::vector<ShapeEntry> entries;
    };
    const std::vector<Case> cases = {
        {"unequal angle", {Angle(6, 4, 0.5)}},
        {"unequal angle turned", {Angle(6, 4, 0.5, 2, 1, 270)}},
        {"star angles", {Angle(4, 4, 0.5), Angle(4, 4, 0.5, 0, 0, 180)}},
        {"angles back to back", {Angle(6, 4, 0.5), Angle(6, 4, 0.5, 0, 0, 90)}},
        {"angles back to back, point-symmetric", {Angle(6, 4, 0.5), Angle(6, 4, 0.5, 0, 6, 180)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Set(c.entries);
        AreaIntegrals sum;
        for (const ComponentOutline& o : outlines) sum = sum + IntegrateOutline(o, {0, 0});
        const CentroidalProperties p = Centroidal(sum, {0, 0});
        const PrincipalRadii& r = figures.radii;
        EXPECT_TRUE(NearRelative(r.r1, std::sqrt(p.iMax / p.area)));
        EXPECT_TRUE(NearRelative(r.r2, std::sqrt(p.iMin / p.area)));
        // The least axis is square to the greatest; angles compared as axes
        // (modulo 180 degrees).
        const double turn = std::remainder(r.leastAxisAngle - (p.majorAngle + 90), 180.0);
        EXPECT_NEAR(turn, 0, 1e-7);
        EXPECT_GT(r.leastAxisAngle, -90);
        EXPECT_LE(r.leastAxisAngle, 90);
    }
    // The star: the least moment is about the line through both angles'
    // centroids, at 45 degrees.
    Set({Angle(4, 4, 0.5), Angle(4, 4, 0.5, 0, 0, 180)});
    EXPECT_NEAR(figures.radii.leastAxisAngle, 45, 1e-7);
}

// Capacities for Fy: My = Fy Sx,min, Mp = Fy Z about each axis, Py = Fy A,
// from the closed forms of the symmetric I-shape.
TEST_F(DesignFigures, CapacitiesOfTheIShape) {
    const double d = 10, tw = 0.25, bf = 5, tf = 0.5, fy = 50;
    Set({IShape(d, tw, bf, tf)}, fy);
    const SectionCapacities& c = figures.capacities;
    ASSERT_TRUE(c.given);
    const double ix = bf * Cube(d) / 12 - (bf - tw) * Cube(d - 2 * tf) / 12;
    const double iy = 2 * tf * Cube(bf) / 12 + (d - 2 * tf) * Cube(tw) / 12;
    EXPECT_DOUBLE_EQ(c.fy, fy);
    EXPECT_TRUE(NearRelative(c.Myx, fy * ix / (d / 2)));
    EXPECT_TRUE(NearRelative(c.Myy, fy * iy / (bf / 2)));
    EXPECT_TRUE(NearRelative(c.Mpx, fy * 28.8125));
    EXPECT_TRUE(NearRelative(c.Mpy, fy * 6.390625));
    EXPECT_TRUE(NearRelative(c.Py, fy * (2 * bf * tf + (d - 2 * tf) * tw)));

    // No yield stress, no capacities.
    Set({IShape(d, tw, bf, tf)});
    EXPECT_FALSE(figures.capacities.given);
    // A tee: the least modulus is the one to the tip of the stem.
    Set({Tee(6, 0.5, 6, 0.5)}, 36);
    EXPECT_TRUE(NearRelative(figures.capacities.Myx, 36 * std::min(sheet.Sxtop, sheet.Sxbottom)));
    EXPECT_TRUE(NearRelative(figures.capacities.Myx, 36 * sheet.Sxtop));
}

// Overlapping parts count twice, in the plastic figures as in the elastic
// ones, and the sheet says so beside them.
TEST_F(DesignFigures, OverlapIsCountedTwiceAndSaid) {
    // Two 4 x 1 plates in the same place: twice one plate's Z.
    Set({Plate(4, 1), Plate(4, 1)});
    EXPECT_TRUE(figures.overlapCountedTwice);
    EXPECT_TRUE(HasWarning("count the shared material twice"));
    ASSERT_TRUE(figures.plastic.available);
    EXPECT_TRUE(NearRelative(figures.plastic.x.Z, 2 * 4 * Sq(1) / 4));
    EXPECT_TRUE(NearRelative(figures.plastic.y.Z, 2 * 1 * Sq(4) / 4));
    // A plate sunk half into the top flange: the direct integration, which
    // adds outlines as they are, agrees.
    Set({IShape(10, 0.25, 5, 0.5), Plate(6, 0.5, -0.5, 9.75)});
    EXPECT_TRUE(figures.overlapCountedTwice);
    const double yp = figures.plastic.x.level;
    EXPECT_TRUE(NearRelative(figures.plastic.x.Z, PlasticModulusAbout(outlines, CutAxis::Horizontal, yp)));
    const CutIntegrals direct = IntegrateCut(outlines, CutAxis::Horizontal, yp);
    EXPECT_TRUE(NearRelative(direct.areaBelow, direct.areaAbove));
    // Parts that only touch overlap nowhere.
    Set({IShape(10, 0.25, 5, 0.5), Plate(6, 0.5, -0.5, 10)});
    EXPECT_FALSE(figures.overlapCountedTwice);
    EXPECT_FALSE(HasWarning("count the shared material twice"));
}

// The width-to-thickness ratio of every part, by the free and clear widths.
TEST_F(DesignFigures, SlendernessOfEveryPart) {
    struct Part {
        const char* part;
        double width, thickness;
    };
    struct Case {
        ShapeEntry entry;
        std::vector<Part> parts;
    };
    const std::vector<Case> cases = {
        {IShape(10, 0.25, 5, 0.5), {{"flanges", (5 - 0.25) / 2, 0.5}, {"web", 10 - 2 * 0.5, 0.25}}},
        {Channel(9, 0.3, 2.5, 0.4), {{"flanges", 2.5 - 0.3, 0.4}, {"web", 9 - 2 * 0.4, 0.3}}},
        {Tee(6, 0.4, 7, 0.6, 0, 0, 180), {{"flange", (7 - 0.4) / 2, 0.6}, {"stem", 6 - 0.6, 0.4}}},
        {Angle(6, 4, 0.5), {{"leg V", 6 - 0.5, 0.5}, {"leg H", 4 - 0.5, 0.5}}},
        {Tube(8, 4, 0.25), {{"walls along H", 4 - 2 * 0.25, 0.25}, {"walls along V", 8 - 2 * 0.25, 0.25}}},
        {Plate(12, 0.75, 0, 0, 90), {{"plate", 12, 0.75}}},  // free
        {Pipe(10, 0.25), {{"wall", 10, 0.25}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.kind);
        Set({c.entry});
        ASSERT_EQ(figures.slenderness.size(), c.parts.size());
        for (size_t i = 0; i < c.parts.size(); ++i) {
            const PartSlenderness& s = figures.slenderness[i];
            EXPECT_EQ(s.column, 1);
            EXPECT_EQ(s.part, c.parts[i].part);
            EXPECT_DOUBLE_EQ(s.width, c.parts[i].width);
            EXPECT_DOUBLE_EQ(s.thickness, c.parts[i].thickness);
            EXPECT_DOUBLE_EQ(s.ratio, c.parts[i].width / c.parts[i].thickness);
        }
    }
    // Plates read with their joints: a cover plate wider than the flange is
    // held along the flange's width and stands out beyond it; a narrower one
    // is held across its whole width; a plate standing between two flange
    // plates is a web held at both edges, and the flange plates stand out
    // beyond its faces.
    struct PlateCase {
        const char* name;
        std::vector<ShapeEntry> entries;
        int column;
        std::vector<Part> parts;
    };
    const std::vector<PlateCase> plates = {
        {"wide cover plate",
         {IShape(10, 0.25, 5, 0.5), Plate(8, 0.5, -1.5, 10)},
         2,
         {{"plate between joints", 5, 0.5}, {"plate outstand", 1.5, 0.5}}},
        {"narrow cover plate",
         {IShape(10, 0.25, 5, 0.5), Plate(4, 0.5, 0.5, 10)},
         2,
         {{"plate between joints", 4, 0.5}}},
        {"web plate", {Plate(6, 0.5), Plate(6, 0.5, 0, 8.5), Plate(8, 0.25, 3.125, 0.5, 90)}, 3, {{"plate", 8, 0.25}}},
        // The same web typed W = 1/4, T = 8 unturned: its thickness is
        // still its lesser side.
        {"web plate typed upright",
         {Plate(6, 0.5), Plate(6, 0.5, 0, 8.5), Plate(0.25, 8, 2.875, 0.5)},
         3,
         {{"plate", 8, 0.25}}},
        {"flange plate",
         {Plate(6, 0.5), Plate(6, 0.5, 0, 8.5), Plate(8, 0.25, 3.125, 0.5, 90)},
         1,
         {{"plate between joints", 0.25, 0.5}, {"plate outstand", 2.875, 0.5}}},
    };
    for (const PlateCase& c : plates) {
        SCOPED_TRACE(c.name);
        Set(c.entries);
        std::vector<PartSlenderness> parts;
        for (const PartSlenderness& s : figures.slenderness)
            if (s.column == c.column) parts.push_back(s);
        ASSERT_EQ(parts.size(), c.parts.size());
        for (size_t i = 0; i < c.parts.size(); ++i) {
            EXPECT_EQ(parts[i].part, c.parts[i].part);
            EXPECT_DOUBLE_EQ(parts[i].width, c.parts[i].width);
            EXPECT_DOUBLE_EQ(parts[i].ratio, c.parts[i].width / c.parts[i].thickness);
        }
    }
    Set({Plate(6, 0.5), Plate(6, 0.5, 0, 8.5), Plate(8, 0.25, 3.125, 0.5, 90)});
    EXPECT_EQ(figures.slenderness.back().basis, "W, held at both edges");
    Set({Plate(6, 0.5), Plate(6, 0.5, 0, 8.5), Plate(0.25, 8, 2.875, 0.5)});
    EXPECT_EQ(figures.slenderness.back().basis, "T, held at both edges");

    // A component that is no real section has no ratios (no division by a
    // thickness of 0).
    Set({Plate(6, 0), IShape(10, 0.25, 5, 0.5, 0, 1)});
    ASSERT_EQ(figures.slenderness.size(), 2u);
    EXPECT_EQ(figures.slenderness[0].column, 2);
}

}  // namespace
