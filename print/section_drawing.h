// The built-up section as vectors, for the files that draw it (the SVG and
// DXF sketches and the printed sheet): each component's material outline in
// its column's colour, the centroidal axes and the zero axes, and the frame
// the drawing spans.
//
// Conventions: global inches, x to the right and y up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/material_boundary.h"
#include "model/section_sheet.h"

// An edge of a drawn outline as rolled: the segment from (x0, y0) to (x1, y1),
// or the arc about (cx, cy) of radius r from the angle start through the
// signed sweep (radians, anticlockwise positive) between the same points.
struct DrawnEdge {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool arc = false;
    double cx = 0, cy = 0, r = 0, start = 0, sweep = 0;
};
using DrawnPath = std::vector<DrawnEdge>;  // a closed loop, the material on its left

struct DrawnComponent {
    int column = 0;
    std::string designation;
    std::string name;                    // as the sheets list it: its standard shape's name, else its designation
    uint32_t rgb = 0;                    // the column's colour, 0xRRGGBB
    std::vector<BoundaryLoop> loops;     // the outline of its rectangles (of an outline as rolled: its chords)
    std::vector<MaterialAnnulus> rings;  // a pipe's wall
    // A named shape computed from its outline as rolled: that outline, its
    // fillets, rounded corners and sloped faces with true arcs, which the
    // writers draw in place of the loops (these then only measure it).
    std::vector<DrawnPath> paths;
};

struct SectionDrawing {
    std::vector<DrawnComponent> components;
    // The material's extent; false when no component has a finite one (then
    // the extent is the unit square about the centroid).
    bool hasMaterial = false;
    double left = 0, right = 0, bottom = 0, top = 0;
    // The frame: the material and the centroid with a margin around them.
    // The axes run across it.
    double frameLeft = 0, frameRight = 0, frameBottom = 0, frameTop = 0;
    double xbar = 0, ybar = 0;  // the built-up centroid
    bool showZeroX = false;     // the line x = 0 crosses the frame
    bool showZeroY = false;     // the line y = 0 crosses the frame
};

// The drawing of the sheet's components (their column colours as the table
// holds them) about the sheet's centroid.
SectionDrawing DrawingOf(const SectionSheetRecord& sheet);

// The farthest from the origin, inches, that a drawing reaches: far beyond
// any section, near enough that every coordinate of the drawing, its frame
// and its labels prints in full in a DXF and scales to paper.
constexpr double kMaxDrawnInches = 1e9;

// Why the sheet's section cannot be drawn to scale (a coordinate of its
// material, its centroid or the drawing's frame that is no finite number, or
// one beyond kMaxDrawnInches), or an empty text when it can.
std::string DrawingProblem(const SectionSheetRecord& sheet);

// The colour mixed with white: amount 0 is white, 1 the colour itself.
uint32_t Tint(uint32_t rgb, double amount);

// The colour's "#rrggbb".
std::string HexColour(uint32_t rgb);
