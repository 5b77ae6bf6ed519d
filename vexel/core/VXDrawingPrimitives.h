#pragma once

#include <cstdint>

#include "vexel/math/VXVec2.h"

namespace vexel {

// Immediate debug drawing of points, lines and polylines in one colour, outside the render queue.
// Main thread only, with the context current.
namespace DrawPrimitives {

void drawPoint(const Vec2& point);
void drawLine(const Vec2& origin, const Vec2& destination);
void drawPoly(const Vec2* vertices, unsigned int numberOfPoints, bool closePolygon);
// In points: the size used is this times the content scale factor.
void setPointSize(float pointSize);
void setDrawColor4B(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
// Releases the shared program; the next draw takes it from the program cache again.
void drawPrimitivesFree();

} // namespace DrawPrimitives

} // namespace vexel
