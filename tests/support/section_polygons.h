// The outline of a component as plain geometry, independent of the property
// formulas: the rectangles of its flanges, webs, stems, legs and walls (a
// pipe's two circles), placed at the insertion point and turned about it, and
// the area integrals of such outlines. Lengths in inches, angles in degrees
// anticlockwise.
//
// Every outline is signed: a polygon whose vertices run anticlockwise is
// material, one running clockwise (a tube's bore) is a hole, and a circle
// carries its sign. The rectangles keep their corner order whatever the signs
// of the dimensions, so the integrals of an outline are polynomials in the
// dimensions, as the property formulas are, also for dimensions that describe
// no real section.
#pragma once

#include <vector>

#include "model/shape_table.h"

struct OutlinePoint {
    double x = 0;
    double y = 0;
};

struct OutlinePolygon {
    std::vector<OutlinePoint> vertices;  // closed implicitly, last to first
};

struct OutlineCircle {
    OutlinePoint centre;
    double radius = 0;
    int sign = +1;  // +1 material, -1 hole
};

struct ComponentOutline {
    std::vector<OutlinePolygon> polygons;
    std::vector<OutlineCircle> circles;
};

// The outline of the unrotated component in its local frame: origin at the
// insertion point (lower-left corner of the bounding rectangle; an angle's
// heel; a pipe's centre). Empty for a kind that is none of the seven.
ComponentOutline LocalOutline(const ShapeEntry& entry);

// The outline turned anticlockwise by the entry's rotation about its insertion
// point and placed there, in global coordinates. Multiples of 90 degrees are
// turned exactly.
ComponentOutline PlacedOutline(const ShapeEntry& entry);

// A circle as a polygon of the given number of vertices (at least 3), running
// anticlockwise for material and clockwise for a hole; for drawing.
OutlinePolygon CirclePolygon(const OutlineCircle& circle, int vertexCount);

// The area integrals of an outline, taken about a reference point: integrals
// of 1, x, y, x^2, y^2 and x*y with x and y measured from the reference.
// Integrals about one reference add up over several outlines.
struct AreaIntegrals {
    double area = 0;
    double x = 0;
    double y = 0;
    double xx = 0;
    double yy = 0;
    double xy = 0;
};
AreaIntegrals IntegrateOutline(const ComponentOutline& outline, OutlinePoint reference);
AreaIntegrals operator+(const AreaIntegrals& a, const AreaIntegrals& b);

// The properties about the centroid of integrals taken about `reference`.
struct CentroidalProperties {
    double area = 0;
    OutlinePoint centroid;  // global
    double ix = 0;          // about the horizontal centroidal axis
    double iy = 0;          // about the vertical centroidal axis
    double ixy = 0;         // product of inertia about the centroidal axes
    double iMax = 0;        // principal moments
    double iMin = 0;
    double majorAngle = 0;  // degrees from the x axis to the axis of iMax, (-90, 90]
};
CentroidalProperties Centroidal(const AreaIntegrals& integrals, OutlinePoint reference);
