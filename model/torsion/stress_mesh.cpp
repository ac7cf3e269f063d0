// The mesh the stresses are found on, apart from their recovery: it calls
// the meshers, which the print module (drawing the stresses) must not link.
#include <algorithm>
#include <cmath>

#include "model/torsion/shear_stress.h"

ShearStressField SectionStressField(const std::vector<MaterialOutline>& material, const TorsionRecord& record,
                                    const TorsionSettings& settings) {
    if (!record.computed || record.levels.empty()) {
        ShearStressField none;
        none.why = "the torsion analysis gave no figures";
        return none;
    }
    const size_t elements = record.mesh.Elements();
    if (elements >= kStressElements || record.separateParts) return RecoverShearStress(record.mesh, record.figures);
    const TorsionLevel& last = record.levels.back();
    const double growth = std::sqrt(static_cast<double>(kStressElements) /
                                    static_cast<double>(std::max<size_t>(elements, 1)));
    MeshSettings mesh;
    mesh.maxTriangles = settings.maxTriangles;
    SectionMesh finer;
    if (last.divisions > 0) {
        mesh.sizeFactor = last.sizeFactor;
        const int divisions = std::min(4096, static_cast<int>(std::ceil(last.divisions * growth)));
        // The structured mesher the analysis used: of rectangles, or of a lone ring.
        finer = IsRectangleUnion(material) ? MeshRectangleUnion(material, mesh, divisions)
                                           : MeshLoneRing(material, mesh, divisions);
    } else {
        mesh.sizeFactor = last.sizeFactor / growth;
        finer = MeshSectionMaterial(material, mesh);
    }
    if (!finer.refusal.empty() || finer.pieces != record.mesh.pieces)
        return RecoverShearStress(record.mesh, record.figures);
    const WarpingFigures figures = SolveSectionWarping(finer, settings.nu);
    if (!figures.failure.empty()) return RecoverShearStress(record.mesh, record.figures);
    return RecoverShearStress(finer, figures);
}
