#include "vexel/actions/VXActionPageTurn3D.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace vexel {

namespace vx_page_turn {

constexpr float kHalfPi = 1.5707964f;
constexpr double kPi = 3.141592653589793;

} // namespace vx_page_turn

PageTurn3D* PageTurn3D::create(float duration, const Size& gridSize)
{
    return createAutoreleased(new (std::nothrow) PageTurn3D(),
                              [&](PageTurn3D* action) { return action->initWithDuration(duration, gridSize); });
}

GridBase* PageTurn3D::getGrid()
{
    auto* grid = dynamic_cast<Grid3D*>(Grid3DAction::getGrid());
    if (grid) grid->setNeedDepthTestForBlit(true);
    return grid;
}

void PageTurn3D::update(float time)
{
    if (!hasMatchingGrid3D()) return;
    float tt = std::max(0.0f, time - 0.25f);
    float deltaAy = tt * tt * 500;
    float ay = -100 - deltaAy;

    float deltaTheta = std::sqrt(time);
    float theta = deltaTheta > 0.5f ? vx_page_turn::kHalfPi * deltaTheta : vx_page_turn::kHalfPi * (1 - deltaTheta);
    float sinTheta = std::sin(theta);
    float cosTheta = std::cos(theta);

    auto rotation = static_cast<float>((2 - static_cast<double>(time)) * vx_page_turn::kPi);
    float sinRotation = std::sin(rotation);
    float cosRotation = std::cos(rotation);

    float originX = getGridRect().origin.x;
    for (int i = 0; i <= _gridSize.width; ++i) {
        for (int j = 0; j <= _gridSize.height; ++j) {
            Vec2 position(static_cast<float>(i), static_cast<float>(j));
            Vec3 p = getOriginalVertex(position);
            float px = p.x - originX;
            float R = std::sqrt(px * px + (p.y - ay) * (p.y - ay));
            float r = R * sinTheta;
            float alpha = std::asin(px / R);
            float beta = alpha / sinTheta;
            float cosBeta = std::cos(beta);

            // Past half a turn the point has wrapped around the cone.
            float x0 = static_cast<double>(beta) <= vx_page_turn::kPi ? r * std::sin(beta) : 0.0f;
            float newY = ay + R - sinTheta * r * (1 - cosBeta);
            float z0 = cosTheta * r * (1 - cosBeta);

            float newX = sinRotation * z0 + cosRotation * x0;
            // The page never sinks beneath the one below it.
            float newZ = std::max(0.5f, (cosRotation * z0 - sinRotation * newX) / 7);
            setVertex(position, Vec3(newX + originX, newY, newZ));
        }
    }
}

PageTurn3D* PageTurn3D::clone() const
{
    return PageTurn3D::create(_duration, _gridSize);
}

} // namespace vexel
