// The Saint-Venant torsion and the shear of a section by finite elements on a
// mesh of quadratic elements (six-node triangles, nine-node quadrilaterals):
// the warping function, then from it the torsion
// constant, the shear functions, the shear centre, the warping constant and
// the shear areas.
//
// Conventions: inches; the shear centre in global coordinates, as the mesh's
// nodes. A figure that cannot be formed is a quiet NaN.
#pragma once

#include <string>
#include <vector>

#include "model/torsion/section_mesh.h"

struct WarpingFigures {
    // The mesh's own geometric properties, about its centroid.
    double area = 0;
    double xc = 0;
    double yc = 0;
    double ixx = 0;  // integral of (y - yc)^2
    double iyy = 0;  // integral of (x - xc)^2
    double ixy = 0;  // integral of (x - xc)(y - yc)

    double J = 0;   // Saint-Venant torsion constant, in^4
    double Cw = 0;  // warping constant about the shear centre, in^6
    // The shear centre by the theory of elasticity (it depends on Poisson's
    // ratio), and by Trefftz's definition, where the warping function has no
    // first moment about either axis.
    double xs = 0;
    double ys = 0;
    double xsTrefftz = 0;
    double ysTrefftz = 0;
    // Shear areas for a shear force along x and along y, in^2.
    double Asx = 0;
    double Asy = 0;

    // The mesh's nodal solution, from which the shear stresses are found
    // (model/torsion/shear_stress.h): the warping function and the two shear
    // functions at every node, measured from the centroid (xc, yc); the
    // mesh's own J (the figure above may be extrapolated) and the shear
    // functions' scale delta = 2 (1 + nu)(Ixx Iyy - Ixy^2). Empty where not
    // formed (the shear functions of separate pieces or of J alone).
    std::vector<double> omega, psi, phi;
    double meshJ = 0;
    double delta = 0;
    double nu = 0;

    int elements = 0;
    int nodes = 0;
    int pieces = 0;
    // Empty when the figures were formed; otherwise why not.
    std::string failure;
};

// Solves the warping problem on the mesh with Poisson's ratio nu. When the
// mesh has more than one piece the pieces twist separately: J is the sum of
// theirs, and the figures that need the pieces to act together (the shear
// centre, Cw, the shear areas) are NaN.
// With torsionOnly, J alone is formed (the rest NaN), as for separate pieces.
WarpingFigures SolveSectionWarping(const SectionMesh& mesh, double nu, bool torsionOnly = false);
