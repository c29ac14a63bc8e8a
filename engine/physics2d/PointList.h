#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

// Visits a list of 2D points as the flat number list data files hold
// ([x0, y0, x1, y1, ...]); a trailing odd number is dropped.
void VisitPointList(FieldVisitor& visitor, std::string_view name, std::vector<Vec3>& points);

}  // namespace engine
