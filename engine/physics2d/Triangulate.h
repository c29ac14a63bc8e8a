#pragma once
#include <array>
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Cuts a simple outline (either winding, z ignored) into triangles, given as
// indices into `outline`, by clipping ears. An outline that crosses itself
// yields only the triangles that could be cut.
std::vector<std::array<std::size_t, 3>> Triangulate(const std::vector<Vec3>& outline);

// Twice the signed area: positive for an anticlockwise outline.
float TwiceSignedArea(const std::vector<Vec3>& outline);

// Whether an anticlockwise outline turns left (or goes straight) at every corner.
bool IsConvex(const std::vector<Vec3>& outline);

}  // namespace engine
