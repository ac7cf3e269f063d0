#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "screen/sketch_scale.h"
#include "sketch_fixture.h"

namespace {

constexpr int kIntMax = std::numeric_limits<int32_t>::max();
constexpr int kIntMin = std::numeric_limits<int32_t>::min();

TEST(ToPixelsTest, RoundsToNearestWithTiesToEven) {
    struct Case {
        double scale, v;
        int expected;
    };
    const Case cases[] = {
        {1, 2.5, 2},     {1, 3.5, 4},      {1, -2.5, -2},    {1, -3.5, -4},    {1, 0.5, 0},
        {1, 1.5, 2},     {1, 2.4999, 2},   {1, 2.5001, 3},   {1, -2.5001, -3}, {1, 0, 0},
        {24.21, 5, 121}, {24.21, 10, 242}, {24.21, -2, -48}, {2, 1.25, 2},     {2, 1.75, 4},
    };
    for (const Case& c : cases) {
        sketchScale = c.scale;
        EXPECT_EQ(ToPixels(c.v), c.expected) << c.v << " at " << c.scale << " px/in";
    }
}

// Against the processor's own rounding to nearest, ties to even
// (std::nearbyint in the default rounding mode), on random values, on exact
// halves of every sign and near the ends of the int range.
TEST(ToPixelsTest, AgreesWithRoundingToNearestEven) {
    ASSERT_EQ(std::fegetround(), FE_TONEAREST);
    std::mt19937 rng(9);
    std::uniform_real_distribution<double> value(-1e6, 1e6), scale(0.001, 100);
    std::uniform_int_distribution<int64_t> whole(-2147483647, 2147483646);
    sketchScale = 1;
    for (int n = 0; n < 20000; ++n) {
        const double half = static_cast<double>(whole(rng)) + 0.5;
        ASSERT_EQ(ToPixels(half), static_cast<int>(std::nearbyint(half))) << half;
        const double near = static_cast<double>(whole(rng)) + value(rng) * 1e-6;
        if (near > -2147483648.0 && near < 2147483647.0) {
            ASSERT_EQ(ToPixels(near), static_cast<int>(std::nearbyint(near))) << near;
        }
    }
    for (int n = 0; n < 20000; ++n) {
        sketchScale = scale(rng);
        const double v = value(rng);
        ASSERT_EQ(ToPixels(v), static_cast<int>(std::nearbyint(v * sketchScale))) << v << " at " << sketchScale;
    }
}

TEST(ToPixelsTest, SaturatesInsteadOfOverflowing) {
    struct Case {
        double v;
        int expected;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {1e300, kIntMax},        {-1e300, kIntMin},        {inf, kIntMax},
        {-inf, kIntMin},         {std::nan(""), 0},        {2147483646.4, 2147483646},
        {2147483647.0, kIntMax}, {-2147483647.6, kIntMin}, {3e9, kIntMax},
    };
    sketchScale = 1;
    for (const Case& c : cases) EXPECT_EQ(ToPixels(c.v), c.expected) << c.v;
    sketchScale = std::nan("");
    EXPECT_EQ(ToPixels(1), 0);
}

TEST(MinMax4Test, GivesTheSmallestAndLargestOfFour) {
    struct Case {
        double a, b, c, d, lo, hi;
    };
    const Case cases[] = {
        {3, 1, 4, 2, 1, 4},   {4, 3, 2, 1, 1, 4}, {1, 2, 3, 4, 1, 4},
        {-5, 5, 0, 0, -5, 5}, {7, 7, 7, 7, 7, 7}, {0, -1e-9, 1e-9, 0, -1e-9, 1e-9},
    };
    for (const Case& c : cases) {
        double lo = 99, hi = -99;
        MinMax4(lo, hi, c.a, c.b, c.c, c.d);
        EXPECT_EQ(lo, c.lo) << c.a << " " << c.b << " " << c.c << " " << c.d;
        EXPECT_EQ(hi, c.hi) << c.a << " " << c.b << " " << c.c << " " << c.d;
    }
}

class SketchScaleTest : public SketchFixture {
protected:
    // Opens the sketch panel and fits the scale, as a redraw does.
    static void Fit() {
        SelectPanel(4);
        UpdateSketchScale();
    }
};

TEST_F(SketchScaleTest, PixelMappingRoundsTheAbsoluteCoordinateThenAddsTheOffset) {
    SelectPanel(4);
    sketchScale = 1;
    sketchOriginX = 5;  // as for an assembly whose left edge is x = -0.4
    sketchOriginY = 5;
    // Rounding the distance from that edge (0.8) would give column 6.
    EXPECT_EQ(SketchPixelX(0.4), 5);
    EXPECT_EQ(SketchPixelX(-0.4), 5);
    EXPECT_EQ(SketchPixelY(0.4), viewHeight - 5);
    EXPECT_EQ(SketchPixelY(2.6), viewHeight - 8);

    // Sums beyond 32 bits saturate rather than wrap.
    sketchOriginX = kIntMax;
    sketchOriginY = kIntMin;
    EXPECT_EQ(SketchPixelX(1e300), kIntMax);
    EXPECT_EQ(SketchPixelX(-1e300), -1);
    EXPECT_EQ(SketchPixelY(-1e300), kIntMax);
    EXPECT_EQ(ClampPixel(int64_t{kIntMin} - 3), kIntMin);
}

TEST_F(SketchScaleTest, AllColumnsEmptyGiveNinePixelsPerInchAndTheOriginAtFive) {
    Fit();
    EXPECT_EQ(viewWidth, 539);
    EXPECT_EQ(viewHeight, 269);
    EXPECT_DOUBLE_EQ(sketchScale, 9);
    EXPECT_EQ(sketchOriginX, 5);
    EXPECT_EQ(sketchOriginY, 5);
    EXPECT_EQ(SketchPixelX(0), 5);
    EXPECT_EQ(SketchPixelY(0), 264);
}

TEST_F(SketchScaleTest, WShapeAtTheOriginIsLimitedByItsDepth) {
    Put(1, "W", 10, 0.25, 5, 0.5);
    Fit();
    const ShapeEntry& e = ShapeTable[1];
    EXPECT_EQ(e.xMin, 0);
    EXPECT_EQ(e.xMax, 5);
    EXPECT_EQ(e.yMin, 0);
    EXPECT_EQ(e.yMax, 10);
    EXPECT_NEAR(sketchScale, 24.21, 1e-12);
    EXPECT_EQ(sketchOriginX, 5);
    EXPECT_EQ(sketchOriginY, 5);
    // The top-right corner (5, 10): 121 + 5 and 269 - 242 - 5.
    EXPECT_EQ(SketchPixelX(5), 126);
    EXPECT_EQ(SketchPixelY(10), 22);
}

TEST_F(SketchScaleTest, PipeIsCentredOnItsInsertionPoint) {
    Put(1, "PP", 10, 0, 0, 0.5, 3, 4);
    Fit();
    const ShapeEntry& e = ShapeTable[1];
    EXPECT_EQ(e.xMin, -2);
    EXPECT_EQ(e.xMax, 8);
    EXPECT_EQ(e.yMin, -1);
    EXPECT_EQ(e.yMax, 9);
    EXPECT_NEAR(sketchScale, 24.21, 1e-12);
    EXPECT_EQ(sketchOriginX, 53);
    EXPECT_EQ(sketchOriginY, 29);
}

TEST_F(SketchScaleTest, ExtentsOfTheRotatedOutlineRectangle) {
    struct Case {
        std::string designation;
        double d, bf, tf, x, y, rotation;
        double xMin, xMax, yMin, yMax;
    };
    const Case cases[] = {
        {"W", 10, 5, 0.5, 0, 0, 90, -10, 0, 0, 5},
        {"W", 10, 5, 0.5, 0, 0, 180, -5, 0, -10, 0},
        {"W", 10, 5, 0.5, 0, 0, 270, 0, 10, -5, 0},
        {"W", 10, 5, 0.5, 2, -3, 0, 2, 7, -3, 7},
        {"C", 8, 3, 0.4, 1, 1, 0, 1, 4, 1, 9},
        {"L", 6, 4, 0.5, 0, 0, 90, -6, 0, 0, 4},  // V = 6 up, H = 4 across, turned
        {"TS", 6, 4, 0.25, 0, 0, 0, 0, 4, 0, 6},
        {"PL", 99, 12, 0.5, 0, 0, 0, 0, 12, 0, 0.5},  // a plate's height is T, not dimD
        {"PL", 99, 12, 0.5, 0, 0, 180, -12, 0, -0.5, 0},
        {"PP", 10, 7, 0.5, 3, 4, 90, -2, 8, -1, 9},  // the square ignores rotation and dimBf
        {"XP", 10, 0, 0.5, 3, 4, 0, 3, 3, 4, 14},    // kind of a pipe, but only "PP" gets the square
        {"ZZ", 2, 3, 0.5, 1, 1, 0, 1, 4, 1, 3},      // unrecognised: dimBf by dimD
    };
    for (const Case& c : cases) {
        SetUp();
        Put(1, c.designation, c.d, 0.3, c.bf, c.tf, c.x, c.y, c.rotation);
        Fit();
        const ShapeEntry& e = ShapeTable[1];
        const std::string what = c.designation + " at " + std::to_string(c.rotation);
        EXPECT_NEAR(e.xMin, c.xMin, 1e-7) << what;
        EXPECT_NEAR(e.xMax, c.xMax, 1e-7) << what;
        EXPECT_NEAR(e.yMin, c.yMin, 1e-7) << what;
        EXPECT_NEAR(e.yMax, c.yMax, 1e-7) << what;
    }
}

TEST_F(SketchScaleTest, WidthLimitsTheScaleOfAWidePlate) {
    Put(1, "PL", 0, 0, 12, 0.5);
    Fit();
    EXPECT_NEAR(sketchScale, 539.0 / 12 * 0.9, 1e-12);
}

TEST_F(SketchScaleTest, RangeOfExactlyOneHundredthCountsAsEmpty) {
    // A plate 12 wide: the width gives 539 / 12 = 44.9 px/in, an empty height 10.
    Put(1, "PL", 0, 0, 12, 0.01);
    Fit();
    EXPECT_DOUBLE_EQ(sketchScale, 9);

    Put(1, "PL", 0, 0, 12, 0.0101);
    Fit();
    EXPECT_NEAR(sketchScale, 539.0 / 12 * 0.9, 1e-12);
}

TEST_F(SketchScaleTest, LowerLeftCornerOfTheAssemblyLandsOnColumnFiveAndRowFiveFromTheBottom) {
    struct Case {
        int columns;
        double x, y;
        double xMinAll, yMinAll;  // the assembly's lower-left corner
    };
    const Case cases[] = {
        {6, 100, 50, 0, 0},     // empty columns pull the origin in
        {1, 100, 50, 100, 50},  // every column holds a component: no origin
        {1, -37.3, -12.9, -37.3, -12.9},
        {6, -37.3, -12.9, -37.3, -12.9},
        {1, 1e6, 2e6, 1e6, 2e6},  // beyond 16 bits once scaled
    };
    for (const Case& c : cases) {
        SetUp();
        columnCount = c.columns;
        Put(1, "PL", 0, 0, 10, 2, c.x, c.y);
        Fit();
        EXPECT_EQ(SketchPixelX(c.xMinAll), 5) << c.columns << " columns, plate at " << c.x;
        EXPECT_EQ(SketchPixelY(c.yMinAll), viewHeight - 5) << c.columns << " columns, plate at " << c.y;
    }
}

TEST_F(SketchScaleTest, OnlyTheCurrentColumnsExtentsAreRefreshed) {
    // Column 2 holds extents written when it was last current; its dimensions
    // are not looked at.
    ShapeEntry& other = Put(2, "W", 100, 1, 100, 1);
    other.xMin = -1;
    other.xMax = 0;
    other.yMin = 0;
    other.yMax = 1;
    currentColumn = 1;
    Fit();
    EXPECT_EQ(other.xMin, -1);
    EXPECT_EQ(other.yMax, 1);
    EXPECT_NEAR(sketchScale, 269 * 0.9, 1e-9);
    EXPECT_EQ(sketchOriginX, 5 + 242);
    EXPECT_EQ(sketchOriginY, 5);
}

TEST_F(SketchScaleTest, ExtentsThatAreNotFiniteFallBackToTenPixelsPerInch) {
    struct Case {
        double x, bf, rotation;
    };
    const double nan = std::nan("");
    const Case cases[] = {
        {1e308, 1e308, 0},    // xMax overflows to infinity
        {nan, 5, 0},          // an insertion point that is not a number
        {-1e308, -1e308, 0},  // xMin overflows to minus infinity
    };
    for (const Case& c : cases) {
        SetUp();
        Put(1, "PL", 0, 0, c.bf, 1, c.x, 0, c.rotation);  // y from 0 to 1: 269 px/in
        Fit();
        EXPECT_DOUBLE_EQ(sketchScale, 9) << c.x << " " << c.bf;
        EXPECT_TRUE(std::isfinite(sketchScale));
        EXPECT_EQ(sketchOriginY, 5);
    }
    EXPECT_EQ(sketchOriginX, std::numeric_limits<int32_t>::max()) << "5 - ToPixels(-infinity), saturated";
}

}  // namespace
