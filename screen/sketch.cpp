// STUB: replaced by the sketch.
#include "screen/sketch.h"
#include "screen/panels.h"
double sketchScale = 0;
int sketchOriginX = 0;
int sketchOriginY = 0;
QuadCornersRecord QuadCorners;
int ToPixels(double) { return 0; }
void MinMax4(double&, double&, double, double, double, double) {}
void UpdateSketchScale() {}
void DrawSketch() { SelectPanel(4); }
void FillQuad() {}
void PlotLine(double, double, double, double) {}
