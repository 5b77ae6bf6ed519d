#include "vexel/actions/VXAction.h"

#include <algorithm>
#include <new>

#include "vexel/actions/VXActionInterval.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLimits.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXStringUtils.h"
#include "vexel/scene/VXNode.h"

namespace vexel {

// ---- Action

Action::~Action() = default;

std::string Action::description() const
{
    return StringUtils::format("<Action | Tag = %d", _tag);
}

bool Action::acceptsInner(const char* where, std::initializer_list<const Action*> inner, int extraLevels)
{
    int deepest = 0;
    for (const Action* action : inner) {
        if (!action) continue;
        if (action == this) {
            log("%s: an action cannot hold itself", where);
            return false;
        }
        deepest = std::max(deepest, action->_nestingDepth);
    }
    const int depth = 1 + extraLevels + deepest;
    if (!limits::withinLimit(where, "levels of nested actions", depth, limits::kMaxActionNestingDepth)) return false;
    if (_holders > 0 && depth > _nestingDepth) {
        log("%s: an action held inside another cannot take actions nested deeper than it held", where);
        return false;
    }
    _nestingDepth = depth;
    return true;
}

Action* Action::clone() const
{
    return nullptr;
}

Action* Action::reverse() const
{
    return nullptr;
}

bool Action::isDone() const
{
    return true;
}

void Action::startWithTarget(Node* target)
{
    _originalTargetLink.set(target);
    _targetLink.set(target);
}

void Action::stop()
{
    _targetLink.set(nullptr);
}

void Action::setTarget(Node* target)
{
    _targetLink.set(target);
}

void Action::setOriginalTarget(Node* originalTarget)
{
    _originalTargetLink.set(originalTarget);
}

void Action::step(float dt)
{
    (void)dt;
}

void Action::update(float time)
{
    (void)time;
}

// ---- Speed

Speed* Speed::create(ActionInterval* action, float speed)
{
    return createAutoreleased(new (std::nothrow) Speed(),
                              [&](Speed* created) { return created->initWithAction(action, speed); });
}

Speed::~Speed()
{
    holdInner(_innerAction, static_cast<ActionInterval*>(nullptr));
}

bool Speed::initWithAction(ActionInterval* action, float speed)
{
    if (!acceptsInner("Speed", {action})) return false;
    holdInner(_innerAction, action);
    _speed = speed;
    return true;
}

void Speed::setInnerAction(ActionInterval* action)
{
    if (_innerAction == action || !acceptsInner("Speed", {action})) return;
    holdInner(_innerAction, action);
}

Speed* Speed::clone() const
{
    if (!_innerAction) return nullptr;
    return Speed::create(_innerAction->clone(), _speed);
}

Speed* Speed::reverse() const
{
    if (!_innerAction) return nullptr;
    return Speed::create(_innerAction->reverse(), _speed);
}

bool Speed::isDone() const
{
    return _innerAction ? _innerAction->isDone() : true;
}

void Speed::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    if (_innerAction) _innerAction->startWithTarget(target);
}

void Speed::stop()
{
    if (_innerAction) _innerAction->stop();
    Action::stop();
}

void Speed::step(float dt)
{
    if (_innerAction) _innerAction->step(dt * _speed);
}

// ---- Follow

Follow* Follow::create(Node* followedNode, const Rect& rect)
{
    return createAutoreleased(new (std::nothrow) Follow(),
                              [&](Follow* created) { return created->initWithTarget(followedNode, rect); });
}

Follow::~Follow()
{
    VX_SAFE_RELEASE(_followedNode);
}

bool Follow::initWithTarget(Node* followedNode, const Rect& rect)
{
    VX_SAFE_RETAIN(followedNode);
    VX_SAFE_RELEASE(_followedNode);
    _followedNode = followedNode;
    _worldRect = rect;
    _boundarySet = !rect.equals(Rect::ZERO);
    _boundaryFullyCovered = false;

    Size winSize = Director::getInstance()->getWinSize();
    _fullScreenSize = Vec2(winSize.width, winSize.height);
    _halfScreenSize = _fullScreenSize * 0.5f;

    if (_boundarySet) {
        _leftBoundary = -((rect.origin.x + rect.size.width) - _fullScreenSize.x);
        _rightBoundary = -rect.origin.x;
        _topBoundary = -rect.origin.y;
        _bottomBoundary = -((rect.origin.y + rect.size.height) - _fullScreenSize.y);
        // A world narrower (or lower) than the screen is centred on that axis.
        if (_rightBoundary < _leftBoundary) _rightBoundary = _leftBoundary = (_leftBoundary + _rightBoundary) * 0.5f;
        if (_topBoundary < _bottomBoundary) _topBoundary = _bottomBoundary = (_topBoundary + _bottomBoundary) * 0.5f;
        if (_topBoundary == _bottomBoundary && _leftBoundary == _rightBoundary) _boundaryFullyCovered = true;
    }
    return true;
}

Follow* Follow::clone() const
{
    return Follow::create(_followedNode, _worldRect);
}

Follow* Follow::reverse() const
{
    return clone();
}

bool Follow::isDone() const
{
    return !_followedNode || !_followedNode->isRunning();
}

void Follow::stop()
{
    Action::stop();
}

void Follow::step(float dt)
{
    (void)dt;
    if (!_target || !_followedNode) return;
    Vec2 centred = _halfScreenSize - _followedNode->getPosition();
    if (!_boundarySet) {
        _target->setPosition(centred);
        return;
    }
    if (_boundaryFullyCovered) return;
    float x = std::max(std::min(_leftBoundary, _rightBoundary), std::min(centred.x, std::max(_leftBoundary, _rightBoundary)));
    float y = std::max(std::min(_topBoundary, _bottomBoundary), std::min(centred.y, std::max(_topBoundary, _bottomBoundary)));
    _target->setPosition(x, y);
}

} // namespace vexel
