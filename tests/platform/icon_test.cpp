// The icon: the I-shape pictogram at every installed size, centred, with even
// strokes that grow with the size and the white insertion-point dot on the
// lower left corner.
#include "platform/tools/icon.h"

#include <gtest/gtest.h>

#include <set>

using platform::DrawIcon;
using platform::Framebuffer;
using platform::IconLayout;
using platform::kIconMarkerColour;
using platform::kIconShapeColour;

namespace {

constexpr int kSizes[] = {16, 32, 48, 64, 128, 256};

// The number of shape-coloured pixels going down from (x, y).
int RunDown(const Framebuffer& fb, int x, int y) {
    int n = 0;
    while (y + n < fb.height && fb.At(x, y + n) == kIconShapeColour) ++n;
    return n;
}

TEST(IconTest, DrawsTwoFlangesAndACentredWebAtEverySize) {
    for (int size : kSizes) {
        SCOPED_TRACE("size " + std::to_string(size));
        const Framebuffer fb = DrawIcon(size);
        ASSERT_EQ(fb.width, size);
        ASSERT_EQ(fb.height, size);
        const auto g = IconLayout(size);
        EXPECT_EQ(g.stroke % 2, 0);
        EXPECT_EQ(g.first + g.last, size - 1) << "the shape is not centred";

        const int mid = size / 2;
        // The top flange at its full thickness, at its middle and its right end.
        EXPECT_EQ(RunDown(fb, mid + g.stroke, g.first), g.stroke);
        EXPECT_EQ(RunDown(fb, g.last, g.first), g.stroke);
        EXPECT_EQ(fb.At(g.first, g.first - 1), 0);
        EXPECT_EQ(fb.At(g.last + 1, g.first), 0);
        // The bottom flange's right end.
        EXPECT_EQ(RunDown(fb, g.last, g.last - g.stroke + 1), g.stroke);
        EXPECT_EQ(fb.At(g.last, g.last + 1), 0);
        // The web over the whole depth, both its middle columns, nothing
        // either side of it between the flanges.
        EXPECT_EQ(RunDown(fb, mid - 1, g.first), g.last - g.first + 1);
        EXPECT_EQ(RunDown(fb, mid, g.first), g.last - g.first + 1);
        EXPECT_EQ(fb.At(mid - g.stroke / 2 - 1, mid), 0);
        EXPECT_EQ(fb.At(mid + g.stroke / 2, mid), 0);
        // Mirror image about the web, away from the marker.
        for (int y = 0; y < size / 2; ++y)
            for (int x = 0; x < size; ++x)
                ASSERT_EQ(fb.At(x, y), fb.At(size - 1 - x, y)) << "at (" << x << ", " << y << ")";
    }
}

TEST(IconTest, MarksTheLowerLeftCornerWithAWhiteDot) {
    for (int size : kSizes) {
        SCOPED_TRACE("size " + std::to_string(size));
        const Framebuffer fb = DrawIcon(size);
        const auto g = IconLayout(size);
        // The corner where the bottom flange meets the shape's left edge.
        EXPECT_EQ(fb.At(g.first, g.last), kIconMarkerColour);
        EXPECT_EQ(fb.At(g.first + g.stroke - 1, g.last - g.stroke + 1), kIconMarkerColour);
        // The dot is round and no larger than its radius: white at its
        // radius to the left, nothing white a pixel further out.
        const int cornerRow = g.last - g.stroke / 2;
        EXPECT_EQ(fb.At(g.first + g.stroke / 2 - g.markerRadius, cornerRow), kIconMarkerColour);
        EXPECT_EQ(fb.At(g.first + g.stroke / 2 - g.markerRadius - 2, cornerRow), 0);
        // The other corners are not marked.
        EXPECT_EQ(fb.At(g.last, g.last), kIconShapeColour);
        EXPECT_EQ(fb.At(g.first, g.first), kIconShapeColour);

        std::set<int> colours(fb.pixels.begin(), fb.pixels.end());
        EXPECT_EQ(colours, (std::set<int>{0, kIconShapeColour, kIconMarkerColour}));
        // A black margin all round.
        for (int i = 0; i < size; ++i) {
            ASSERT_EQ(fb.At(i, 0), 0);
            ASSERT_EQ(fb.At(0, i), 0);
            ASSERT_EQ(fb.At(i, size - 1), 0);
            ASSERT_EQ(fb.At(size - 1, i), 0);
        }
    }
}

TEST(IconTest, StrokesGrowWithTheSize) {
    int previous = 0;
    for (int size : kSizes) {
        const int stroke = IconLayout(size).stroke;
        EXPECT_GE(stroke, previous) << "size " << size;
        previous = stroke;
    }
    EXPECT_EQ(IconLayout(16).stroke, 2);
    EXPECT_EQ(IconLayout(256).stroke, 16);
}

}  // namespace
