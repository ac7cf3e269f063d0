// What each load case does to the section: the normal stress at the corners
// of the outline and at the ends of every joint, the greatest tension and
// compression, the neutral axis, and the shear flow along every joint.
//
// The normal stress, ksi, at a point (x, y), dx = x - Xbar, dy = y - Ybar:
//   sigma = N / A + a dx + b dy, where the bending terms a and b satisfy
//   integral(sigma dy dA) = -Mx and integral(sigma dx dA) = -My, that is
//   b = (-Mx Iy + My Ixy) / (Ix Iy - Ixy^2), a = (-My Ix + Mx Ixy) / (Ix Iy - Ixy^2)
// (the general formula of unsymmetric bending; with Ixy = 0 it is
// N/A - Mx dy / Ix - My dx / Iy).
//
// The shear flow, kip/in, that a cut carries, from the first moments Qx, Qy
// about the centroidal axes of the material it cuts off:
//   q = |Vy (Iy Qx - Ixy Qy) + Vx (Ix Qy - Ixy Qx)| / (Ix Iy - Ixy^2)
// (V Q / I when Ixy = 0 and the other shear is 0). A cut of several joint
// lines (a plate welded to a flange along both edges, two channels toe to
// toe, a box's two webs) closes a cell: statics gives the cut's total, and
// each line's share is the total over the number of lines, which is exact
// when the cut is of two lines symmetric about the axis square to it and the
// shear along the lines is 0, and an assumption otherwise (the sheet says
// which).
#pragma once

#include <limits>
#include <string>
#include <vector>

#include "model/design/section_joints.h"
#include "model/loads/load_case.h"
#include "model/section_sheet.h"
#include "model/torsion/shear_stress.h"

struct StressPoint {
    double x = 0, y = 0;  // inches, global axes
    double sigma = 0;     // ksi, positive in tension
    std::string where;    // "column 2 corner", "joint 1 end"
    // The shear stress there and sqrt(sigma^2 + 3 tau^2), ksi, at the mesh's
    // node nearest the point (model/loads/load_stresses.h); NaN without them.
    double tau = std::numeric_limits<double>::quiet_NaN();
    double vonMises = std::numeric_limits<double>::quiet_NaN();
    bool sharpCorner = false;  // a sharp re-entrant corner: tau there has no finite elastic value
};

// The line sigma = 0, when the stress is not uniform: through (x, y), the
// point of it nearest the centroid, at angle degrees anticlockwise from the x
// axis, in (-90, 90].
struct NeutralAxis {
    bool exists = false;  // false: the stress is uniform (or none)
    double x = 0, y = 0;
    double angle = 0;
    bool crosses = false;  // true: tension on one side of the section, compression on the other
};

// The fillet welds of a joint line for an electrode of strength FEXX: two
// fillets, one along each edge of the contact, share the line's q.
//   design strength per inch of a fillet of size w (AISC 360 J2.4):
//     phi Rn = 0.75 x 0.60 FEXX x 0.707 w
//   least continuous size: q / (2 phi Rn per inch of size), rounded up to 1/16
//   least size for the thinner part joined (Table J2.4): 1/8 to t = 1/4,
//     3/16 to 1/2, 1/4 to 3/4, 5/16 above
//   greatest size along an edge of material (J2.2b): t below 1/4 in, else
//     t - 1/16, t that of the plate lying along the line whose edge ends the
//     contact (none for a T-joint, a web standing on the line)
//   intermittent segments (J2.2b): at least 4 w and 1.5 in long; the pitch
//     that carries q: 2 phi Rn(w) L / q for segments of length L.
struct FilletWeld {
    bool sized = false;        // false: the parts' thicknesses at the joint are not plates' (a pipe, a rolled outline)
    double thinner = 0;        // in, the thinner part joined
    bool alongEdge = true;     // false: a T-joint, no edge along the fillets (no greatest size)
    double edgeThickness = 0;  // in, the part whose edge ends the contact
    int edgeColumn = 0;        // its column
    double strengthPerSize = 0;  // kip/in of one fillet per inch of size
    double required = 0;         // in, the size q needs, unrounded
    double least = 0;            // in, Table J2.4
    double greatest = 0;         // in, J2.2b
    double size = 0;             // in, the size adopted: the required, in 1/16, and no less than least
    bool fits = true;            // size <= greatest
    // The intermittent weld of the adopted size with segments of the given length.
    double segment = 0;       // in; 0: none asked for
    double leastSegment = 0;  // in, max(4 w, 1.5)
    bool segmentLongEnough = true;
    double pitch = 0;  // in, centre to centre; infinite without shear flow
};

struct JointFlow {
    int joint = 0;             // index into SectionJointsRecord::joints
    bool determinate = false;  // false: a closed cell statics cannot open, no q
    double Qx = 0, Qy = 0;     // in^3, first moments of the material cut off, about Ybar and Xbar
    int lines = 1;             // the joint lines of the cut
    double qCut = 0;           // kip/in, the whole cut's
    double qLine = 0;          // kip/in, this line's share: qCut / lines
    bool shareExact = true;    // false: the equal share is an assumption (see the header)
    FilletWeld weld;           // with an electrode given
};

// The case's shear stress from the torsion analysis's shear and warping
// functions (model/loads/load_stresses.h), Vx and Vy through the shear
// centre and T about it, and von Mises's stress with sigma.
struct CaseShearStress {
    bool available = false;
    std::string why;  // when not: what the section lacks
    StressPeaks peaks;
    bool corners = false;  // the outline has sharp re-entrant corners
    int nodes = 0;         // the nodes the stresses were found at
};

struct LoadCaseEffects {
    LoadCase load;
    bool available = false;  // false: the section has no bending stiffness to find stresses with
    std::string why;         // when not available
    double axial = 0;        // N / A, ksi
    double a = 0, b = 0;     // ksi/in, the bending terms of sigma (see the header)
    std::vector<StressPoint> points;
    int tension = -1;      // index into points of the greatest sigma, -1 for none
    int compression = -1;  // of the least sigma
    NeutralAxis neutralAxis;
    std::vector<JointFlow> flows;  // one per joint, in the joints' order
    CaseShearStress shear;
};

// The electrode and segment length the welds are designed for.
struct WeldRequest {
    double electrode = 0;  // FEXX, ksi; 0: no welds designed
    double segment = 0;    // in, the intermittent segments' length; 0: none
};

struct LoadEffectsRecord {
    WeldRequest welds;
    std::vector<LoadCaseEffects> cases;
    std::vector<std::string> warnings;
};

// The stress at (x, y) under the case (ksi).
double NormalStressAt(const LoadCaseEffects& effects, const SectionSheetRecord& sheet, double x, double y);

LoadEffectsRecord ComputeLoadEffects(const std::vector<LoadCase>& loads, const SectionSheetRecord& sheet,
                                     const SectionJointsRecord& joints, const WeldRequest& welds = {});

// Table J2.4's least fillet size for the thinner part joined, and J2.2b's
// greatest along an edge of material of thickness t (inches).
double LeastFilletSize(double thinner);
double GreatestFilletSizeAlongEdge(double t);
