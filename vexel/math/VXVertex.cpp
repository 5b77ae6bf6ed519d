#include "vexel/math/VXVertex.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vexel {

namespace vertex_detail {
// Bends sharper than this get their side vector from the bisector's perpendicular, up to the
// second limit from the bisector itself; beyond it the segments are nearly straight.
constexpr float kSharpBend = 1.2217305f;  // 70 degrees
constexpr float kStraightBend = 2.9670596f;  // 170 degrees
} // namespace vertex_detail

void vertexLineToPolygon(const Vec2* points, float stroke, Vec2* vertices, unsigned int offset,
                         unsigned int numberOfPoints)
{
    unsigned int n = offset + numberOfPoints;
    if (!points || !vertices || n < 2 || n < offset) return;

    float halfStroke = stroke / 2.0f;
    for (unsigned int i = offset; i < n; ++i) {
        Vec2 side;
        if (i == 0) {
            side = (points[0] - points[1]).getNormalized().getPerp();
        } else if (i == n - 1) {
            side = (points[n - 2] - points[n - 1]).getNormalized().getPerp();
        } else {
            Vec2 a = (points[i + 1] - points[i]).getNormalized();
            Vec2 b = (points[i - 1] - points[i]).getNormalized();
            // Rounding can push the dot product of unit vectors past 1; acos would give NaN.
            float angle = std::acos(std::max(-1.0f, std::min(1.0f, a.dot(b))));
            if (angle < vertex_detail::kSharpBend) {
                side = a.getMidpoint(b).getNormalized().getPerp();
            } else if (angle < vertex_detail::kStraightBend) {
                side = a.getMidpoint(b).getNormalized();
            } else {
                side = (points[i + 1] - points[i - 1]).getNormalized().getPerp();
            }
        }
        Vec2 p1 = points[i] + side * halfStroke;
        Vec2 p2 = points[i] - side * halfStroke;
        vertices[i * 2] = p1;
        vertices[i * 2 + 1] = p2;
    }

    for (unsigned int i = offset == 0 ? 0 : offset - 1; i + 1 < n; ++i) {
        Vec2& p0 = vertices[i * 2];
        Vec2& p1 = vertices[i * 2 + 1];
        Vec2& p2 = vertices[i * 2 + 2];
        Vec2& p3 = vertices[i * 2 + 3];
        float t = 0.0f;
        bool crosses = vertexLineIntersect(p0.x, p0.y, p3.x, p3.y, p1.x, p1.y, p2.x, p2.y, &t);
        if (!crosses || t < 0.0f || t > 1.0f) std::swap(p2, p3);
    }
}

bool vertexLineIntersect(float Ax, float Ay, float Bx, float By, float Cx, float Cy, float Dx, float Dy,
                         float* T)
{
    if ((Ax == Bx && Ay == By) || (Cx == Dx && Cy == Dy)) return false;

    Bx -= Ax;
    By -= Ay;
    Cx -= Ax;
    Cy -= Ay;
    Dx -= Ax;
    Dy -= Ay;

    float distAB = std::sqrt(Bx * Bx + By * By);
    float cosine = Bx / distAB;
    float sine = By / distAB;

    float newX = Cx * cosine + Cy * sine;
    Cy = Cy * cosine - Cx * sine;
    Cx = newX;
    newX = Dx * cosine + Dy * sine;
    Dy = Dy * cosine - Dx * sine;
    Dx = newX;

    if (Cy == Dy) return false;

    float t = (Dx + (Cx - Dx) * Dy / (Dy - Cy)) / distAB;
    if (T) *T = t;
    return true;
}

} // namespace vexel
