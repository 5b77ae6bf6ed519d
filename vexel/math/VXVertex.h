#pragma once

#include "vexel/math/VXVec2.h"

namespace vexel {

// Turns the polyline points[offset .. offset + numberOfPoints - 1] into a triangle strip of
// width stroke: two vertices per point, written at vertices[2i] and vertices[2i + 1]. The strip
// is untwisted so that it never folds over itself. Fewer than two points write nothing.
void vertexLineToPolygon(const Vec2* points, float stroke, Vec2* vertices, unsigned int offset,
                         unsigned int numberOfPoints);

// Intersects the line A-B with the line C-D; T is the fraction along A-B. False for a degenerate
// segment or parallel lines.
bool vertexLineIntersect(float Ax, float Ay, float Bx, float By, float Cx, float Cy, float Dx, float Dy,
                         float* T);

} // namespace vexel
