#include "model/rolled/outline_material.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace {

double SignedArea(const std::vector<OutlinePoint>& loop) {
    double a = 0;
    for (size_t i = 0; i < loop.size(); ++i) {
        const OutlinePoint& p = loop[i];
        const OutlinePoint& q = loop[(i + 1) % loop.size()];
        a += (p.x * q.y - q.x * p.y) / 2;
    }
    return a;
}

// Whether the point lies inside the polygon, by the crossings of a ray to +x.
bool Inside(const std::vector<OutlinePoint>& polygon, OutlinePoint p) {
    bool inside = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const OutlinePoint& a = polygon[i];
        const OutlinePoint& b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

std::vector<MaterialPoint> Points(const std::vector<OutlinePoint>& loop) {
    std::vector<MaterialPoint> points;
    points.reserve(loop.size());
    for (const OutlinePoint& p : loop) points.push_back({p.x, p.y});
    return points;
}

}  // namespace

MaterialOutline MeshMaterialOf(const Outline& outline, double thickness) {
    return MeshMaterialOf(outline, thickness, thickness / 4);
}

MaterialOutline MeshMaterialOf(const Outline& outline, double thickness, double maxChord) {
    const std::vector<std::vector<OutlinePoint>> loops = LoopPolygons(outline, maxChord);
    std::vector<const std::vector<OutlinePoint>*> outers, holes;
    for (const auto& loop : loops) (SignedArea(loop) > 0 ? outers : holes).push_back(&loop);
    MaterialOutline material;
    for (const auto* outer : outers) {
        MaterialPolygon polygon;
        polygon.outer = Points(*outer);
        polygon.thickness = thickness;
        for (const auto* hole : holes)
            if (Inside(*outer, hole->front())) polygon.holes.push_back(Points(*hole));
        material.polygons.push_back(std::move(polygon));
    }
    return material;
}
