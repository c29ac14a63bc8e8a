/*
 * Flattens the points, lets the visitor read or replace the numbers, then rebuilds the points from
 * them, so z always returns as 0.
 */
#include "engine/physics2d/PointList.h"

namespace engine {

void VisitPointList(FieldVisitor& visitor, std::string_view name, std::vector<Vec3>& points) {
    std::vector<float> flat;
    flat.reserve(points.size() * 2);
    for (const Vec3& p : points) {
        flat.push_back(p.x);
        flat.push_back(p.y);
    }
    visitor(name, flat);
    points.clear();
    for (std::size_t i = 0; i + 1 < flat.size(); i += 2) points.emplace_back(flat[i], flat[i + 1], 0.0f);
}

}  // namespace engine
