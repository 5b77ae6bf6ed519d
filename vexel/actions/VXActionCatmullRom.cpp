#include "vexel/actions/VXActionCatmullRom.h"

#include <algorithm>
#include <new>

#include "vexel/scene/VXNode.h"

namespace vexel {

namespace vx_catmull_rom {

constexpr float kCatmullRomTension = 0.5f;

// For relative points P0 .. Pn, the points that walk the same path back: -P0, then each point
// minus the next step taken backwards, ending at -Pn.
PointArray* reversedRelativePoints(const PointArray* points)
{
    PointArray* result = PointArray::create();
    if (!result) return nullptr;
    const std::vector<Vec2>& source = points->getControlPoints();
    if (source.empty()) return result;

    std::vector<Vec2> steps = source;
    for (size_t i = 1; i < source.size(); ++i) steps[i] = source[i] - source[i - 1];
    std::reverse(steps.begin(), steps.end());
    Vec2 first = steps.back();
    steps.pop_back();
    steps.insert(steps.begin(), -first);
    for (size_t i = 1; i < steps.size(); ++i) steps[i] = steps[i - 1] - steps[i];
    result->setControlPoints(std::move(steps));
    return result;
}

} // namespace vx_catmull_rom

// PointArray

PointArray* PointArray::create()
{
    return createAutoreleased(new (std::nothrow) PointArray(), [](PointArray*) { return true; });
}

void PointArray::addControlPoint(const Vec2& point)
{
    _controlPoints.push_back(point);
}

void PointArray::insertControlPoint(const Vec2& point, ssize_t index)
{
    index = std::clamp<ssize_t>(index, 0, count());
    _controlPoints.insert(_controlPoints.begin() + index, point);
}

Vec2 PointArray::getControlPointAtIndex(ssize_t index) const
{
    if (_controlPoints.empty()) return Vec2::ZERO;
    index = std::clamp<ssize_t>(index, 0, count() - 1);
    return _controlPoints[static_cast<size_t>(index)];
}

void PointArray::removeControlPointAtIndex(ssize_t index)
{
    if (index < 0 || index >= count()) return;
    _controlPoints.erase(_controlPoints.begin() + index);
}

void PointArray::setControlPoints(std::vector<Vec2> controlPoints)
{
    _controlPoints = std::move(controlPoints);
}

PointArray* PointArray::reverse() const
{
    PointArray* reversed = PointArray::create();
    if (reversed) reversed->setControlPoints(std::vector<Vec2>(_controlPoints.rbegin(), _controlPoints.rend()));
    return reversed;
}

PointArray* PointArray::clone() const
{
    PointArray* copy = PointArray::create();
    if (copy) copy->setControlPoints(_controlPoints);
    return copy;
}

Vec2 cardinalSplineAt(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, float tension, float t)
{
    float t2 = t * t;
    float t3 = t2 * t;
    float s = (1 - tension) / 2;
    float b1 = s * ((-t3 + (2 * t2)) - t);
    float b2 = s * (-t3 + t2) + (2 * t3 - 3 * t2 + 1);
    float b3 = s * (t3 - 2 * t2 + t) + (-2 * t3 + 3 * t2);
    float b4 = s * (t3 - t2);
    float x = p0.x * b1 + p1.x * b2 + p2.x * b3 + p3.x * b4;
    float y = p0.y * b1 + p1.y * b2 + p2.y * b3 + p3.y * b4;
    return Vec2(x, y);
}

// CardinalSplineTo

CardinalSplineTo* CardinalSplineTo::create(float duration, PointArray* points, float tension)
{
    return createAutoreleased(new (std::nothrow) CardinalSplineTo(), [&](CardinalSplineTo* action) {
        return action->initWithDuration(duration, points, tension);
    });
}

CardinalSplineTo::~CardinalSplineTo()
{
    VX_SAFE_RELEASE(_points);
}

bool CardinalSplineTo::initWithDuration(float duration, PointArray* points, float tension)
{
    if (!ActionInterval::initWithDuration(duration)) return false;
    setPoints(points);
    _tension = tension;
    return true;
}

void CardinalSplineTo::setPoints(PointArray* points)
{
    VX_SAFE_RETAIN(points);
    VX_SAFE_RELEASE(_points);
    _points = points;
}

void CardinalSplineTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    ssize_t count = _points ? _points->count() : 0;
    // One point makes a single segment that stays on it, rather than a division by zero.
    _deltaT = count >= 2 ? 1.0f / static_cast<float>(count - 1) : 1.0f;
    _previousPosition = target ? target->getPosition() : Vec2::ZERO;
    _accumulatedDiff = Vec2::ZERO;
}

