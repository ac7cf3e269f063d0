// The centroid offsets that divide by a component's area fall back to 0 when
// the area's magnitude is 0.01 or less: exactly 0.01 takes the fallback, a
// slightly larger area is divided by. The sections at the limit have an area
// of exactly 0.01 in binary too: one web, stem or leg 1 long and 0.01 thick,
// every other term zero.
#include <gtest/gtest.h>

#include "model/component_properties.h"
#include "model/model_fixtures.h"

namespace {

struct GuardCase {
    const char* kind;
    Dims atLimit;  // area exactly 0.01
    double xBarAtLimit, yBarAtLimit;
    Dims above;  // the same section 0.0101 thick
    double xBarAbove, yBarAbove;
};

const GuardCase kCases[] = {
    // Channel web only: xBar = Tw / 2 once divided; yBar = D / 2 has no guard.
    {"C", {1, 0.01, 0, 0}, 0, 0.5, {1, 0.0101, 0, 0}, 0.00505, 0.5},
    // Tee stem only: yBar = D / 2 once divided; xBar = Bf / 2 has no guard.
    {"T", {1, 0.01, 0, 0}, 0, 0, {1, 0.0101, 0, 0}, 0, 0.5},
    // Angle with no horizontal leg beside the vertical one: (T / 2, V / 2) once divided.
    {"L", {1, 0, 0.01, 0.01}, 0, 0, {1, 0, 0.0101, 0.0101}, 0.00505, 0.5},
};

TEST(NearZeroGuard, AreaOfExactlyAHundredthGivesCentroidOffsetsOfZero) {
    for (const GuardCase& c : kCases) {
        SCOPED_TRACE(c.kind);
        ShapeEntry atLimit = MakeEntry(c.kind, c.atLimit);
        ComputeEntryProperties(atLimit);
        ASSERT_EQ(atLimit.area, 0.01);
        EXPECT_EQ(atLimit.xBar, c.xBarAtLimit);
        EXPECT_EQ(atLimit.yBar, c.yBarAtLimit);

        ShapeEntry above = MakeEntry(c.kind, c.above);
        ComputeEntryProperties(above);
        ASSERT_GT(above.area, 0.01);
        EXPECT_NEAR(above.xBar, c.xBarAbove, 1e-12);
        EXPECT_NEAR(above.yBar, c.yBarAbove, 1e-12);
    }
}

}  // namespace
