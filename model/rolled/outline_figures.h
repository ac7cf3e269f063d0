// The section figures of one outline of material (outline_geometry.h):
// area, centroid, second moments and their principal axes, elastic and
// plastic moduli, first moments, all from the closed forms of its pieces;
// and the same figures a second, independent way, by Green's theorem along
// its loops, to check them.
//
// Conventions: inches, the outline's own frame; angles in degrees
// anticlockwise from +x.
#pragma once

#include <string>
#include <vector>

#include "model/rolled/outline_geometry.h"

struct OutlineFigures {
    double area = 0;
    double xBar = 0, yBar = 0;
    double ix = 0, iy = 0, ixy = 0;  // about the centroidal axes parallel to x and y
    double iMajor = 0, iMinor = 0;   // principal moments
    double majorAngle = 0;           // from +x to the axis of iMajor, -90 < angle <= 90
    OutlineExtent extent;
    double sxTop = 0, sxBottom = 0, syLeft = 0, syRight = 0;  // Ix or Iy over the distance to the extreme fibre
    double yp = 0, xp = 0;                                    // plastic neutral axes: the lines that halve the area
    double zx = 0, zy = 0;                                    // plastic moduli about them
    double qx = 0, qy = 0;  // first moment about the centroidal axis of the part above it (right of it)
};

OutlineFigures FiguresOf(const Outline& outline);

// The first moment about the centroidal x axis of the part of the outline
// above the line y = level (the statical moment a horizontal cut there
// carries): integral of (y - yBar) dA over y > level.
double FirstMomentAbove(const Outline& outline, double level, double yBar);

// By Green's theorem along the outline's loops, independent of its pieces:
// the integral of |y - level| dA and the area below the line y = level.
struct LoopsSplit {
    double absoluteMoment = 0;
    double areaBelow = 0;
};
LoopsSplit LoopsSplitAt(const Outline& outline, double level);

// By Green's theorem along the loops, x and y measured from (xc, yc): the
// integrals of y (x^2 + y^2) dA and x (x^2 + y^2) dA (the monosymmetry
// constants' integrals), exact along the segments and to rounding along the
// arcs.
struct CubicMomentsAbout {
    double y = 0;
    double x = 0;
};
CubicMomentsAbout LoopsCubicMoments(const Outline& outline, double xc, double yc);

// The straight edges of the outline's loops that lie on its extent: the
// outer faces another component can be joined to (a flange's outer face, the
// back of a channel's web or an angle's leg, the flat of a tube's wall
// between its rounded corners). An arc is never a face.
std::vector<OutlineEdge> OuterFaces(const Outline& outline);

// The level that halves the area of the outline for a horizontal line (the
// middle of the band where a gap holds no material).
double HalvingLevel(const Outline& outline);

// The outline mirrored in the line y = x, so that a vertical line x = c of
// the outline is the horizontal line y = c of the mirror.
Outline Transposed(const Outline& outline);

// One figure from the pieces beside the same figure by Green's theorem
// along the loops: the area, the centroid, the three second moments, the
// plastic moduli about the pieces' plastic axes, and for each plastic axis
// the area on either side of it from the loops.
struct OutlineCheck {
    std::string name;
    double pieces = 0;
    double loops = 0;
    double relative = 0;  // |pieces - loops| / scale, the scale the figure's magnitude or its kind's
};
std::vector<OutlineCheck> CheckOutline(const Outline& outline);
// The same given the outline's figures (FiguresOf), not computed again.
std::vector<OutlineCheck> CheckOutline(const Outline& outline, const OutlineFigures& figures);