void CardinalSplineTo::update(float time)
{
    if (!_points || _points->count() == 0 || !_target || !(_deltaT > 0.0f)) return;

    ssize_t p = 0;
    float lt = 0.0f;
    if (time == 1.0f) {
        p = _points->count() - 1;
        lt = 1.0f;
    } else {
        p = static_cast<ssize_t>(time / _deltaT);
        lt = (time - _deltaT * static_cast<float>(p)) / _deltaT;
    }

    Vec2 pp0 = _points->getControlPointAtIndex(p - 1);
    Vec2 pp1 = _points->getControlPointAtIndex(p);
    Vec2 pp2 = _points->getControlPointAtIndex(p + 1);
    Vec2 pp3 = _points->getControlPointAtIndex(p + 2);
    Vec2 newPosition = cardinalSplineAt(pp0, pp1, pp2, pp3, _tension, lt);

    // Another action moved the node since the last frame: follow it by shifting the whole path.
    Vec2 diff = _target->getPosition() - _previousPosition;
    if (diff.x != 0 || diff.y != 0) {
        _accumulatedDiff = _accumulatedDiff + diff;
        newPosition = newPosition + _accumulatedDiff;
    }
    updatePosition(newPosition);
}

void CardinalSplineTo::updatePosition(const Vec2& newPosition)
{
    if (!_target) return;
    _target->setPosition(newPosition);
    _previousPosition = newPosition;
}

CardinalSplineTo* CardinalSplineTo::clone() const
{
    return CardinalSplineTo::create(_duration, _points ? _points->clone() : nullptr, _tension);
}

CardinalSplineTo* CardinalSplineTo::reverse() const
{
    return CardinalSplineTo::create(_duration, _points ? _points->reverse() : nullptr, _tension);
}

// CardinalSplineBy

CardinalSplineBy* CardinalSplineBy::create(float duration, PointArray* points, float tension)
{
    return createAutoreleased(new (std::nothrow) CardinalSplineBy(), [&](CardinalSplineBy* action) {
        return action->initWithDuration(duration, points, tension);
    });
}

void CardinalSplineBy::startWithTarget(Node* target)
{
    CardinalSplineTo::startWithTarget(target);
    _startPosition = target ? target->getPosition() : Vec2::ZERO;
}

void CardinalSplineBy::updatePosition(const Vec2& newPosition)
{
    if (!_target) return;
    Vec2 position = newPosition + _startPosition;
    _target->setPosition(position);
    _previousPosition = position;
}

CardinalSplineBy* CardinalSplineBy::clone() const
{
    return CardinalSplineBy::create(_duration, _points ? _points->clone() : nullptr, _tension);
}

CardinalSplineBy* CardinalSplineBy::reverse() const
{
    PointArray* points = _points ? vx_catmull_rom::reversedRelativePoints(_points) : nullptr;
    return CardinalSplineBy::create(_duration, points, _tension);
}

// CatmullRomTo

CatmullRomTo* CatmullRomTo::create(float duration, PointArray* points)
{
    return createAutoreleased(new (std::nothrow) CatmullRomTo(),
                              [&](CatmullRomTo* action) { return action->initWithDuration(duration, points); });
}

bool CatmullRomTo::initWithDuration(float duration, PointArray* points)
{
    return CardinalSplineTo::initWithDuration(duration, points, vx_catmull_rom::kCatmullRomTension);
}

CatmullRomTo* CatmullRomTo::clone() const
{
    return CatmullRomTo::create(_duration, _points ? _points->clone() : nullptr);
}

CatmullRomTo* CatmullRomTo::reverse() const
{
    return CatmullRomTo::create(_duration, _points ? _points->reverse() : nullptr);
}

// CatmullRomBy

CatmullRomBy* CatmullRomBy::create(float duration, PointArray* points)
{
    return createAutoreleased(new (std::nothrow) CatmullRomBy(),
                              [&](CatmullRomBy* action) { return action->initWithDuration(duration, points); });
}

bool CatmullRomBy::initWithDuration(float duration, PointArray* points)
{
    return CardinalSplineTo::initWithDuration(duration, points, vx_catmull_rom::kCatmullRomTension);
}

CatmullRomBy* CatmullRomBy::clone() const
{
    return CatmullRomBy::create(_duration, _points ? _points->clone() : nullptr);
}

CatmullRomBy* CatmullRomBy::reverse() const
{
    PointArray* points = _points ? vx_catmull_rom::reversedRelativePoints(_points) : nullptr;
    return CatmullRomBy::create(_duration, points);
}

} // namespace vexel
