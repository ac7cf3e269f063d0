// The calculation sheet of decks that name rolled shapes: every figure of
// such a component from its outline as rolled, against published figures
// and independent computations; a typed component keeps its kind's figures.
#include "model/rolled/outline_sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "model/deck/deck.h"
#include "model/rolled/rolled_outline.h"
#include "model/rolled/rolled_shapes.h"
#include "model/sheet_record.h"

namespace {

SheetRecord RecordOf(const std::string& text, bool torsion = false, bool tabulated = false) {
    DeckError error;
    const std::optional<Deck> deck = ParseDeck(text, error);
    EXPECT_TRUE(deck) << error.line << ": " << error.message;
    SheetRequest request;
    request.torsion = torsion;
    request.tabulated = tabulated;
    return BuildSheetRecord(deck.value_or(Deck{}), request);
}

const RolledShape& Row(const char* name) {
    const RolledShape* shape = FindRolledShape(name);
    EXPECT_NE(shape, nullptr) << name;
    static const RolledShape none{};
    return shape ? *shape : none;
}

double Percent(double value, double published) { return (value - published) / published * 100; }

void ExpectCheckedAsRolled(const SheetRecord& r) {
    EXPECT_TRUE(r.design.check.done) << r.design.check.line;
    EXPECT_TRUE(r.design.check.errors.empty()) << r.design.check.line;
    EXPECT_NE(r.design.check.line.find("as rolled"), std::string::npos) << r.design.check.line;
    EXPECT_GE(r.design.check.digits, 10) << r.design.check.line;
}

TEST(OutlineSheet, TwoChannelsBackToBack) {
    // Two C15X50 back to back, the backs of their webs the gap apart about
    // x = 0: Zy 23.5, 29.0 and 34.5 in^3 (AISC Manual, properties of double
    // channels); the rectangles of the typed kind gave 25.0, 30.5, 36.0.
    struct Case {
        const char* gap;
        double halfGap, zy;
    };
    for (const Case c : {Case{"0", 0, 23.5}, Case{"3/8", 0.1875, 29.0}, Case{"3/4", 0.375, 34.5}}) {
        const std::string half = std::to_string(c.halfGap);
        const SheetRecord r = RecordOf("C15X50 X=" + half + " Y=0\nC15X50 X=-" + half + " Y=15 rot=180\n");
        SCOPED_TRACE(c.gap);
        ASSERT_TRUE(r.design.plastic.available) << r.design.plastic.warning;
        // Half the least digit of the published figure.
        EXPECT_NEAR(r.design.plastic.y.Z, c.zy, 0.05);
        EXPECT_NEAR(r.design.plastic.y.level, 0, 1e-9);
        EXPECT_NEAR(r.sheet.totals.Xbar, 0, 1e-9);
        EXPECT_EQ(OutlineColumns(r.sheet), (std::vector<int>{1, 2}));
        ExpectCheckedAsRolled(r);
    }
}

TEST(OutlineSheet, BeamWithAPlateUnderIt) {
    // A W12X50 with a PL 6 x 1/2 centred under its bottom flange. The
    // textbook solution from the table's A, Ix and d by the parallel axes:
    // 491.4 in^4 (the rectangles of the typed kind gave 486.2).
    const RolledShape& w = Row("W12X50");
    const double plateArea = 6 * 0.5, plateY = -0.25;
    const double ybar = (w.A * w.d / 2 + plateArea * plateY) / (w.A + plateArea);
    const double published = w.Ix + w.A * std::pow(w.d / 2 - ybar, 2) + 6 * std::pow(0.5, 3) / 12 +
                             plateArea * std::pow(plateY - ybar, 2);
    EXPECT_NEAR(published, 491.4, 0.05);
    const std::string x = std::to_string((w.bf - 6) / 2);
    const SheetRecord r = RecordOf("W12X50 X=0 Y=0\nPL W=6 T=1/2 X=" + x + " Y=-.5\n");
    EXPECT_NEAR(Percent(r.sheet.totals.Ix, published), 0, 0.5) << r.sheet.totals.Ix;
    // The joint is the flange's outer face on the plate, its full width; its
    // Q the plate's area times its distance from the centroid.
    ASSERT_EQ(r.design.joints.joints.size(), 1u);
    const SectionJoint& j = r.design.joints.joints[0];
    EXPECT_TRUE(j.horizontal);
    EXPECT_NEAR(j.line, 0, 1e-12);
    EXPECT_NEAR(j.length, 6, 1e-12);
    EXPECT_NEAR(j.Q, plateArea * (r.sheet.totals.Ybar - plateY), 1e-9);
    ExpectCheckedAsRolled(r);
}

TEST(OutlineSheet, SingleShapesAgainstTheirTableRows) {
    // The table's rows (AISC Shapes Database v16.0): the sheet's figures of
    // the shape alone. C15X33.9's rectangles overstated Iy by 22 %, the
    // sharp-cornered HSS16X16X5/8's A by 2.4 % and Ix by 3.8 %.
    struct Case {
        const char* name;
        double limit;  // %
    };
    for (const Case c : {Case{"C15X33.9", 1.0}, Case{"HSS16X16X5/8", 0.5}, Case{"W24X84", 0.5}}) {
        SCOPED_TRACE(c.name);
        const RolledShape& s = Row(c.name);
        const SheetRecord r = RecordOf(std::string(c.name) + " X=0 Y=0\n");
        ASSERT_EQ(OutlineColumns(r.sheet), std::vector<int>{1});
        EXPECT_NEAR(Percent(r.sheet.totals.A, s.A), 0, c.limit);
        EXPECT_NEAR(Percent(r.sheet.totals.Ix, s.Ix), 0, c.limit);
        EXPECT_NEAR(Percent(r.sheet.totals.Iy, s.Iy), 0, c.limit);
        EXPECT_NEAR(Percent(r.design.plastic.x.Z, s.Zx), 0, c.limit);
        EXPECT_NEAR(Percent(r.design.plastic.y.Z, s.Zy), 0, c.limit);
        EXPECT_NEAR(Percent(std::fmin(r.sheet.Sxtop, r.sheet.Sxbottom), s.Sx), 0, c.limit);
        EXPECT_NEAR(Percent(std::fmin(r.sheet.Syleft, r.sheet.Syright), s.Sy), 0, c.limit);
        if (s.type == "C") {
            EXPECT_NEAR(r.sheet.totals.Xbar, s.x, 0.01);
        }
        // The sheet's figures of its one component are the outline's own.
        const LedgerOutline& o = *r.sheet.components[0].outline;
        EXPECT_DOUBLE_EQ(r.sheet.totals.Ix, o.figures.ix);
        EXPECT_NEAR(r.design.plastic.x.Z, o.figures.zx, 1e-12 * o.figures.zx);
        EXPECT_NEAR(r.design.joints.QxCentroid, o.figures.qx, 1e-9 * o.figures.qx);
        // No gap warning on A, Ix, Iy, Zx or Zy: the outline is within 3 %.
        for (const std::string& w : r.sheet.warnings)
            for (const char* figure : {"A", "Ix", "Iy", "Zx", "Zy"})
                for (const char* before : {": ", ", "})
                    for (const char* sign : {" +", " -"})
                        EXPECT_EQ(w.find(before + std::string(figure) + sign), std::string::npos) << w;
        ExpectCheckedAsRolled(r);
    }
}

TEST(OutlineSheet, TurnedShapesKeepTheirOwnAxes) {
    // C15X33.9 a quarter turn on: its Ix about the global y axis, its
    // strong-axis figures about the global x axis (the table's row).
    const RolledShape& s = Row("C15X33.9");
    const SheetRecord r = RecordOf("C15X33.9 X=0 Y=0 rot=90\n");
    EXPECT_NEAR(Percent(r.sheet.totals.Ix, s.Iy), 0, 1.0);
    EXPECT_NEAR(Percent(r.sheet.totals.Iy, s.Ix), 0, 1.0);
    EXPECT_NEAR(Percent(r.design.plastic.y.Z, s.Zx), 0, 1.0);
    // An unequal angle: its product of inertia and principal axes from the
    // outline, I2 the table's Iz.
    const RolledShape& l = Row("L6X4X1/2");
    const SheetRecord a = RecordOf("L6X4X1/2 X=0 Y=0\n");
    EXPECT_NEAR(Percent(a.sheet.I2, l.Iz), 0, 1.5) << a.sheet.I2;
    EXPECT_NEAR(a.sheet.Ixy, a.sheet.components[0].outline->figures.ixy, 1e-12);
    ExpectCheckedAsRolled(a);
    // An equal angle is symmetric about the line at 45 degrees through its
    // heel: its principal axes lie at +-45 degrees to the last bits, on the
    // sheet as in the outline's own figures.
    const SheetRecord e = RecordOf("L4X4X1/2 X=0 Y=0\n");
    EXPECT_NEAR(std::fabs(e.sheet.principalAngle), 45, 1e-12);
    EXPECT_EQ(e.sheet.components[0].outline->figures.majorAngle, e.sheet.principalAngle);
}

TEST(OutlineSheet, WebHeightLessTheFillets) {
    // AISC 360-16 Table B4.1: h of a rolled shape's web is the clear distance
    // between the flanges less the fillet at each. W8X31 in the AISC Manual
    // (Table 1-1): bf/2tf 9.19, h/tw 22.3 (the typed kind's D - 2 Tf gave 25.0).
    const SheetRecord r = RecordOf("W8X31 X=0 Y=0\n");
    bool web = false, flange = false;
    for (const ElementSlenderness& e : r.design.elements) {
        if (e.element == "web") {
            web = true;
            EXPECT_NEAR(Percent(e.ratio, 22.3), 0, 1.0) << e.measure << " " << e.ratio;
        }
        if (e.element == "flanges") {
            flange = true;
            EXPECT_NEAR(e.ratio, 9.19, 0.01);  // the CSV rounds bf to 8.00
        }
    }
    EXPECT_TRUE(web && flange);
}

// A web doubler plate against a W8X31's web. Typed, the W is three
// rectangles, and a plate between its flanges only touches them; rolled,
// its fillets of radius r (the radius that makes the area the table's) fill
// the corners, so a plate the full clear height overlaps them and the shared
// area is counted twice, while one that starts where the fillet meets the
// web, tf + r up, does not.
TEST(OutlineSheet, PlatesAgainstTheWebOverlapTheFilletsOrClearThem) {
    const RolledShape& w = Row("W8X31");
    const double sharp = 2 * w.bf * w.tf + (w.d - 2 * w.tf) * w.tw;
    const double r = std::sqrt((w.A - sharp) / (4 - std::numbers::pi));
    const std::string x = std::to_string((w.bf + w.tw) / 2);
    const auto plateFrom = [&](double y) {
        return "PL W=.25 T=" + std::to_string(w.d - 2 * y) + " X=" + x + " Y=" + std::to_string(y) + "\n";
    };
    const std::string overlap = "components 1 (W) and 2 (PL) overlap: the shared area is counted twice";
    const auto warned = [](const SheetRecord& s, const std::string& text) {
        return std::find(s.sheet.warnings.begin(), s.sheet.warnings.end(), text) != s.sheet.warnings.end();
    };
    struct Case {
        const char* what;
        std::string deck;
        bool overlap;
    };
    const Case cases[] = {
        {"rolled, the clear height", "W8X31 X=0 Y=0\n" + plateFrom(w.tf), true},
        {"rolled, clear of the fillets", "W8X31 X=0 Y=0\n" + plateFrom(w.tf + r), false},
        {"rolled, a hundredth clear", "W8X31 X=0 Y=0\n" + plateFrom(w.tf + r + 0.01), false},
        // A hundredth below the tangent point the fillet stands r - sqrt(r^2 -
        // 0.01^2) = 0.0001 in from the web, within the contact tolerance;
        // five hundredths below, 0.003 in.
        {"rolled, a hundredth into the fillets", "W8X31 X=0 Y=0\n" + plateFrom(w.tf + r - 0.01), false},
        {"rolled, five hundredths into the fillets", "W8X31 X=0 Y=0\n" + plateFrom(w.tf + r - 0.05), true},
        {"typed, the clear height", "W D=8 Tw=.285 Bf=8 Tf=.435 X=0 Y=0\n" + plateFrom(w.tf), false},
    };
    for (const Case& c : cases) {
        for (const bool tabulated : {false, true}) {
            const SheetRecord s = RecordOf(c.deck, false, tabulated);
            EXPECT_EQ(warned(s, overlap), c.overlap) << c.what << (tabulated ? ", tabulated" : "");
            EXPECT_EQ(s.sheet.anyOverlap, c.overlap) << c.what;
            EXPECT_EQ(s.design.overlapCountedTwice, c.overlap) << c.what;
            // The plate stands on the web: joined, whether it overlaps or not.
            EXPECT_FALSE(warned(s, "component 2 (PL) touches no other")) << c.what;
        }
    }
}

TEST(OutlineSheet, FarFromTheOriginTheFiguresStay) {
    // The same two components a million inches out: every figure about the
    // centroid is that of the section at the origin (a translation changes
    // none), to the rounding of the coordinates.
    const std::string deck = "W12X50 X=0 Y=0\nC15X33.9 X=-3.46 Y=12.6 rot=270\n";
    const std::string far = "W12X50 X=1000000 Y=-2000000\nC15X33.9 X=999996.54 Y=-1999987.4 rot=270\n";
    const SheetRecord a = RecordOf(deck), b = RecordOf(far);
    const auto same = [](double x, double y, const char* what) { EXPECT_NEAR(x, y, 1e-9 * std::fabs(x)) << what; };
    same(a.sheet.totals.A, b.sheet.totals.A, "A");
    same(a.sheet.totals.Ix, b.sheet.totals.Ix, "Ix");
    same(a.sheet.totals.Iy, b.sheet.totals.Iy, "Iy");
    same(a.design.plastic.x.Z, b.design.plastic.x.Z, "Zx");
    same(a.design.plastic.y.Z, b.design.plastic.y.Z, "Zy");
    same(a.design.joints.QxCentroid, b.design.joints.QxCentroid, "Qx");
    EXPECT_NEAR(b.sheet.totals.Xbar - 1e6, a.sheet.totals.Xbar, 1e-8);
    EXPECT_NEAR(b.design.plastic.x.level + 2e6, a.design.plastic.x.level, 1e-8);
    EXPECT_TRUE(b.design.check.errors.empty()) << b.design.check.line;
}

TEST(OutlineSheet, TypedShapesKeepTheirKindsFigures) {
    // A W typed by its dimensions, those of W12X50: the rectangles' closed
    // form, 2 flanges bf x tf and the web between them.
    const RolledShape& w = Row("W12X50");
    const SheetRecord typed = RecordOf("W D=12.2 Tw=.37 Bf=8.08 Tf=.64 X=0 Y=0\n");
    const double rectangles = w.bf * std::pow(w.d, 3) / 12 - (w.bf - w.tw) * std::pow(w.d - 2 * w.tf, 3) / 12;
    EXPECT_NEAR(typed.sheet.totals.Ix, rectangles, 1e-9 * rectangles);
    EXPECT_TRUE(OutlineColumns(typed.sheet).empty());
    EXPECT_EQ(typed.sheet.components[0].outline, nullptr);
    // The same shape named: the sheet from its outline, the results box the
    // screen shows from the typed kind's rectangles.
    const SheetRecord named = RecordOf("W12X50 X=0 Y=0\n");
    EXPECT_NEAR(named.totals.Ix, rectangles, 1e-9 * rectangles);
    EXPECT_NEAR(Percent(named.sheet.totals.Ix, w.Ix), 0, 0.5);
    // A named shape whose dimension the deck changed is another shape: its
    // kind's rectangles.
    const SheetRecord changed = RecordOf("W12X50 Tf=.7 X=0 Y=0\n");
    EXPECT_TRUE(OutlineColumns(changed.sheet).empty());
}

TEST(OutlineSheet, TorsionMeshesTheOutline) {
    // W24X84 alone: J 3.70 in^4, Cw 12800 in^6 in the table; the mesh follows
    // the outline's arcs (triangles). A section of typed rectangles keeps the
    // structured mesh of quadrilaterals.
    const RolledShape& s = Row("W24X84");
    const SheetRecord r = RecordOf("W24X84 X=0 Y=0\n", true);
    ASSERT_TRUE(r.sheet.torsion.computed);
    EXPECT_TRUE(r.sheet.torsion.triangles);
    EXPECT_NEAR(Percent(r.sheet.torsion.J, s.J), 0, 1.0);
    EXPECT_NEAR(Percent(r.sheet.torsion.Cw, s.Cw), 0, 1.0);
    // A channel's Cw in the table comes from the thin-walled formula, some
    // 21 % over the analysis of its solid outline (docs/rolled-outline.md):
    // the warning says that it is the outline as rolled that differs.
    const SheetRecord channel = RecordOf("C15X33.9 X=0 Y=0\n", true);
    bool named = false;
    for (const std::string& w : channel.sheet.warnings)
        named |= w.starts_with(
                     "component 1: the outline as rolled of C15X33.9 differs from the table's by more "
                     "than 3 %: ") &&
                 w.find("Cw -") != std::string::npos;
    EXPECT_TRUE(named);
    const SheetRecord typed = RecordOf("W D=24.1 Tw=.47 Bf=9.02 Tf=.77 X=0 Y=0\n", true);
    EXPECT_TRUE(typed.sheet.torsion.quadrilaterals);
    EXPECT_FALSE(typed.sheet.torsion.triangles);
}

void ExpectTabulatedCheck(const SheetRecord& r) {
    EXPECT_TRUE(r.design.check.done) << r.design.check.line;
    EXPECT_TRUE(r.design.check.errors.empty()) << r.design.check.line;
    EXPECT_NE(r.design.check.line.find("as rolled of column"), std::string::npos) << r.design.check.line;
    EXPECT_NE(r.design.check.line.find("not integrated"), std::string::npos) << r.design.check.line;
    for (const std::string& w : r.sheet.warnings) EXPECT_EQ(w.find("error:"), std::string::npos) << w;
}

TEST(OutlineSheet, TabulatedShapeAloneTakesEveryFigureTheTableHolds) {
    // C15X33.9 alone with --tabulated: every figure its table row holds is
    // the row's (AISC Shapes Database v16.0), to the last bit.
    const RolledShape& s = Row("C15X33.9");
    const SheetRecord r = RecordOf("C15X33.9 X=0 Y=0\n", true, true);
    EXPECT_EQ(r.sheet.totals.A, s.A);
    EXPECT_EQ(r.sheet.totals.Ix, s.Ix);
    EXPECT_EQ(r.sheet.totals.Iy, s.Iy);
    EXPECT_EQ(r.sheet.totals.Xbar, s.x);
    EXPECT_EQ(r.design.plastic.x.Z, s.Zx);
    EXPECT_EQ(r.design.plastic.y.Z, s.Zy);
    EXPECT_EQ(r.design.plastic.x.Smin, s.Sx);
    EXPECT_EQ(r.design.plastic.y.Smin, s.Sy);
    EXPECT_EQ(r.sheet.torsion.J, s.J);
    EXPECT_EQ(r.sheet.torsion.Cw, s.Cw);
    // Beside the table the model's J is still the analysis of the outline's
    // mesh (4.7 % over the table's 1.01, docs/rolled-outline.md), not the
    // table's own.
    ASSERT_EQ(r.sheet.rolled.size(), 1u);
    for (const TabulatedFigure& f : r.sheet.rolled[0].figures)
        if (f.name == "J") {
            EXPECT_GT(std::fabs(DifferencePercent(f)), 1) << f.model;
        }
    // The shape factor on one basis: the table's Z over the table's S.
    EXPECT_DOUBLE_EQ(r.design.plastic.x.shapeFactor, s.Zx / s.Sx);
    // What the table does not hold comes from the outline: Q at the
    // centroid, about the table's centroid.
    const LedgerOutline& o = *r.sheet.components[0].outline;
    EXPECT_NEAR(r.design.joints.QxCentroid, o.figures.qx, 1e-9 * o.figures.qx);
    ExpectTabulatedCheck(r);

    // A quarter turn exchanges the table's axes.
    const SheetRecord turned = RecordOf("C15X33.9 X=0 Y=0 rot=90\n", false, true);
    EXPECT_EQ(turned.design.plastic.x.Z, s.Zy);
    EXPECT_EQ(turned.design.plastic.y.Z, s.Zx);
    EXPECT_EQ(turned.design.plastic.y.Smin, s.Sx);

    // An angle's principal axes from the table's Iz.
    const RolledShape& l = Row("L6X4X1/2");
    const SheetRecord a = RecordOf("L6X4X1/2 X=0 Y=0\n", false, true);
    EXPECT_NEAR(a.sheet.I2, l.Iz, 1e-12 * l.Iz);
    EXPECT_NEAR(a.sheet.I1, l.Ix + l.Iy - l.Iz, 1e-12 * l.Ix);
    ExpectTabulatedCheck(a);
}

TEST(OutlineSheet, TabulatedBuiltUpSectionSumsTheTablesFigures) {
    // W12X50 with a PL 6 x 1/2 under it, --tabulated: I by the parallel axes
    // from the table's A, Ix and d (491.4 in^4, worked here from the row);
    // the plastic moduli, which the table cannot give of the section, from
    // the material of the outline and the plate.
    const RolledShape& w = Row("W12X50");
    const double plateArea = 3, plateY = -0.25;
    const double area = w.A + plateArea;
    const double ybar = (w.A * w.d / 2 + plateArea * plateY) / area;
    const double ix = w.Ix + w.A * std::pow(w.d / 2 - ybar, 2) + 6 * std::pow(0.5, 3) / 12 +
                      plateArea * std::pow(plateY - ybar, 2);
    const std::string x = std::to_string((w.bf - 6) / 2);
    const SheetRecord r = RecordOf("W12X50 X=0 Y=0\nPL W=6 T=1/2 X=" + x + " Y=-.5\n", false, true);
    EXPECT_NEAR(r.sheet.totals.A, area, 1e-12);
    EXPECT_NEAR(r.sheet.totals.Ybar, ybar, 1e-12);
    EXPECT_NEAR(r.sheet.totals.Ix, ix, 1e-9);
    EXPECT_FALSE(r.sheet.tabulatedShape.has_value());
    // The outline's material, whose area is the table's: the plastic axis
    // halves it, and Zx lies within 1 % of the outline alone's plus the
    // plate's share (the axis moves little).
    ASSERT_TRUE(r.design.plastic.available);
    EXPECT_NEAR(r.design.plastic.x.total.areaBelow, area / 2, 1e-6);
    EXPECT_GT(r.design.plastic.x.Z, w.Zx);
    ExpectTabulatedCheck(r);
    // The check names what it checked: the outline's own figures.
    bool outlineChecked = false;
    for (const FigureCheck& f : r.design.check.figures) outlineChecked |= f.name == "column 1 outline Ix";
    EXPECT_TRUE(outlineChecked);
}

TEST(OutlineSheet, CubicMomentsAlongTheLoops) {
    // The monosymmetry integrals by Green's theorem along the loops against
    // closed forms: a rectangle [1, 4] x [-2, 3] from (0.5, 0.25), the
    // integral of y (x^2 + y^2) being X3 Y2 + W Y4 (Xn, Yn the integrals of
    // x^(n-1), y^(n-1) across it); a disc of radius 2 centred at (3, -1),
    // whose odd moments about its centre vanish: c_y (c^2 A + 4 I), I = pi
    // R^4 / 4.
    Outline box;
    box.loops.push_back(RoundedLoop({{1, -2, 0}, {4, -2, 0}, {4, 3, 0}, {1, 3, 0}}));
    const double x0 = 0.5, x1 = 3.5, y0 = -2.25, y1 = 2.75;
    const auto integral = [](double a, double b, int n) { return (std::pow(b, n) - std::pow(a, n)) / n; };
    const CubicMomentsAbout r = LoopsCubicMoments(box, 0.5, 0.25);
    EXPECT_NEAR(r.y, integral(x0, x1, 3) * integral(y0, y1, 2) + (x1 - x0) * integral(y0, y1, 4), 1e-11);
    EXPECT_NEAR(r.x, integral(x0, x1, 4) * (y1 - y0) + integral(x0, x1, 2) * integral(y0, y1, 3), 1e-11);

    Outline disc;
    disc.loops.push_back(LoopPath({5, -1}).ArcAbout(3, -1, 2 * std::numbers::pi).Close());
    const double area = std::numbers::pi * 4, inertia = std::numbers::pi * 16 / 4, c2 = 9 + 1;
    const CubicMomentsAbout d = LoopsCubicMoments(disc, 0, 0);
    EXPECT_NEAR(d.y, -1 * (c2 * area + 4 * inertia), 1e-11);
    EXPECT_NEAR(d.x, 3 * (c2 * area + 4 * inertia), 1e-11);
}

}  // namespace
