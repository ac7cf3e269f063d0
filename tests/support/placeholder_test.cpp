#include <gtest/gtest.h>
#include "model/shape_table.h"
TEST(ShapeTableSmoke, ClassifiesW) { EXPECT_EQ(ClassifyDesignation("W"), "W"); }
