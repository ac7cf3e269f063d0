// The flange, web and flexural-torsional figures against closed forms, the
// AISC Design Examples and the AISC Manual's tabulated figures.
#include "model/design/buckling_figures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/design/design_fixture.h"
#include "model/design/element_slenderness.h"
#include "model/torsion/torsion_analysis.h"

namespace {

constexpr double Sq(double v) { return v * v; }
constexpr double Cube(double v) { return v * v * v; }

class Buckling : public DesignSection {
protected:
    // The sheet of the entries, with the torsion analysis when asked.
    const BucklingFigures& Compute(const std::vector<ShapeEntry>& entries, bool torsion = true) {
        Set(entries);
        if (torsion) AddTorsionToSheet(sheet, TorsionSettings{});
        buckling = ComputeBucklingFigures(sheet, figures.plastic);
        return buckling;
    }
    BucklingFigures buckling;
};

// A rectangle for the closed forms: width b along x, height h along y,
// centre (x, y).
struct Rect {
    double b, h, x, y;
    double A() const { return b * h; }
};

struct ClosedForm {
    double A = 0, xbar = 0, ybar = 0, Ix = 0, Iy = 0;
    double cubicY = 0, cubicX = 0;  // integrals of y (x^2 + y^2) and x (x^2 + y^2) about the centroid
};

// Each rectangle's moments about its own centre moved to the centroid: a
// derivation apart from the program's corner-to-corner integration.
ClosedForm Integrate(const std::vector<Rect>& rects) {
    ClosedForm c;
    for (const Rect& r : rects) {
        c.A += r.A();
        c.xbar += r.A() * r.x;
        c.ybar += r.A() * r.y;
    }
    c.xbar /= c.A;
    c.ybar /= c.A;
    for (const Rect& r : rects) {
        const double dx = r.x - c.xbar, dy = r.y - c.ybar, u2 = Sq(r.b) / 12, v2 = Sq(r.h) / 12;
        c.Ix += r.A() * (v2 + Sq(dy));
        c.Iy += r.A() * (u2 + Sq(dx));
        // integral of (dy + v)((dx + u)^2 + (dy + v)^2): the odd moments of u
        // and v vanish.
        c.cubicY += r.A() * (dy * (Sq(dx) + u2) + Cube(dy) + 3 * dy * v2);
        c.cubicX += r.A() * (dx * (Sq(dy) + v2) + Cube(dx) + 3 * dx * u2);
    }
    return c;
}

// A doubly symmetric plated I: AISC Design Examples (v15.0) E.2's column,
// PL1 x 8 flanges and a PL1/4 x 15 web. The flange figures by hand: hc = hp
// = 15 (the web's clear height), h0 = 16, Afc = 8, Iyc = 8^3 / 12,
// aw = hc tw / (bfc tfc) (AISC 360-16 F4-12), rt by its definition in F4.2
// (the flange and a third of the web in compression; F4-11 leaves out the
// web's own inertia), and beta = 0, H = 1 by symmetry.
TEST_F(Buckling, DoublySymmetricIOfDesignExampleE2) {
    const double bf = 8, tf = 1, h = 15, tw = 0.25;
    const BucklingFigures& b = Compute(
        {Plate(bf, tf), Plate(h, tw, bf / 2 + tw / 2, tf, 90), Plate(bf, tf, 0, tf + h)});
    EXPECT_EQ(b.form, SectionForm::IShape);
    EXPECT_TRUE(b.doublySymmetric());
    const ClosedForm c = Integrate({{bf, tf, 4, 0.5}, {tw, h, 4, 8.5}, {bf, tf, 4, 16.5}});
    for (const CompressionSide* s : {&b.top, &b.bottom}) {
        EXPECT_TRUE(NearRelative(s->Sxc.value, c.Ix / 8.5));
        EXPECT_TRUE(NearRelative(s->Sxt.value, c.Ix / 8.5));
        EXPECT_TRUE(NearRelative(s->Afc.value, bf * tf));
        EXPECT_TRUE(NearRelative(s->bfc.value, bf));
        EXPECT_TRUE(NearRelative(s->Iyc.value, tf * Cube(bf) / 12));
        EXPECT_TRUE(NearRelative(s->IycOverIy.value, tf * Cube(bf) / 12 / c.Iy));
        EXPECT_TRUE(NearRelative(s->hc.value, h));
        EXPECT_TRUE(NearRelative(s->hp.value, h));
        const double aw = h * tw / (bf * tf);
        EXPECT_TRUE(NearRelative(s->aw.value, aw));
        EXPECT_TRUE(NearRelative(s->rt.value,
                                 std::sqrt((tf * Cube(bf) / 12 + h / 6 * Cube(tw) / 12) / (bf * tf + h * tw / 6))));
        EXPECT_NEAR(s->rt.value, bf / std::sqrt(12 * (1 + aw / 6)), 1e-4);  // F4-11
    }
    EXPECT_TRUE(NearRelative(b.h0.value, 16));
    EXPECT_TRUE(NearRelative(b.tw.value, tw));
    EXPECT_TRUE(NearRelative(b.webClear.value, h));
    // Design Example E.2: ry = 2.08 in.
    EXPECT_NEAR(std::sqrt(sheet.totals.Iy / sheet.totals.A), 2.08, 0.005);
    // Flexural-torsional: the shear centre at the centroid, beta 0, H 1,
    // ro^2 the polar radius.
    EXPECT_EQ(b.x0.value, 0);
    EXPECT_EQ(b.y0.value, 0);
    EXPECT_EQ(b.betaXTop.value, 0);
    EXPECT_EQ(b.betaXBottom.value, 0);
    EXPECT_EQ(b.betaY.value, 0);
    EXPECT_DOUBLE_EQ(b.H.value, 1);
    EXPECT_TRUE(NearRelative(b.ro2.value, (c.Ix + c.Iy) / c.A));
    // rts^2 = sqrt(Iy Cw) / Sx (AISC 360-16 F2-7), and Cw of the thin-walled
    // I, Iyc h0^2 / 2, within the mesh's error.
    ASSERT_TRUE(b.rts.has());
    EXPECT_DOUBLE_EQ(Sq(b.rts.value), std::sqrt(sheet.totals.Iy * sheet.torsion.Cw) / sheet.Sxtop);
    EXPECT_NEAR(sheet.torsion.Cw / (tf * Cube(bf) / 12 * Sq(16) / 2), 1, 0.01);
    EXPECT_NEAR(b.rts.value, std::sqrt(std::sqrt(c.Iy * tf * Cube(bf) / 12 * 128) / (c.Ix / 8.5)), 0.005);
}

// A W24X84 modelled from its dimensions: the AISC Manual (15th ed., Table
// 1-1) gives rts = 2.37 in and ho = 23.3 in; the model has no fillets, so
// within 2 %.
TEST_F(Buckling, RolledW24X84MatchesTheManualsRtsAndHo) {
    const BucklingFigures& b = Compute({IShape(24.1, 0.47, 9.02, 0.77)});
    EXPECT_EQ(b.form, SectionForm::IShape);
    EXPECT_NEAR(b.rts.value, 2.37, 0.02 * 2.37);
    EXPECT_NEAR(b.h0.value, 23.3, 0.05);
}

// AISC Design Examples (v15.0) E.12: an I with unequal flanges, the outside
// PL3/4 x 5, the inside PL3/4 x 8, the web PL3/8 x 10-1/2. The example gives
// ry = 1.71 in, ro^2 = 33.8 in^2 and H = 0.808 with y0 = 2.55 in; the
// thin-walled shear centre, e = h0 I2 / (I1 + I2) from the outside flange's
// centroid with h0 = 11.25, gives y0 = 2.49 in, so 2.55 is taken as a slip
// and ro^2 and H are checked with the closed form's y0 (and the analysis's
// y0 must be far nearer 2.49 than 2.55).
TEST_F(Buckling, UnequalFlangeColumnOfDesignExampleE12) {
    const BucklingFigures& b = Compute(
        {Plate(5, 0.75, 1.5, 0), Plate(10.5, 0.375, 4 + 0.1875, 0.75, 90), Plate(8, 0.75, 0, 11.25)});
    EXPECT_EQ(b.form, SectionForm::IShape);
    EXPECT_TRUE(b.symmetricAboutY);
    EXPECT_FALSE(b.symmetricAboutX);
    EXPECT_NEAR(std::sqrt(sheet.totals.Iy / sheet.totals.A), 1.71, 0.005);
    const ClosedForm c = Integrate({{5, 0.75, 4, 0.375}, {0.375, 10.5, 4, 6}, {8, 0.75, 4, 11.625}});
    const double i1 = 0.75 * Cube(5) / 12, i2 = 0.75 * Cube(8) / 12;
    const double y0 = 0.375 + 11.25 * i2 / (i1 + i2) - c.ybar;
    EXPECT_NEAR(y0, 2.49, 0.005);
    ASSERT_TRUE(b.y0.has());
    EXPECT_NEAR(b.y0.value, y0, 0.01);
    EXPECT_GT(std::fabs(b.y0.value - 2.55), 4 * std::fabs(b.y0.value - y0));
    EXPECT_EQ(b.x0.value, 0);
    EXPECT_NEAR(b.ro2.value, Sq(y0) + (c.Ix + c.Iy) / c.A, 0.05);
    EXPECT_NEAR(b.H.value, 1 - Sq(y0) / (Sq(y0) + (c.Ix + c.Iy) / c.A), 0.002);
    // The example's own figures, with its y0: ro^2 = 33.8, H = 0.808.
    EXPECT_NEAR(Sq(2.55) + (c.Ix + c.Iy) / c.A, 33.8, 0.05);
    // beta, exactly from the rectangles, with the analysis's y0; the larger
    // flange on top, so positive with the top in compression.
    EXPECT_NEAR(b.betaXTop.value, -(c.cubicY / c.Ix - 2 * b.y0.value), 1e-9);
    EXPECT_GT(b.betaXTop.value, 0);
    EXPECT_EQ(b.betaXBottom.value, -b.betaXTop.value);
    EXPECT_EQ(b.betaY.value, 0);
    // The flanges: the top the larger, the centroid nearer it.
    EXPECT_TRUE(NearRelative(b.top.Afc.value, 6));
    EXPECT_TRUE(NearRelative(b.bottom.Afc.value, 3.75));
    EXPECT_TRUE(NearRelative(b.top.hc.value, 2 * (11.25 - c.ybar)));
    EXPECT_TRUE(NearRelative(b.bottom.hc.value, 2 * (c.ybar - 0.75)));
    EXPECT_TRUE(NearRelative(b.top.IycOverIy.value, i2 / c.Iy));
    EXPECT_TRUE(NearRelative(b.h0.value, 11.25));
    EXPECT_FALSE(b.rts.has());
}

// A W24X84 with a C15X33.9 cap channel, the channel's web on the top flange
// and its flanges down (a crane runway girder), against the hand figures of
// the model's geometry: Iyc 360 in^4, hc 15.9 in, hp 3.7 in, h0 23.3 in, rt
// 4.46 in, beta_x +18 in with the top in compression.
TEST_F(Buckling, CapChannelGirderAgainstTheHandFigures) {
    const double d = 24.1, bf = 9.02;
    const BucklingFigures& b = Compute(
        {IShape(d, 0.47, bf, 0.77), Channel(15, 0.4, 3.4, 0.65, bf / 2 - 7.5, d + 0.4, 270)});
    EXPECT_EQ(b.form, SectionForm::IShape);
    EXPECT_FALSE(b.symmetricAboutX);
    EXPECT_TRUE(b.symmetricAboutY);
    // The whole channel and the W's top flange are the compression flange.
    EXPECT_TRUE(NearRelative(b.top.Afc.value, bf * 0.77 + sheet.components[1].entry.area));
    EXPECT_TRUE(NearRelative(b.top.bfc.value, 15));
    EXPECT_NEAR(b.top.Iyc.value, 360, 0.02 * 360);
    EXPECT_NEAR(b.top.hc.value, 15.9, 0.1);
    EXPECT_NEAR(b.top.hp.value, 3.7, 0.1);
    EXPECT_NEAR(b.h0.value, 23.3, 0.1);
    EXPECT_NEAR(b.top.rt.value, 4.46, 0.03);
    EXPECT_NEAR(b.betaXTop.value, 18, 1);
    // With the bottom in compression the W's bottom flange is the flange.
    EXPECT_TRUE(NearRelative(b.bottom.Afc.value, bf * 0.77));
    EXPECT_TRUE(NearRelative(b.bottom.hc.value, 2 * (sheet.totals.Ybar - 0.77)));
    EXPECT_EQ(b.top.Sxc.value, sheet.Sxtop);
    EXPECT_EQ(b.bottom.Sxc.value, sheet.Sxbottom);
    EXPECT_EQ(b.top.Sxt.value, sheet.Sxbottom);
}

// A box of four 1-in plates: the same flange whether the walls run the full
// depth (their parts beyond the plates' faces join the flanges) or stand
// between the plates.
TEST_F(Buckling, BoxOfFourPlates) {
    struct Case {
        const char* name;
        std::vector<ShapeEntry> entries;
    };
    const std::vector<Case> cases = {
        {"walls between the plates",
         {Plate(12, 1), Plate(10, 1, 1, 1, 90), Plate(10, 1, 12, 1, 90), Plate(12, 1, 0, 11)}},
        {"walls the full depth",
         {Plate(10, 1, 1, 0), Plate(12, 1, 1, 0, 90), Plate(12, 1, 12, 0, 90), Plate(10, 1, 1, 11)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BucklingFigures& b = Compute(c.entries, false);
        EXPECT_EQ(b.form, SectionForm::Box);
        EXPECT_TRUE(b.doublySymmetric());
        EXPECT_TRUE(NearRelative(b.top.Afc.value, 12));
        EXPECT_TRUE(NearRelative(b.top.bfc.value, 12));
        EXPECT_TRUE(NearRelative(b.top.hc.value, 10));
        EXPECT_TRUE(NearRelative(b.tw.value, 2));
        EXPECT_TRUE(NearRelative(b.webClear.value, 10));
        EXPECT_FALSE(b.top.rt.has());
        EXPECT_FALSE(b.h0.has());
        EXPECT_EQ(b.x0.absent, "no shear centre from the torsion analysis");
    }
}

// The other forms and what has no meaning for them.
TEST_F(Buckling, FormsAndTheFiguresThatApply) {
    // A tee, flange up: a flange with the top in compression, none with the
    // stem in compression; no hc (no web between flanges). beta_x exactly.
    {
        const BucklingFigures& b = Compute({Tee(6, 0.4, 7, 0.6, 0, 0, 180)});
        EXPECT_EQ(b.form, SectionForm::Tee);
        EXPECT_TRUE(NearRelative(b.top.Afc.value, 7 * 0.6));
        EXPECT_FALSE(b.bottom.Afc.has());
        EXPECT_EQ(b.bottom.Afc.absent, "the stem is in compression: no compression flange");
        EXPECT_FALSE(b.top.hc.has());
        const ClosedForm c = Integrate({{7, 0.6, -3.5, -0.3}, {0.4, 5.4, -3.5, -3.3}});
        ASSERT_TRUE(b.y0.has());
        EXPECT_NEAR(b.betaXTop.value, -(c.cubicY / c.Ix - 2 * b.y0.value), 1e-9);
        EXPECT_GT(b.betaXTop.value, 0);
        EXPECT_TRUE(NearRelative(b.ro2.value, Sq(b.y0.value) + (c.Ix + c.Iy) / c.A));
    }
    // A channel: rts (AISC F2-7 applies to channels), h0, no Iyc or rt; beta_y
    // exactly with its shear centre behind the web.
    {
        const BucklingFigures& b = Compute({Channel(9, 0.3, 2.5, 0.4)});
        EXPECT_EQ(b.form, SectionForm::Channel);
        EXPECT_TRUE(b.rts.has());
        EXPECT_TRUE(NearRelative(b.h0.value, 9 - 0.4));
        EXPECT_FALSE(b.top.Iyc.has());
        EXPECT_FALSE(b.top.rt.has());
        EXPECT_TRUE(NearRelative(b.top.hc.value, 9 - 0.8));
        const ClosedForm c = Integrate({{2.5, 0.4, 1.25, 0.2}, {2.5, 0.4, 1.25, 8.8}, {0.3, 8.2, 0.15, 4.5}});
        ASSERT_TRUE(b.x0.has());
        EXPECT_LT(b.x0.value, -(c.xbar - 0.15));  // behind the web's middle
        EXPECT_EQ(b.y0.value, 0);
        EXPECT_NEAR(b.betaY.value, c.cubicX / c.Iy - 2 * b.x0.value, 1e-9);
        EXPECT_EQ(b.betaXTop.value, 0);
    }
    // Two channels back to back are one I-shape with a web of both.
    {
        const BucklingFigures& b = Compute({Channel(9, 0.3, 2.5, 0.4), Channel(9, 0.3, 2.5, 0.4, 0, 9, 180)}, false);
        EXPECT_EQ(b.form, SectionForm::IShape);
        EXPECT_TRUE(NearRelative(b.tw.value, 0.6));
    }
    // Angles: the moduli and the flexural-torsional figures, no flange.
    struct NoFlange {
        const char* name;
        std::vector<ShapeEntry> entries;
        SectionForm form;
        std::string reason;
    };
    const std::vector<NoFlange> cases = {
        {"angle", {Angle(6, 4, 0.5)}, SectionForm::Angle, "an angle has no flange or web"},
        {"double angle",
         {Angle(6, 4, 0.5), Angle(6, 4, 0.5, 0, 0, 90)},
         SectionForm::DoubleAngle,
         "a double angle has no flange or web"},
        {"W on its side",
         {IShape(10, 0.25, 5, 0.5, 0, 0, 90)},
         SectionForm::None,
         "not an I-shape, channel, tee or box: no upright web spans the depth"},
        {"pipe",
         {Pipe(10, 0.25)},
         SectionForm::None,
         "not an I-shape, channel, tee or box: a round tube has no flange or web"},
        {"plate",
         {Plate(8, 0.5, 0, 0, 90)},
         SectionForm::None,
         "not an I-shape, channel, tee or box: a web with no flange"},
    };
    for (const NoFlange& c : cases) {
        SCOPED_TRACE(c.name);
        const BucklingFigures& b = Compute(c.entries, false);
        EXPECT_EQ(b.form, c.form);
        EXPECT_TRUE(b.top.Sxc.has());
        for (const DesignFigure* f : {&b.top.Afc, &b.top.hc, &b.bottom.rt, &b.top.Iyc}) {
            EXPECT_FALSE(f->has());
            EXPECT_TRUE(std::isnan(f->value));
            EXPECT_EQ(f->absent, c.reason);
        }
        EXPECT_FALSE(b.rts.has());
    }
    EXPECT_EQ(Compute({Angle(6, 4, 0.5)}, false).tw.absent, "an angle has no web between flanges");
}

// Symmetry is of the material, however the components cut it into pieces.
// A riveted column's four L4X4X1/2 at the corners of a 12 x 1/2 web is
// doubly symmetric by construction, though the angles turned 180 and 270
// cut their legs at the heel the other way from their mirror images: rts
// applies (F2-7), and the web is that of a doubly symmetric I (Table B4.1b
// case 15, lambda_p = 3.76 sqrt(E/Fy) = 90.55 at Fy = 50 ksi). Two angles
// back to back, an L3X4 turned 90 beside an L4X3, are a mirror pair: x0 = 0.
TEST_F(Buckling, SymmetryOfMaterialCutIntoOtherPieces) {
    const std::vector<ShapeEntry> column = {Plate(12, 0.5, 0.5, 0, 90), Angle(4, 4, 0.5, 0.5, 12, 270),
                                            Angle(4, 4, 0.5, 0, 12, 180), Angle(4, 4, 0.5, 0, 0, 90),
                                            Angle(4, 4, 0.5, 0.5, 0, 0)};
    const BucklingFigures& b = Compute(column);
    EXPECT_EQ(b.form, SectionForm::IShape);
    EXPECT_TRUE(b.symmetricAboutX);
    EXPECT_TRUE(b.symmetricAboutY);
    EXPECT_TRUE(b.rts.has()) << b.rts.absent;
    const std::vector<ElementSlenderness> elements = ComputeElementSlenderness(sheet, figures.joints, b,
                                                                               figures.plastic, 50, kSteelModulus);
    ASSERT_FALSE(elements.empty());
    EXPECT_EQ(elements.front().element, "web");
    EXPECT_EQ(elements.front().flexureCase, 15);
    EXPECT_NEAR(elements.front().lambdaP, 3.76 * std::sqrt(29000.0 / 50), 1e-9);

    const BucklingFigures& pair = Compute({Angle(3, 4, 0.25, 0, 0, 90), Angle(4, 3, 0.25)});
    EXPECT_EQ(pair.form, SectionForm::DoubleAngle);
    EXPECT_TRUE(pair.symmetricAboutY);
    EXPECT_FALSE(pair.symmetricAboutX);
    EXPECT_EQ(pair.x0.value, 0);
}

// The flange of a riveted column is its flange angles whole, as a cap
// channel is whole in its girder's flange, whichever way the angles' legs
// are cut at the heel: four L4X4X1/2 at the corners of a 12 x 1/2 web give
// each flange both angles, 2 x (4 + 3.5) x 0.5 in^2, and the web's end beyond
// the legs' inside face, 0.5 x 0.5: Afc = 7.75 in^2 top and bottom, Iyc of
// those rectangles about the web's middle; with a 9 x 1/2 cover plate on
// top, 12.25 in^2.
TEST_F(Buckling, FlangeAnglesBelongWholeToTheirFlange) {
    const std::vector<ShapeEntry> column = {Plate(12, 0.5, 0.5, 0, 90), Angle(4, 4, 0.5, 0.5, 12, 270),
                                            Angle(4, 4, 0.5, 0, 12, 180), Angle(4, 4, 0.5, 0, 0, 90),
                                            Angle(4, 4, 0.5, 0.5, 0, 0)};
    const BucklingFigures& b = Compute(column, false);
    const ClosedForm flange = Integrate({{4, 0.5, 2.5, 11.75},
                                         {0.5, 3.5, 0.75, 9.75},
                                         {4, 0.5, -2, 11.75},
                                         {0.5, 3.5, -0.25, 9.75},
                                         {0.5, 0.5, 0.25, 11.75}});
    EXPECT_TRUE(NearRelative(flange.xbar, 0.25));
    for (const CompressionSide* side : {&b.top, &b.bottom}) {
        EXPECT_TRUE(NearRelative(side->Afc.value, 7.75));
        EXPECT_TRUE(NearRelative(side->bfc.value, 8.5));
        EXPECT_TRUE(NearRelative(side->Iyc.value, flange.Iy));
    }
    std::vector<ShapeEntry> covered = column;
    covered.push_back(Plate(9, 0.5, -4.25, 12));
    EXPECT_TRUE(NearRelative(Compute(covered, false).top.Afc.value, 12.25));
}

// Every kind at every quarter turn, alone and on a plate, and a section with
// no component or with one that is no real section: each figure either has
// a finite value or is absent with its reason, never a number that means
// nothing, and every element names a case or why it has none.
TEST_F(Buckling, EveryFigureHasAValueOrAReason) {
    const std::vector<ShapeEntry> kinds = {IShape(10, 0.25, 5, 0.5),
                                           Channel(9, 0.3, 2.5, 0.4),
                                           Tee(6, 0.4, 7, 0.6),
                                           Angle(6, 4, 0.5),
                                           Tube(8, 4, 0.25),
                                           Pipe(10, 0.25),
                                           Plate(6, 0.5)};
    std::vector<std::vector<ShapeEntry>> sections = {{}, {Plate(6, 0), IShape(10, 0.25, 5, 0.5)}};
    for (const ShapeEntry& k : kinds)
        for (const double rot : {0.0, 90.0, 180.0, 270.0}) {
            ShapeEntry e = k;
            e.rotation = rot;
            sections.push_back({e});
            sections.push_back({e, Plate(12, 0.5, -6, -10)});
        }
    const auto check = [](const DesignFigure& f, const char* name) {
        SCOPED_TRACE(name);
        if (f.has()) EXPECT_TRUE(std::isfinite(f.value));
        else EXPECT_TRUE(std::isnan(f.value));
    };
    for (size_t i = 0; i < sections.size(); ++i) {
        SCOPED_TRACE(i);
        const BucklingFigures& b = Compute(sections[i], i % 3 == 0);
        EXPECT_EQ(b.form == SectionForm::None, !b.formReason.empty());
        for (const CompressionSide* s : {&b.top, &b.bottom}) {
            check(s->Sxc, "Sxc");
            check(s->Sxt, "Sxt");
            check(s->Afc, "Afc");
            check(s->bfc, "bfc");
            check(s->Iyc, "Iyc");
            check(s->IycOverIy, "Iyc/Iy");
            check(s->hc, "hc");
            check(s->hp, "hp");
            check(s->aw, "aw");
            check(s->rt, "rt");
        }
        for (const DesignFigure* f :
             {&b.tw, &b.webClear, &b.h0, &b.rts, &b.x0, &b.y0, &b.ro2, &b.H, &b.betaXTop, &b.betaXBottom, &b.betaY})
            check(*f, "section figure");
        const std::vector<ElementSlenderness> elements = ComputeElementSlenderness(sheet, figures.joints, b,
                                                                                   figures.plastic, 50, kSteelModulus);
        for (const ElementSlenderness& e : elements) {
            SCOPED_TRACE(e.element);
            EXPECT_EQ(e.compressionCase == 0, !e.compressionAbsent.empty());
            EXPECT_EQ(e.flexureCase == 0, !e.flexureAbsent.empty());
            EXPECT_EQ(e.compressionCase != 0, std::isfinite(e.lambdaRCompression));
            EXPECT_EQ(e.compressionCase != 0, !e.compressionClass.empty());
        }
    }
}

}  // namespace
