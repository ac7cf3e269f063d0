// The rolled outlines of single shapes and of built-up sections made of them,
// against published figures.
#include "model/rolled/rolled_outline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "model/rolled/outline_figures.h"

namespace {

const RolledShape& Shape(const char* name) {
    const RolledShape* shape = FindRolledShape(name);
    EXPECT_NE(shape, nullptr) << name;
    static const RolledShape none{};
    return shape ? *shape : none;
}

Outline OutlineOf(const char* name) {
    const RolledOutline rolled = RolledOutlineOf(Shape(name));
    EXPECT_TRUE(rolled.refusal.empty()) << name << ": " << rolled.refusal;
    return rolled.outline;
}

double Percent(double model, double published) { return (model - published) / published * 100; }

TEST(RolledOutline, TwoChannelsBackToBack) {
    // Two C15X50 back to back, the gap between the backs of their webs
    // 0, 3/8 and 3/4 in: Zy 23.5, 29.0 and 34.5 in^3 as AISC publishes them
    // for the pair (the sharp-cornered channels of constant flange thickness
    // gave 25.0, 30.5, 36.0).
    const Outline channel = OutlineOf("C15X50");
    struct Case {
        double gap, zy;
    };
    for (const Case c : {Case{0, 23.5}, Case{0.375, 29.0}, Case{0.75, 34.5}}) {
        const Outline pair = Joined(Mapped(channel, 1, 0, 0, 1, c.gap / 2, 0),
                                    Mapped(channel, -1, 0, 0, 1, -c.gap / 2, 0));
        const OutlineFigures f = FiguresOf(pair);
        EXPECT_NEAR(f.xp, 0, 1e-9);
        EXPECT_NEAR(Percent(f.zy, c.zy), 0, 1.0) << "gap " << c.gap << ": Zy " << f.zy;
    }
}

TEST(RolledOutline, BeamWithAPlateUnderIt) {
    // A W12X50 with a PL 6 x 1/2 under its bottom flange: I = 491.4 in^4 in
    // the textbook solution from the table's A 14.6, Ix 391 and d 12.2
    // (the rectangles of the seed's kinds gave 486.2).
    const RolledShape& w = Shape("W12X50");
    Outline section = Mapped(OutlineOf("W12X50"), 1, 0, 0, 1, -w.bf / 2, 0.5);
    section.pieces.push_back(RectanglePiece(-3, 0, 3, 0.5));
    section.loops.push_back(RoundedLoop({{-3, 0, 0}, {3, 0, 0}, {3, 0.5, 0}, {-3, 0.5, 0}}));
    const OutlineFigures f = FiguresOf(section);
    EXPECT_NEAR(Percent(f.ix, 491.4), 0, 0.5) << f.ix;
    for (const OutlineCheck& c : CheckOutline(section)) EXPECT_LT(c.relative, 1e-9) << c.name;
}

TEST(RolledOutline, PublishedFiguresOfSingleShapes) {
    // The table's own figures (AISC Shapes Database v16.0) of shapes whose
    // sharp-cornered models were furthest from them: HSS16X16X5/8 (A +2.4 %,
    // Ix +3.8 % with sharp corners), C15X33.9 (Iy +22 % with flanges of
    // constant thickness), and an S shape with its sloped flanges.
    struct Case {
        const char* name;
        double area, ix, iy, zx, zy;
        double limit;  // %
    };
    for (const Case c :
         {Case{"HSS16X16X5/8", 35.0, 1370, 1370, 200, 200, 0.5}, Case{"C15X33.9", 10.0, 315, 8.07, 50.8, 6.19, 1.0},
          Case{"S24X100", 29.3, 2380, 47.4, 239, 24.0, 1.5}, Case{"W8X31", 9.13, 110, 37.1, 30.4, 14.1, 0.5}}) {
        const OutlineFigures f = FiguresOf(OutlineOf(c.name));
        EXPECT_NEAR(Percent(f.area, c.area), 0, c.limit) << c.name << " A " << f.area;
        EXPECT_NEAR(Percent(f.ix, c.ix), 0, c.limit) << c.name << " Ix " << f.ix;
        EXPECT_NEAR(Percent(f.iy, c.iy), 0, c.limit) << c.name << " Iy " << f.iy;
        EXPECT_NEAR(Percent(f.zx, c.zx), 0, c.limit) << c.name << " Zx " << f.zx;
        EXPECT_NEAR(Percent(f.zy, c.zy), 0, c.limit) << c.name << " Zy " << f.zy;
    }
}

TEST(RolledOutline, RulesOfTheOutline) {
    // A tube's corners: outside 2 tdes, inside tdes; its area the outside
    // rounded rectangle's B H - (4 - pi) (2t)^2 less the inside one's.
    const RolledShape& hss = Shape("HSS16X16X5/8");
    const double t = hss.tdes, b = hss.B, h = hss.Ht;
    const double outside = b * h - (4 - std::numbers::pi) * 4 * t * t;
    const double inside = (b - 2 * t) * (h - 2 * t) - (4 - std::numbers::pi) * t * t;
    const RolledOutline tube = RolledOutlineOf(hss);
    EXPECT_DOUBLE_EQ(tube.filletRadius, 2 * t);
    EXPECT_NEAR(FiguresOf(tube.outline).area, outside - inside, 1e-12);
    // A pipe is the ring at tdes: pi (OD - t) t.
    const RolledShape& pipe = Shape("Pipe6STD");
    EXPECT_NEAR(FiguresOf(OutlineOf("Pipe6STD")).area, std::numbers::pi * (pipe.OD - pipe.tdes) * pipe.tdes, 1e-12);
    // A W shape's four fillets of radius r add (4 - pi) r^2 to the three
    // rectangles' area; r is the radius that makes the area the table's.
    const RolledShape& w8 = Shape("W8X31");
    const double sharp = 2 * w8.bf * w8.tf + (w8.d - 2 * w8.tf) * w8.tw;
    const RolledOutline w = RolledOutlineOf(w8);
    EXPECT_NEAR(w.filletRadius, std::sqrt((w8.A - sharp) / (4 - std::numbers::pi)), 1e-12);
    EXPECT_NEAR(FiguresOf(w.outline).area, w8.A, 1e-12);
    // S and C flanges slope 2 in 12; W flanges are flat.
    EXPECT_DOUBLE_EQ(RolledOutlineOf(Shape("S24X100")).flangeSlope, 2.0 / 12);
    EXPECT_DOUBLE_EQ(RolledOutlineOf(Shape("C15X50")).flangeSlope, 2.0 / 12);
    EXPECT_EQ(w.flangeSlope, 0);
    // An MC channel's slope is the one that puts its centroid at the table's x.
    const RolledShape& mc = Shape("MC12X31");
    EXPECT_NEAR(FiguresOf(OutlineOf("MC12X31")).xBar, mc.x, 1e-6);
}

TEST(RolledOutline, JointsLieOnTheStraightOuterFaces) {
    // A tube's four flats between its rounded corners, each B - 2 (2 tdes)
    // long; a W's flange faces bf long and its four flange tips tf high; a
    // channel's back of the web d long. No fillet is a face.
    auto lengths = [](const Outline& o) {
        std::vector<double> l;
        for (const OutlineEdge& e : OuterFaces(o)) {
            EXPECT_FALSE(e.arc);
            l.push_back(std::hypot(e.to.x - e.from.x, e.to.y - e.from.y));
        }
        std::sort(l.begin(), l.end());
        return l;
    };
    const RolledShape& hss = Shape("HSS16X16X5/8");
    const std::vector<double> tube = lengths(OutlineOf("HSS16X16X5/8"));
    ASSERT_EQ(tube.size(), 4u);
    for (double l : tube) EXPECT_NEAR(l, hss.B - 4 * hss.tdes, 1e-12);
    const RolledShape& w = Shape("W8X31");
    const std::vector<double> beam = lengths(OutlineOf("W8X31"));
    ASSERT_EQ(beam.size(), 6u);
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(beam[i], w.tf, 1e-12);
    EXPECT_NEAR(beam[4], w.bf, 1e-12);
    EXPECT_NEAR(beam[5], w.bf, 1e-12);
    const RolledShape& c = Shape("C15X50");
    EXPECT_NEAR(lengths(OutlineOf("C15X50")).back(), c.d, 1e-12);
}

TEST(RolledOutline, FirstMomentAtAFlangeAndAtTheCentroid) {
    // A W8X31 cut at the inner face of its top flange: above the cut lies
    // the flange alone (the fillets are below it), Q = bf tf (d - tf) / 2
    // about the centroid at d / 2. At the centroid Q is Zx / 2, the section
    // being symmetric about its x axis.
    const RolledShape& w = Shape("W8X31");
    const Outline beam = OutlineOf("W8X31");
    const OutlineFigures f = FiguresOf(beam);
    EXPECT_NEAR(FirstMomentAbove(beam, w.d - w.tf, f.yBar), w.bf * w.tf * (w.d - w.tf) / 2, 1e-12);
    EXPECT_NEAR(f.qx, f.zx / 2, 1e-12);
}

TEST(RolledOutline, TableRowsThatMakeNoShapeAreRefused) {
    // Dimensions that leave no web, and a type the outline does not know.
    RolledShape bad = Shape("W8X31");
    bad.tf = bad.d;
    EXPECT_FALSE(RolledOutlineOf(bad).refusal.empty());
    bad = Shape("W8X31");
    bad.tw = NAN;
    EXPECT_FALSE(RolledOutlineOf(bad).refusal.empty());
    bad.type = "Z";
    EXPECT_FALSE(RolledOutlineOf(bad).refusal.empty());
    RolledShape tube = Shape("HSS16X16X5/8");
    tube.tdes = tube.B / 3;
    EXPECT_FALSE(RolledOutlineOf(tube).refusal.empty());
    // An area so far above the sharp outline's that the fillets would
    // cross the flanges' ends.
    RolledShape thin = Shape("S24X100");
    thin.tf = 0.2;  // the 2 in 12 slope leaves the toes no thickness
    EXPECT_FALSE(RolledOutlineOf(thin).refusal.empty());
    RolledShape swollen = Shape("W8X31");
    swollen.A *= 3;
    EXPECT_FALSE(RolledOutlineOf(swollen).refusal.empty());
}

TEST(RolledOutline, TeesTakeTheFilletOfTheShapeTheyAreCutFrom) {
    // A WT, MT or ST is half of the W, M or S of twice its depth and weight,
    // so its fillets are its parent's; ST3X8.6 has no S6X17.2 in the table
    // (the S is S6X17.25), and its fillet makes its own area the table's.
    struct Case {
        const char *tee, *parent;
    };
    for (const Case c : {Case{"WT22X204", "W44X408"}, Case{"WT4X7.5", "W8X15"}, Case{"MT6.25X6.2", "M12.5X12.4"},
                         Case{"ST12X60.5", "S24X121"}}) {
        const RolledOutline tee = RolledOutlineOf(Shape(c.tee)), parent = RolledOutlineOf(Shape(c.parent));
        EXPECT_GT(parent.filletRadius, 0) << c.parent;
        EXPECT_EQ(tee.filletRadius, parent.filletRadius) << c.tee;
    }
    const RolledShape& orphan = Shape("ST3X8.6");
    EXPECT_EQ(FindRolledShape("S6X17.2"), nullptr);
    EXPECT_NEAR(FiguresOf(OutlineOf("ST3X8.6")).area, orphan.A, 1e-9 * orphan.A);
    // A tee whose web is not its parent's (2 % thinner) fits its own fillet
    // to its own area.
    RolledShape thinner = Shape("WT22X204");
    thinner.tw *= 0.98;
    const RolledOutline own = RolledOutlineOf(thinner);
    EXPECT_GT(own.filletRadius, RolledOutlineOf(Shape("W44X408")).filletRadius);
    EXPECT_NEAR(FiguresOf(own.outline).area, thinner.A, 1e-9 * thinner.A);
}

TEST(RolledOutline, AnglesHaveTheThicknessTheirDesignationGives) {
    // L12X12X1-3/8: the column t writes 1.38, the designation 1 3/8. The
    // table's A 31.1 is below the sharp angle's t (b + d - t) = 31.109 at
    // t = 1.375 (31.2156 at 1.38), so the root has no fillet and the area is
    // the closed form's at 1.375.
    const RolledShape& l = Shape("L12X12X1-3/8");
    EXPECT_EQ(l.t, 1.38);
    const RolledOutline rolled = RolledOutlineOf(l);
    EXPECT_EQ(rolled.filletRadius, 0);
    EXPECT_NEAR(FiguresOf(rolled.outline).area, 1.375 * (12 + 12 - 1.375), 1e-12);
    // Each angle of a pair too: 2L3X3X3/16's 0.188 is 3/16, the pair's
    // outline made of two angles 0.1875 thick (its extent across: two legs
    // of 3 and the gap).
    const RolledShape& pair = Shape("2L3X3X3/16X3/8");
    EXPECT_EQ(pair.t, 0.188);
    const RolledOutline two = RolledOutlineOf(pair);
    ASSERT_TRUE(two.refusal.empty()) << two.refusal;
    const double t = 0.1875, r = two.filletRadius;
    EXPECT_NEAR(FiguresOf(two.outline).area, 2 * (t * (3 + 3 - t) + (1 - std::numbers::pi / 4) * r * r), 1e-12);
    // A column that is not the designation's rounded (here 10 % thicker)
    // is taken as it stands.
    RolledShape thick = Shape("L4X4X1/4");
    thick.t = 0.275;
    thick.A = thick.t * (4 + 4 - thick.t);  // the sharp area: no fillet
    EXPECT_NEAR(FiguresOf(RolledOutlineOf(thick).outline).area, thick.A, 1e-12);
}

}  // namespace
