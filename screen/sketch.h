// The sketch area: extents and scale of the assembly, and the drawing of
// every component and the axes.
#pragma once

#include <cstdint>

// Pixels per inch, and the offsets of the pixel mapping: a point (x, y) in
// inches lands on column ToPixels(x) + sketchOriginX and row
// viewHeight - ToPixels(y) - sketchOriginY of the sketch panel.
extern double sketchScale;
extern int sketchOriginX;
extern int sketchOriginY;

struct QuadCornersRecord {
    double x1 = 0, x2 = 0, x3 = 0, x4 = 0;
    double y1 = 0, y2 = 0, y3 = 0, y4 = 0;
};
extern QuadCornersRecord QuadCorners;

// v * sketchScale rounded to nearest, ties to even. Saturates to the 32-bit
// range; a value that is not a number gives 0.
int ToPixels(double v);

// lo and hi of the four values, taken in order with strict comparisons.
void MinMax4(double& lo, double& hi, double a, double b, double c, double d);

// Refreshes the current column's extents and fits the scale and the offsets
// to all columns. The sketch panel must be the current viewport.
void UpdateSketchScale();

// Clears the sketch panel and draws every non-empty column and the axes.
void DrawSketch();
void FillQuad();
void PlotLine(double x1, double y1, double x2, double y2);
