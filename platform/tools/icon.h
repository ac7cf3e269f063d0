// The program's icon: the I-shape pictogram of the entry form (two flanges, a
// web and the white insertion-point dot at the lower left corner), drawn with
// the rasteriser at any icon size. The pictogram's 50 x 50 pixel drawing
// becomes a square shape of 10/16 of the icon's side, centred; the strokes
// grow with the size so that the icon stays legible at 16 pixels and bold at
// 256.
#pragma once

#include <algorithm>

#include "platform/raster.h"

namespace platform {

// The colours of the entry form: the shape in the first column's colour on
// the black of the column's lower box, the marker in white.
constexpr int kIconShapeColour = 12;
constexpr int kIconMarkerColour = 15;

struct IconGeometry {
    int stroke = 0;  // thickness of flanges and web, pixels, always even
    int first = 0;   // first row and column of the shape
    int last = 0;    // last row and column of the shape (inclusive)
    int markerRadius = 0;
};

// The layout of an icon of side size (16 or more, even). An even stroke in an
// even side keeps the web exactly in the middle.
inline IconGeometry IconLayout(int size) {
    IconGeometry g;
    g.stroke = 2 * std::max(1, (size + 16) / 32);
    g.first = 3 * size / 16;
    g.last = size - 1 - g.first;
    g.markerRadius = g.stroke;
    return g;
}

// Draws the icon of side size into a new framebuffer.
inline Framebuffer DrawIcon(int size) {
    Framebuffer fb(size, size);
    RasterState st;
    st.viewport = {0, 0, size - 1, size - 1, true};
    const IconGeometry g = IconLayout(size);

    // A filled rectangle as horizontal lines, corners inclusive.
    auto bar = [&](int x1, int y1, int x2, int y2) {
        for (int y = y1; y <= y2; ++y) raster::Line(fb, st, x1, y, x2, y);
    };
    st.colour = kIconShapeColour;
    bar(g.first, g.first, g.last, g.first + g.stroke - 1);  // top flange
    bar(g.first, g.last - g.stroke + 1, g.last, g.last);    // bottom flange
    const int webLeft = (size - g.stroke) / 2;
    bar(webLeft, g.first, webLeft + g.stroke - 1, g.last);  // web

    // The marker: a disc centred on the middle of the corner where the bottom
    // flange meets the left edge. That centre lies between pixels, so
    // distances are measured from pixel centres in half pixels.
    st.colour = kIconMarkerColour;
    const int cx2 = 2 * g.first + g.stroke - 1;  // twice the centre's x
    const int cy2 = 2 * g.last - g.stroke + 1;   // twice the centre's y
    const int r2 = 2 * g.markerRadius;
    for (int y = 0; y < size; ++y) {
        const int dy = 2 * y - cy2;
        int left = -1, right = -2;
        for (int x = 0; x < size; ++x) {
            const int dx = 2 * x - cx2;
            if (dx * dx + dy * dy > r2 * r2) continue;
            if (left < 0) left = x;
            right = x;
        }
        if (left >= 0) raster::Line(fb, st, left, y, right, y);
    }
    return fb;
}

}  // namespace platform
