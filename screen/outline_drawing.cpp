// The drawing of the sketch: every component as filled quadrilaterals in its
// column's colour (a pipe as a ring of circles), then the centroidal axes of
// the built-up section and the zero axes, each labelled at both ends.
#include <cmath>
#include <cstdint>

#include "model/section_totals.h"
#include "model/shape_table.h"
#include "model/units.h"
#include "platform/graphics.h"
#include "screen/kind_drawing.h"
#include "screen/layout.h"
#include "screen/outline_drawing.h"
#include "screen/panels.h"
#include "screen/sketch_scale.h"

namespace {

constexpr int kAxisColour = 7;

// Concentric circles, one for every whole pixel radius of the wall, from
// max(0, inner) to outer. The rasteriser draws the ring's pixels row by row,
// bounded by the panel, not by the pipe's size.
void DrawPipeRing(const ShapeEntry& e) {
    const int outer = ToPixels(e.dimD / 2);
    const int inner = ToPixels(e.dimD / 2 - e.dimTf);
    platform::Ring(SketchPixelX(e.insertX), SketchPixelY(e.insertY), inner, outer);
}

void DrawColumn(const ShapeEntry& e) {
    platform::SetColor(e.colour);
    platform::SetFillStyle(platform::kSolidFill, e.colour);
    platform::SetLineStyle(platform::LineStyle::Solid, 0, 1);

    const double angle = e.rotation * kDegreesToRadians;
    const double s = std::sin(angle);
    const double c = std::cos(angle);

    const KindDrawing* drawing = FindKindDrawing(e.kind);
    if (!drawing) {
        ErrorBeep();
        return;
    }
    if (drawing->drawnAsRing) {
        DrawPipeRing(e);
        return;
    }

    LocalQuad pieces[kMaxPieces];
    const int count = drawing->outlinePieces(e, pieces);
    // Anticlockwise turn about the insertion point, then the move to it.
    auto globalX = [&](double u, double v) { return e.insertX + u * c - v * s; };
    auto globalY = [&](double u, double v) { return e.insertY + u * s + v * c; };
    for (int i = 0; i < count; ++i) {
        const LocalQuad& q = pieces[i];
        QuadCorners.x1 = globalX(q.u1, q.v1);
        QuadCorners.x2 = globalX(q.u2, q.v2);
        QuadCorners.x3 = globalX(q.u3, q.v3);
        QuadCorners.x4 = globalX(q.u4, q.v4);
        QuadCorners.y1 = globalY(q.u1, q.v1);
        QuadCorners.y2 = globalY(q.u2, q.v2);
        QuadCorners.y3 = globalY(q.u3, q.v3);
        QuadCorners.y4 = globalY(q.u4, q.v4);
        FillQuad();
    }
}

int Offset(int v, int by) { return ClampPixel(int64_t{v} + by); }

// The centre lines through the built-up centroid and the lines x = 0 and
// y = 0. Each label names the coordinate that its line holds fixed.
void DrawAxes() {
    platform::SetColor(kAxisColour);
    platform::SetLineStyle(platform::LineStyle::Centre, 0, 1);
    const int xc = SketchPixelX(SectionTotals.Xbar);
    const int yc = SketchPixelY(SectionTotals.Ybar);
    platform::Line(xc, 10, xc, viewHeight - 10);
    platform::Line(10, yc, viewWidth - 10, yc);
    platform::OutTextXY(Offset(xc, -3), 10, "X");
    platform::OutTextXY(Offset(xc, -3), viewHeight, "X");
    platform::OutTextXY(0, Offset(yc, 3), "Y");
    platform::OutTextXY(viewWidth - 10, Offset(yc, 3), "Y");

    platform::SetLineStyle(platform::LineStyle::Solid, 0, 1);
    const int x0 = sketchOriginX;
    const int y0 = ClampPixel(int64_t{viewHeight} - sketchOriginY);
    platform::Line(x0, 10, x0, viewHeight - 10);
    platform::Line(10, y0, viewWidth - 10, y0);
    platform::OutTextXY(Offset(x0, -3), 10, "0");
    platform::OutTextXY(Offset(x0, -3), viewHeight, "0");
    platform::OutTextXY(0, Offset(y0, 3), "0");
    platform::OutTextXY(viewWidth - 10, Offset(y0, 3), "0");
}

}  // namespace

void PlotLine(double x1, double y1, double x2, double y2) {
    platform::Line(SketchPixelX(x1), SketchPixelY(y1), SketchPixelX(x2), SketchPixelY(y2));
}

void FillQuad() {
    const QuadCornersRecord& q = QuadCorners;
    // The four edges as PlotLine draws them, each corner's pixel found once.
    const int x[4] = {SketchPixelX(q.x1), SketchPixelX(q.x2), SketchPixelX(q.x3), SketchPixelX(q.x4)};
    const int y[4] = {SketchPixelY(q.y1), SketchPixelY(q.y2), SketchPixelY(q.y3), SketchPixelY(q.y4)};
    for (int i = 0; i < 4; ++i) platform::Line(x[i], y[i], x[(i + 1) % 4], y[(i + 1) % 4]);
    // The edges just drawn are in the column's colour, so the fill stays
    // inside them and paints over whatever else lies within.
    const int border = sketchColumn >= 1 && sketchColumn <= kMaxColumns ? ShapeTable[sketchColumn].colour
                                                                        : platform::GetColor();
    platform::FloodFill(SketchPixelX((q.x1 + q.x3) / 2), SketchPixelY((q.y1 + q.y3) / 2), border);
}

void DrawSketch() {
    SelectPanel(kSketchPanel);
    UpdateSketchScale();
    const int count = ColumnsInUse();
    for (int i = 1; i <= count; ++i) {
        const ShapeEntry& e = ShapeTable[i];
        if (e.designation.empty()) continue;
        sketchColumn = i;
        DrawColumn(e);
    }
    sketchColumn = 0;
    DrawAxes();
}
