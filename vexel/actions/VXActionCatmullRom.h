#pragma once

#include <sys/types.h>

#include <vector>

#include "vexel/actions/VXActionInterval.h"
#include "vexel/core/VXClonable.h"
#include "vexel/core/VXRef.h"
#include "vexel/math/VXVec2.h"

namespace vexel {

// The control points of a spline, in order; every point is the array's own copy.
class PointArray : public Ref, public Clonable {
public:
    static PointArray* create();

    void addControlPoint(const Vec2& point);
    // Before position index; an index outside 0 to count is clamped into it.
    void insertControlPoint(const Vec2& point, ssize_t index);
    // A negative index reads the first point, one at or past the end the last; an empty array reads (0, 0).
    Vec2 getControlPointAtIndex(ssize_t index) const;
    // An index outside the array removes nothing.
    void removeControlPointAtIndex(ssize_t index);
    void setControlPoints(std::vector<Vec2> controlPoints);
    const std::vector<Vec2>& getControlPoints() const { return _controlPoints; }
    ssize_t count() const { return static_cast<ssize_t>(_controlPoints.size()); }

    // New arrays; this one is left as it is.
    PointArray* reverse() const;
    PointArray* clone() const override;

protected:
    PointArray() = default;

    std::vector<Vec2> _controlPoints;
};

// The point at t in [0, 1] of the cardinal spline segment from p1 to p2, with p0 and p3 as the
// neighbours that shape it. Tension 0.5 gives a Catmull-Rom spline, 1 a straight line.
Vec2 cardinalSplineAt(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, float tension, float t);

// Moves its target through absolute control points along a cardinal spline; every segment between
// two points takes the same share of the duration. Moves that other code makes to the node while
// it runs shift the path by as much. An array of one point holds the node there; an empty one does
// nothing.
class CardinalSplineTo : public ActionInterval {
public:
    static CardinalSplineTo* create(float duration, PointArray* points, float tension);

    ~CardinalSplineTo() override;

    bool initWithDuration(float duration, PointArray* points, float tension);
    PointArray* getPoints() const { return _points; }
    void setPoints(PointArray* points);

    // Puts the node at the spline point (the By forms add their start position); nothing without a target.
    virtual void updatePosition(const Vec2& newPosition);

    void startWithTarget(Node* target) override;
    void update(float time) override;
    CardinalSplineTo* clone() const override;
    CardinalSplineTo* reverse() const override;

protected:
    CardinalSplineTo() = default;

    PointArray* _points = nullptr; // retained
    float _deltaT = 0.0f;
    float _tension = 0.0f;
    Vec2 _previousPosition;
    Vec2 _accumulatedDiff;
};

// As CardinalSplineTo, the points taken relative to where the node stood when the action started.
class CardinalSplineBy : public CardinalSplineTo {
public:
    static CardinalSplineBy* create(float duration, PointArray* points, float tension);

    void startWithTarget(Node* target) override;
    void updatePosition(const Vec2& newPosition) override;
    CardinalSplineBy* clone() const override;
    // The same path walked back to the start.
    CardinalSplineBy* reverse() const override;

protected:
    CardinalSplineBy() = default;

    Vec2 _startPosition;
};

// A cardinal spline of tension 0.5 through absolute points.
class CatmullRomTo : public CardinalSplineTo {
public:
    static CatmullRomTo* create(float duration, PointArray* points);

    bool initWithDuration(float duration, PointArray* points);
    CatmullRomTo* clone() const override;
    CatmullRomTo* reverse() const override;

protected:
    CatmullRomTo() = default;
};

// A cardinal spline of tension 0.5 through relative points.
class CatmullRomBy : public CardinalSplineBy {
public:
    static CatmullRomBy* create(float duration, PointArray* points);

    bool initWithDuration(float duration, PointArray* points);
    CatmullRomBy* clone() const override;
    CatmullRomBy* reverse() const override;

protected:
    CatmullRomBy() = default;
};

} // namespace vexel
