// The elements' width-to-thickness ratios by AISC 360-16 Table B4.1, their
// cases, limits and classes, against the table's definitions and the AISC
// Design Examples.
#include "model/design/element_slenderness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/design/design_fixture.h"

namespace {

class Slenderness : public DesignSection {
protected:
    const std::vector<ElementSlenderness>& Compute(const std::vector<ShapeEntry>& entries,
                                                   double fy = std::numeric_limits<double>::quiet_NaN(),
                                                   double e = kSteelModulus) {
        Set(entries);
        buckling = ComputeBucklingFigures(sheet, figures.plastic);
        elements = ComputeElementSlenderness(sheet, figures.joints, buckling, figures.plastic, fy, e);
        return elements;
    }
    // The element of a column by name; fails the test when there is none.
    const ElementSlenderness& Element(int column, const std::string& name) {
        for (const ElementSlenderness& s : elements)
            if (s.column == column && s.element == name) return s;
        ADD_FAILURE() << "no element " << name << " of column " << column << "; the elements:\n" << Listing();
        static const ElementSlenderness none;
        return none;
    }
    std::string Listing() const {
        std::string out;
        for (const ElementSlenderness& s : elements)
            out += std::to_string(s.column) + " " + s.element + " " + s.measure + " " + std::to_string(s.width) + "/" +
                   std::to_string(s.thickness) + " cases " + std::to_string(s.compressionCase) + " " +
                   std::to_string(s.flexureCase) + "\n";
        return out;
    }
    BucklingFigures buckling;
    std::vector<ElementSlenderness> elements;
};

struct Expected {
    int column;
    const char* element;
    double width, thickness;
    int compressionCase, flexureCase;  // 0: none
};

void ExpectElements(const std::vector<ElementSlenderness>& got, const std::vector<Expected>& want,
                    const std::string& listing) {
    ASSERT_EQ(got.size(), want.size()) << listing;
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(want[i].element);
        EXPECT_EQ(got[i].column, want[i].column);
        EXPECT_EQ(got[i].element, want[i].element);
        EXPECT_NEAR(got[i].width, want[i].width, 1e-12);
        EXPECT_EQ(got[i].thickness, want[i].thickness);
        EXPECT_NEAR(got[i].ratio, want[i].width / want[i].thickness, 1e-12);
        EXPECT_EQ(got[i].compressionCase, want[i].compressionCase);
        EXPECT_EQ(got[i].flexureCase, want[i].flexureCase);
        EXPECT_EQ(got[i].compressionCase == 0, !got[i].compressionAbsent.empty());
        EXPECT_EQ(got[i].flexureCase == 0, !got[i].flexureAbsent.empty());
    }
}

