#pragma once

#include <array>
#include <vector>

#include "vexel/math/VXVec2.h"

namespace vexel {

// The triangles of a simple polygon, convex or not, as numbers of its corners; false when the
// outline crosses or touches itself (its triangles would need corners it does not have) or the
// triangulation fails. Built on the same constrained Delaunay triangulation as AutoPolygon.
bool triangulateSimplePolygon(const std::vector<Vec2>& outline, std::vector<std::array<int, 3>>* triangles);

} // namespace vexel
