// The shear stresses of a section from its finite-element solution: the
// gradients of the warping function and of the two shear functions at every
// node of the mesh, as the stresses of a unit torque and of unit shear
// forces, from which a load case's shear stress at every node is a sum of
// three terms.
//
// Conventions: inches, kips, ksi; global coordinates, as the mesh's nodes.
// The stresses are those on the face of the section whose outward normal is
// +z (towards the viewer, x to the right and y up): tau_zx along x, tau_zy
// along y. A shear force Vx or Vy acts through the shear centre (it twists
// nothing); T is the torque about the shear centre, anticlockwise positive.
//   under T:  tau_zx = T (dw/dx - y) / J,  tau_zy = T (dw/dy + x) / J
//   under Vx: tau = Vx (grad Psi - nu/2 (Ixx r - Ixy q, Ixy r + Ixx q)) / delta
//   under Vy: tau = Vy (grad Phi - nu/2 (Iyy q - Ixy r, -Iyy r - Ixy q)) / delta
// with x, y from the centroid, r = x^2 - y^2, q = 2 x y, w the warping
// function, Psi and Phi the shear functions and delta = 2 (1 + nu)(Ixx Iyy -
// Ixy^2). The gradients at the nodes are recovered from the elements' most
// accurate points (the quadrilaterals' 2 x 2 Gauss points, the triangles'
// three-point rule): a quadratic fitted by least squares over the patch of
// elements round each corner node, the mid-side and centre nodes taking the
// mean of their corners' fits; then held along the free sides (tau . n = 0)
// and nought at convex corners.
//
// At a sharp re-entrant corner of the outline (a web meeting a flange with
// no fillet) the elastic shear stress has no finite value: the mesh's value
// there grows without bound as the mesh refines. Each such corner has a
// reach, the distance to the nearest other corner of the outline (a web's
// thickness where it meets a flange: beyond it the stress of the corner has
// died away to what the walls carry); the nodes within it are "at the
// corner", and the greatest stress away from the corners leaves them out.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "model/torsion/section_mesh.h"
#include "model/torsion/section_warping.h"
#include "model/torsion/torsion_analysis.h"

// A sharp re-entrant corner of the outline: the boundary turns into the
// material by more than 20 degrees there.
struct ReentrantCorner {
    double x = 0, y = 0;
    double reach = 0;  // in: nodes closer than this are at the corner
};

struct ShearStressField {
    bool formed = false;
    std::string why;   // why not, when not formed
    SectionMesh mesh;  // the mesh the stresses were found on
    // Per node, (tau_zx, tau_zy) of Vx = 1 kip, of Vy = 1 kip and of T = 1
    // kip*in through and about the shear centre: ksi per kip, per kip*in.
    std::vector<std::array<double, 6>> unit;
    std::vector<uint8_t> atCorner;  // per node: within a re-entrant corner's reach
    std::vector<ReentrantCorner> corners;
    // A grid of buckets over the nodes, for the node nearest a point.
    double gridX0 = 0, gridY0 = 0, gridCell = 1;
    int gridColumns = 0, gridRows = 0;
    std::vector<int> bucketStart;  // gridColumns * gridRows + 1 offsets into bucketNodes
    std::vector<int> bucketNodes;
};

// The field of a mesh and its solution (SolveSectionWarping's figures of
// that mesh). Not formed, with why, when the figures hold no shear
// functions (a section in separate pieces, J alone) or the mesh is empty.
ShearStressField RecoverShearStress(const SectionMesh& mesh, const WarpingFigures& figures);

// A mesh fine enough for the stresses has at least this many elements: the
// torsion constant settles on far coarser meshes than the stresses do.
constexpr size_t kStressElements = 2000;

// The field of a section analysed: on the analysis's finest mesh where it
// has kStressElements elements or more, otherwise on a mesh of the same
// kind refined to about that many (the structured meshes' elements, of
// rectangles or of a lone ring, divided evenly, or the triangles made
// smaller), solved for the purpose. Not formed where the
// analysis gave no figures or the parts act separately.
ShearStressField SectionStressField(const std::vector<MaterialOutline>& material, const TorsionRecord& record,
                                    const TorsionSettings& settings);

// The sharp re-entrant corners of a mesh's boundary, each with its reach.
std::vector<ReentrantCorner> ReentrantCorners(const SectionMesh& mesh);

// The index of the node nearest (x, y); -1 for a field without nodes.
int NearestNode(const ShearStressField& field, double x, double y);

// The loads whose shear stress is wanted, and the normal stress beside it:
// sigma = axial + a (x - xbar) + b (y - ybar), ksi.
struct StressLoad {
    double Vx = 0, Vy = 0, T = 0;
    double axial = 0, a = 0, b = 0, xbar = 0, ybar = 0;
};

// The magnitude of the shear stress at node i, ksi.
double ShearStressAt(const ShearStressField& field, const StressLoad& load, size_t i);

// The greatest value of a stress over the nodes, and where.
struct StressPeak {
    double value = std::numeric_limits<double>::quiet_NaN();
    double x = std::numeric_limits<double>::quiet_NaN();
    double y = std::numeric_limits<double>::quiet_NaN();
    int node = -1;
    bool atCorner = false;  // within a sharp re-entrant corner's reach
};

struct StressPeaks {
    StressPeak tau;           // the greatest shear stress
    StressPeak tauAway;       // the greatest at no re-entrant corner (tau itself where there are none)
    StressPeak vonMises;      // the greatest sqrt(sigma^2 + 3 tau^2)
    StressPeak vonMisesAway;  // away from the corners
};

// The greatest stresses of a load over every node of the field.
StressPeaks PeakStresses(const ShearStressField& field, const StressLoad& load);

// Every node's normal, shear and von Mises stress, ksi, for a picture.
struct NodalStresses {
    std::vector<double> sigma, tau, vonMises;
};
NodalStresses StressesAtNodes(const ShearStressField& field, const StressLoad& load);