// Single shapes, widths by Section B4.1: half of Bf for I and tee flanges,
// the full width of a channel's flange (the C15X33.9's bf/tf 3.40/0.650 =
// 5.23) and of an angle's leg (an L4X4X1/4's 16), a tee's full depth, a
// rectangular tube's outside less 3 t, a round tube's outside diameter.
TEST_F(Slenderness, RolledShapesTakeTheTablesWidths) {
    struct Case {
        const char* name;
        ShapeEntry entry;
        std::vector<Expected> elements;
    };
    const std::vector<Case> cases = {
        {"W", IShape(10, 0.25, 5, 0.5), {{1, "flanges", 2.5, 0.5, 1, 10}, {1, "web", 9, 0.25, 5, 15}}},
        {"C15X33.9", Channel(15, 0.4, 3.4, 0.65), {{1, "flanges", 3.4, 0.65, 1, 10}, {1, "web", 13.7, 0.4, 5, 15}}},
        {"tee", Tee(6, 0.4, 7, 0.6, 0, 0, 180), {{1, "flange", 3.5, 0.6, 1, 10}, {1, "stem", 6, 0.4, 4, 14}}},
        {"L4X4X1/4", Angle(4, 4, 0.25), {{1, "leg V", 4, 0.25, 3, 12}, {1, "leg H", 4, 0.25, 3, 12}}},
        {"tube", Tube(8, 4, 0.25), {{1, "walls along H", 3.25, 0.25, 6, 17}, {1, "walls along V", 7.25, 0.25, 6, 19}}},
        {"tube turned",
         Tube(8, 4, 0.25, 0, 0, 90),
         {{1, "walls along H", 3.25, 0.25, 6, 19}, {1, "walls along V", 7.25, 0.25, 6, 17}}},
        {"pipe", Pipe(10, 0.25), {{1, "wall", 10, 0.25, 9, 20}}},
        {"W on its side",
         IShape(10, 0.25, 5, 0.5, 0, 0, 90),
         {{1, "flanges", 2.5, 0.5, 1, 13}, {1, "web", 9, 0.25, 5, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Compute({c.entry});
        ExpectElements(elements, c.elements, Listing());
    }
    Compute({Channel(15, 0.4, 3.4, 0.65)});
    EXPECT_NEAR(elements[0].ratio, 5.23, 0.005);
}

// The limits at Fy = 50 ksi, E = 29,000 ksi, against AISC Design Examples
// (v15.0): E.2's column, PL1 x 8 flanges and a PL1/4 x 15 web: kc = 0.516,
// flange lambda_r = 11.1 (case 2), web h/t = 60 over lambda_r = 35.9 (case
// 5), slender; E.3's, PL3/8 x 10-1/2 flanges and a PL1/4 x 7-1/4 web: kc =
// 0.743, flange b/t = 14.0 over lambda_r = 13.3, slender.
TEST_F(Slenderness, BuiltUpColumnsOfDesignExamplesE2AndE3) {
    Compute({Plate(8, 1), Plate(15, 0.25, 4.125, 1, 90), Plate(8, 1, 0, 16)}, 50);
    const ElementSlenderness& flange = Element(1, "flange");
    EXPECT_EQ(flange.compressionCase, 2);
    EXPECT_NEAR(flange.ratio, 4.0, 1e-12);
    EXPECT_NEAR(flange.kc, 0.516, 0.0005);
    EXPECT_NEAR(flange.lambdaRCompression, 11.1, 0.05);
    EXPECT_EQ(flange.compressionClass, "nonslender");
    const ElementSlenderness& web = Element(2, "web");
    EXPECT_EQ(web.compressionCase, 5);
    EXPECT_NEAR(web.ratio, 60, 1e-12);
    EXPECT_NEAR(web.lambdaRCompression, 35.9, 0.05);
    EXPECT_EQ(web.compressionClass, "slender");
    // Flexure: F.1-type limits, lambda_p = 3.76 sqrt(E/Fy) = 90.6 and
    // lambda_r = 5.70 sqrt(E/Fy) = 137 for the web (case 15); the flange
    // lambda_p = 0.38 sqrt(E/Fy) = 9.15 (case 11), FL = 0.7 Fy for a doubly
    // symmetric section, lambda_r = 0.95 sqrt(kc E / FL).
    EXPECT_EQ(web.flexureCase, 15);
    EXPECT_NEAR(web.lambdaP, 90.6, 0.05);
    EXPECT_NEAR(web.lambdaR, 137.3, 0.05);
    EXPECT_EQ(web.flexureClass, "compact");
    EXPECT_EQ(flange.flexureCase, 11);
    EXPECT_NEAR(flange.lambdaP, 9.15, 0.005);
    EXPECT_DOUBLE_EQ(flange.FL, 35);
    EXPECT_NEAR(flange.lambdaR, 0.95 * std::sqrt(flange.kc * 29000 / 35), 1e-9);
    EXPECT_EQ(flange.flexureClass, "compact");

    Compute({Plate(10.5, 0.375), Plate(7.25, 0.25, 5.375, 0.375, 90), Plate(10.5, 0.375, 0, 7.625)}, 50);
    const ElementSlenderness& slender = Element(1, "flange");
    EXPECT_NEAR(slender.ratio, 14.0, 1e-12);
    EXPECT_NEAR(slender.kc, 0.743, 0.0005);
    EXPECT_NEAR(slender.lambdaRCompression, 13.3, 0.05);
    EXPECT_EQ(slender.compressionClass, "slender");
    EXPECT_EQ(slender.flexureClass, "noncompact");
    // kc is held within 0.35 and 0.76: a stocky web gives 0.76.
    Compute({Plate(8, 1), Plate(4, 0.5, 4.25, 1, 90), Plate(8, 1, 0, 5)}, 50);
    EXPECT_DOUBLE_EQ(Element(1, "flange").kc, 0.76);
}

// A plate's thickness is its lesser side, whichever field holds it: E.2's
// column again with the web typed standing on its narrow edge, W = 1/4 and
// T = 15, not turned. The web is still h/t = 60 against lambda_r = 35.9,
// slender (AISC Design Example E.2), the flanges' kc 0.516 as before; and a
// cover plate typed W = 1/2, T = 8 and turned a quarter lies flat, b/t 16.
TEST_F(Slenderness, PlateTypedWithItsSidesExchanged) {
    Compute({Plate(8, 1), Plate(0.25, 15, 3.875, 1), Plate(8, 1, 0, 16)}, 50);
    const ElementSlenderness& web = Element(2, "web");
    EXPECT_DOUBLE_EQ(web.thickness, 0.25);
    EXPECT_NEAR(web.ratio, 60, 1e-12);
    EXPECT_EQ(web.compressionClass, "slender");
    EXPECT_NEAR(Element(1, "flange").kc, 0.516, 0.0005);

    Compute({IShape(10, 0.25, 5, 0.5), Plate(0.5, 8, 6.5, 10, 90)}, 50);
    const ElementSlenderness& between = Element(2, "plate between welds");
    EXPECT_DOUBLE_EQ(between.width, 5);
    EXPECT_DOUBLE_EQ(between.thickness, 0.5);
    const ElementSlenderness& outstand = Element(2, "plate outstand");
    EXPECT_DOUBLE_EQ(outstand.width, 1.5);
    EXPECT_DOUBLE_EQ(outstand.thickness, 0.5);
}

// A W flange and web at Fy = 50 ksi: lambda_p = 0.38 sqrt(E/Fy) = 9.15 and
// lambda_r = 1.0 sqrt(E/Fy) = 24.1 (case 10), as AISC Design Example F.1
// gives; the classes at each side of the limits; E scales them.
TEST_F(Slenderness, RolledLimitsAndClasses) {
    struct Case {
        double bf;
        const char* flexureClass;
    };
    // b/t = bf / 2 / 0.5 = bf.
    for (const Case& c : std::vector<Case>{{9, "compact"}, {9.5, "noncompact"}, {24, "noncompact"}, {25, "slender"}}) {
        SCOPED_TRACE(c.bf);
        Compute({IShape(30, 0.5, c.bf, 0.5)}, 50);
        const ElementSlenderness& f = Element(1, "flanges");
        EXPECT_NEAR(f.lambdaP, 9.15, 0.005);
        EXPECT_NEAR(f.lambdaR, 24.08, 0.005);
        EXPECT_EQ(f.flexureClass, c.flexureClass);
        EXPECT_NEAR(f.lambdaRCompression, 0.56 * std::sqrt(29000 / 50.0), 1e-9);
    }
    Compute({IShape(30, 0.5, 9, 0.5)}, 50, 4 * 29000);
    EXPECT_NEAR(Element(1, "flanges").lambdaP, 2 * 9.15, 0.01);
    // Without Fy: the cases but no limits or classes.
    Compute({IShape(30, 0.5, 9, 0.5)});
    EXPECT_TRUE(std::isnan(Element(1, "flanges").lambdaP));
    EXPECT_EQ(Element(1, "flanges").flexureClass, "");
    EXPECT_EQ(Element(1, "flanges").flexureCase, 10);
}

// AISC Design Examples E.12's unequal-flange section: a singly symmetric
// web, so its flexure takes hc/tw with each side in compression (case 16):
// lambda_p = (hc/hp) sqrt(E/Fy) / (0.54 Mp/My - 0.09)^2 <= lambda_r, My the
// first yield of the extreme fibre; hc, hp, Zx and Sx,min by hand. Its
// flanges take FL by Sxt/Sxc (case 11, note [b]): 0.7 Fy at or above 0.7,
// else Fy Sxt/Sxc, not below 0.5 Fy.
TEST_F(Slenderness, SinglySymmetricWebAndFlanges) {
    const double fy = 50, r = std::sqrt(29000 / fy);
    Compute({Plate(5, 0.75, 1.5, 0), Plate(10.5, 0.375, 4.1875, 0.75, 90), Plate(8, 0.75, 0, 11.25)}, fy);
    // By hand: A = 13.6875; ybar from the bottom = 94.78125 / 13.6875.
    const double a = 13.6875, ybar = (3.75 * 0.375 + 3.9375 * 6 + 6 * 11.625) / a;
    const double ix = 5 * std::pow(0.75, 3) / 12 + 3.75 * std::pow(ybar - 0.375, 2) + 0.375 * std::pow(10.5, 3) / 12 +
                      3.9375 * std::pow(ybar - 6, 2) + 8 * std::pow(0.75, 3) / 12 + 6 * std::pow(11.625 - ybar, 2);
    // The plastic axis halves the area: it lies in the web, 6.84375 of area
    // below it: 3.75 + 0.375 (yp - 0.75).
    const double yp = 0.75 + (a / 2 - 3.75) / 0.375;
    const double zx = 3.75 * (yp - 0.375) + 0.375 * std::pow(yp - 0.75, 2) / 2 + 0.375 * std::pow(11.25 - yp, 2) / 2 +
                      6 * (11.625 - yp);
    const double sxMin = ix / ybar;  // the bottom fibre is the farther, ybar = 6.92 > 6
    for (const bool top : {true, false}) {
        SCOPED_TRACE(top ? "top in compression" : "bottom in compression");
        const ElementSlenderness& web = Element(2, top ? "web, top in compression" : "web, bottom in compression");
        const double hc = top ? 2 * (11.25 - ybar) : 2 * (ybar - 0.75);
        const double hp = top ? 2 * (11.25 - yp) : 2 * (yp - 0.75);
        EXPECT_EQ(web.flexureCase, 16);
        EXPECT_EQ(web.compressionCase, 0);
        EXPECT_NEAR(web.ratio, hc / 0.375, 1e-9);
        const double lp = hc / hp * r / std::pow(0.54 * zx / sxMin - 0.09, 2);
        EXPECT_NEAR(web.lambdaP, std::min(lp, 5.70 * r), 1e-6);
        EXPECT_NEAR(web.lambdaR, 5.70 * r, 1e-9);
    }
    EXPECT_EQ(Element(2, "web").compressionCase, 8);  // singly symmetric: all other stiffened elements
    EXPECT_EQ(Element(2, "web").flexureCase, 0);
    // Sxt/Sxc is the ratio of the distances to the compression and tension
    // fibres: with the top in compression (12 - ybar) / ybar.
    const double topRatio = (12 - ybar) / ybar, bottomRatio = ybar / (12 - ybar);
    const auto fl = [&](double ratio) { return ratio >= 0.7 ? 0.7 * fy : std::max(fy * ratio, 0.5 * fy); };
    EXPECT_NEAR(Element(3, "flange").FL, fl(topRatio), 1e-9);
    EXPECT_NEAR(Element(1, "flange").FL, fl(bottomRatio), 1e-9);
    EXPECT_EQ(Element(3, "flange").side, 1);
    EXPECT_EQ(Element(1, "flange").side, -1);
    // A strongly unequal I, its large flange in compression, Sxt/Sxc about
    // 0.2: FL at its floor of 0.5 Fy.
    Compute({Plate(3, 0.5, 4.5, 0), Plate(10, 0.25, 6.125, 0.5, 90), Plate(12, 2, 0, 10.5)}, fy);
    EXPECT_DOUBLE_EQ(Element(3, "flange").FL, 0.5 * fy);
}

// Plates read with their joints. The two faults of the free-width table:
// the outstand of a plate joined off-centre (an angle's leg standing on the
// left of an 8 in plate: welds at x = 0 and 4, the free edge at 8: b = 4,
// unstiffened, case 3) and a plate held at one edge only (a 5 in plate
// butting on the face of an upright plate: b = 5 from its free edge to the
// weld, unstiffened, case 3, not a free plate); cover plates on a W between
// their welds (case 7 and 18) and standing out beyond the flange (projecting
// from a rolled I: case 1; a flange of a built-up I in flexure: case 11).
TEST_F(Slenderness, PlatesReadWithTheirJoints) {
    Compute({Angle(6, 4, 0.5), Plate(8, 0.75, 0, -0.75)}, 50);
    ExpectElements(elements,
                   {{1, "leg V", 6, 0.5, 3, 0},
                    {1, "leg H", 4, 0.5, 3, 0},
                    {2, "plate between welds", 4, 0.75, 7, 0},
                    {2, "plate outstand", 4, 0.75, 3, 0}},
                   Listing());
    EXPECT_NEAR(Element(2, "plate outstand").lambdaRCompression, 0.45 * std::sqrt(29000 / 50.0), 1e-9);

    Compute({Plate(8, 0.5, 0, 0, 90), Plate(5, 0.5, 0, 4)});
    ExpectElements(
        elements,
        {{1, "plate between welds", 0.5, 0.5, 7, 0}, {1, "plate outstand", 4, 0.5, 3, 0}, {2, "plate", 5, 0.5, 3, 0}},
        Listing());
    EXPECT_EQ(Element(2, "plate").measure, "b = W, held at one edge");
    // Held at both edges: stiffened (case 8); held nowhere: no case.
    Compute({Plate(8, 0.5, 0, 0, 90), Plate(5, 0.5, 0, 4), Plate(8, 0.5, 5.5, 0, 90)});
    EXPECT_EQ(Element(2, "plate").compressionCase, 8);
    Compute({Plate(5, 0.5)});
    EXPECT_EQ(Element(1, "plate").compressionCase, 0);
    EXPECT_EQ(Element(1, "plate").compressionAbsent, "held at neither edge nor face");

    // Cover plates on a W10: a wide one top and bottom.
    Compute({IShape(10, 0.25, 5, 0.5), Plate(8, 0.5, -1.5, 10), Plate(8, 0.5, -1.5, -0.5)}, 50);
    ExpectElements(elements,
                   {{1, "flanges", 2.5, 0.5, 1, 10},
                    {1, "web", 9, 0.25, 5, 15},
                    {2, "plate between welds", 5, 0.5, 7, 18},
                    {2, "plate outstand", 1.5, 0.5, 1, 11},
                    {3, "plate between welds", 5, 0.5, 7, 18},
                    {3, "plate outstand", 1.5, 0.5, 1, 11}},
                   Listing());
    EXPECT_NEAR(Element(2, "plate outstand").kc, std::clamp(4 / std::sqrt(9 / 0.25), 0.35, 0.76), 1e-12);
}

// The cap-channel girder (W24X84 + C15X33.9, the channel's web on the top
// flange): the channel's flanges are channel flanges (case 1) and its flat
// web a stiffened element between them (case 8); neither has a flexure
// case. The W's web is singly symmetric (case 16 with each side).
TEST_F(Slenderness, CapChannelGirder) {
    const double d = 24.1, bf = 9.02;
    Compute({IShape(d, 0.47, bf, 0.77), Channel(15, 0.4, 3.4, 0.65, bf / 2 - 7.5, d + 0.4, 270)}, 50);
    EXPECT_EQ(Element(2, "flanges").compressionCase, 1);
    EXPECT_EQ(Element(2, "flanges").flexureCase, 0);
    EXPECT_EQ(Element(2, "web").compressionCase, 8);
    EXPECT_EQ(Element(2, "web").flexureAbsent, "no Table B4.1b case for a channel lying flat");
    EXPECT_EQ(Element(1, "web, top in compression").flexureCase, 16);
    EXPECT_NEAR(Element(1, "web, top in compression").ratio, buckling.top.hc.value / 0.47, 1e-12);
    EXPECT_EQ(Element(1, "flanges").flexureCase, 10);
}

// A box of four plates: flanges between the webs (case 7, 21), webs
// (case 8, 19); a double angle in contact: the outstanding legs case 1, the
// legs back to back case 3; apart (with separators): both case 3.
TEST_F(Slenderness, BoxAndDoubleAngles) {
    Compute({Plate(12, 1), Plate(10, 1, 1, 1, 90), Plate(10, 1, 12, 1, 90), Plate(12, 1, 0, 11)});
    EXPECT_EQ(Element(1, "flange between webs").compressionCase, 7);
    EXPECT_EQ(Element(1, "flange between webs").flexureCase, 21);
    EXPECT_NEAR(Element(1, "flange between webs").width, 10, 1e-12);
    EXPECT_EQ(Element(2, "web").compressionCase, 8);
    EXPECT_EQ(Element(2, "web").flexureCase, 19);
    EXPECT_NEAR(Element(2, "web").width, 10, 1e-12);

    // A box of two C12 channels toe to toe under 10 x 1/2 plates: the
    // channels' webs are the box's, h/t = (12 - 2 x 0.501) / 0.282 = 39.0
    // against case 19's lambda_p = 2.42 sqrt(E/Fy) = 58.3 at 50 ksi, compact.
    Compute({Channel(12, 0.282, 2.94, 0.501), Channel(12, 0.282, 2.94, 0.501, 7.88, 12, 180), Plate(10, 0.5, -1.06, 12),
             Plate(10, 0.5, -1.06, -0.5)},
            50);
    for (const int column : {1, 2}) {
        const ElementSlenderness& web = Element(column, "web");
        EXPECT_NEAR(web.ratio, 39.0, 1e-12);
        EXPECT_EQ(web.flexureCase, 19);
        EXPECT_NEAR(web.lambdaP, 2.42 * std::sqrt(29000.0 / 50), 1e-9);
        EXPECT_EQ(web.flexureClass, "compact");
    }

    // Back to back: the second angle turned a quarter, its V leg lying
    // along x, so the first's V leg and the second's H leg touch.
    Compute({Angle(6, 4, 0.5), Angle(6, 4, 0.5, 0, 0, 90)});
    EXPECT_EQ(Element(1, "leg V").compressionCase, 3);
    EXPECT_EQ(Element(1, "leg H").compressionCase, 1);
    EXPECT_EQ(Element(1, "leg V").flexureAbsent, "double angles in flexure: AISC F9");
    Compute({Angle(6, 4, 0.5, 0.375), Angle(6, 4, 0.5, 0, 0, 90)});
    EXPECT_EQ(Element(1, "leg H").compressionCase, 3);
    EXPECT_EQ(Element(2, "leg H").compressionCase, 3);
}

// A tee with a 6 x 1/2 plate on the tip of its stem is a built-up I: the
// stem, held by the flange and the plate, is its web, h/tw = (6 - 0.5) / 0.3
// = 18.3 against 1.49 sqrt(E/Fy) = 35.9 at 50 ksi (Table B4.1a case 8),
// nonslender, and not a tee's stem (case 4, 0.75 sqrt(E/Fy) = 18.1, which
// would call it slender); in flexure the web of a singly symmetric I.
TEST_F(Slenderness, TeeStemUnderAPlateIsAWeb) {
    for (const bool stemDown : {false, true}) {
        SCOPED_TRACE(stemDown ? "stem down" : "stem up");
        if (stemDown) Compute({Tee(6, 0.3, 8, 0.5, 8, 6.5, 180), Plate(6, 0.5, 1, 0)}, 50);
        else Compute({Tee(6, 0.3, 8, 0.5), Plate(6, 0.5, 1, 6)}, 50);
        const ElementSlenderness& web = Element(1, "web");
        EXPECT_NEAR(web.ratio, 5.5 / 0.3, 1e-12);
        EXPECT_EQ(web.compressionCase, 8);
        EXPECT_NEAR(web.lambdaRCompression, 1.49 * std::sqrt(29000.0 / 50), 1e-9);
        EXPECT_EQ(web.compressionClass, "nonslender");
        EXPECT_EQ(Element(1, "web, top in compression").flexureCase, 16);
        EXPECT_EQ(Element(1, "flange").flexureCase, 10);
        for (const ElementSlenderness& s : elements) EXPECT_NE(s.element, "stem");
    }
}

// AISC Design Examples (v15.0) F.7B, an HSS10X6X3/16 (t = 0.174 in) bent
// about its strong axis: flange b/t = 31.5, lambda_p 27.0, lambda_r 33.7
// (case 17), noncompact; web h/t = 54.5, lambda_p 58.3 (case 19), compact;
// b and h the outside less 3 t. F.10, a WT5X6: flange bf/2tf = 9.43 over
// lambda_p 9.15 and lambda_r 24.1 (case 10), noncompact.
TEST_F(Slenderness, TubeAndTeeOfDesignExamplesF7AndF10) {
    Compute({Tube(10, 6, 0.174)}, 50);
    const ElementSlenderness& flange = Element(1, "walls along H");
    EXPECT_NEAR(flange.ratio, 31.5, 0.05);
    EXPECT_NEAR(flange.lambdaP, 27.0, 0.05);
    EXPECT_NEAR(flange.lambdaR, 33.7, 0.05);
    EXPECT_EQ(flange.flexureClass, "noncompact");
    const ElementSlenderness& web = Element(1, "walls along V");
    EXPECT_NEAR(web.ratio, 54.5, 0.05);
    EXPECT_NEAR(web.lambdaP, 58.3, 0.05);
    EXPECT_EQ(web.flexureClass, "compact");

    Compute({Tee(4.94, 0.19, 3.96, 0.21, 0, 0, 180)}, 50);
    const ElementSlenderness& tee = Element(1, "flange");
    EXPECT_NEAR(tee.ratio, 9.43, 0.005);
    EXPECT_NEAR(tee.lambdaP, 9.15, 0.005);
    EXPECT_NEAR(tee.lambdaR, 24.1, 0.05);
    EXPECT_EQ(tee.flexureClass, "noncompact");
}

// The captions stand at their case numbers of AISC 360-16 Table B4.1.
TEST(SlendernessCases, CaptionsAtTheirNumbers) {
    EXPECT_EQ(std::string(SlendernessCaseCaption(1)).rfind("flanges of rolled I-shapes, plates projecting", 0), 0u);
    EXPECT_STREQ(SlendernessCaseCaption(4), "stems of tees");
    EXPECT_STREQ(SlendernessCaseCaption(9), "round HSS");
    EXPECT_STREQ(SlendernessCaseCaption(16), "webs of singly symmetric I-shapes");
    EXPECT_STREQ(SlendernessCaseCaption(21), "flanges of box sections");
    EXPECT_STREQ(SlendernessCaseCaption(0), "");
    EXPECT_STREQ(SlendernessCaseCaption(22), "");
}

}  // namespace
