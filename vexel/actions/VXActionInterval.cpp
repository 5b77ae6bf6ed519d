#include "vexel/actions/VXActionInterval.h"

#include "vexel/core/VXLimits.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <new>
#include <utility>
#include <vector>

#include "vexel/actions/VXActionInstant.h"
#include "vexel/scene/VXNode.h"

namespace vexel {

// ---- ActionInterval

bool ActionInterval::initWithDuration(float duration)
{
    _duration = duration == 0.0f ? FLT_EPSILON : duration;
    _elapsed = 0.0f;
    _firstTick = true;
    return true;
}

bool ActionInterval::isDone() const
{
    return _elapsed >= _duration;
}

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0.0f;
    _firstTick = true;
}

void ActionInterval::step(float dt)
{
    // The first step's time is not counted: the action starts at t = 0 in the frame it was started.
    if (_firstTick) {
        _firstTick = false;
        _elapsed = 0.0f;
    } else {
        _elapsed += dt;
    }
    float t = _elapsed / std::max(_duration, FLT_EPSILON);
    if (t >= 1.0f || std::isnan(t)) {
        t = 1.0f;
    } else if (t <= 0.0f) {
        t = 0.0f;
    }
    update(t);
}

// ---- ExtraAction

ExtraAction* ExtraAction::create()
{
    return createAutoreleased(new (std::nothrow) ExtraAction(), [](ExtraAction*) { return true; });
}

ExtraAction* ExtraAction::clone() const
{
    return ExtraAction::create();
}

ExtraAction* ExtraAction::reverse() const
{
    return ExtraAction::create();
}

void ExtraAction::step(float dt)
{
    (void)dt;
}

void ExtraAction::update(float time)
{
    (void)time;
}

// ---- DelayTime

DelayTime* DelayTime::create(float duration)
{
    return createAutoreleased(new (std::nothrow) DelayTime(),
                              [&](DelayTime* created) { return created->initWithDuration(duration); });
}

void DelayTime::update(float time)
{
    (void)time;
}

DelayTime* DelayTime::clone() const
{
    return DelayTime::create(_duration);
}

DelayTime* DelayTime::reverse() const
{
    return DelayTime::create(_duration);
}

// ---- Lists of actions, shared by Sequence and Spawn

namespace action_interval_detail {

// Pairs of the actions, the first half of each run paired with the second, the first half the
// larger: a run of n actions is about log2(n) levels deep, where folding from the left would nest
// as deep as the run is long. Pairing is associative, so each action still starts, runs and ends
// when it would in the left fold: (a, b, c) is ((a, b), c) as there, (a, b, c, d) is ((a, b), (c, d)).
template <class Pair>
FiniteTimeAction* pairUp(FiniteTimeAction* const* actions, size_t count)
{
    if (count == 1) return actions[0];
    const size_t first = (count + 1) / 2;
    FiniteTimeAction* one = pairUp<Pair>(actions, first);
    FiniteTimeAction* two = one ? pairUp<Pair>(actions + first, count - first) : nullptr;
    return two ? Pair::createWithTwoActions(one, two) : nullptr;
}

// The actions up to the first null; a single action is paired with a filler.
template <class Pair, class Next>
Pair* foldActions(FiniteTimeAction* first, Next&& next)
{
    if (!first) return nullptr;
    std::vector<FiniteTimeAction*> actions{first};
    while (FiniteTimeAction* action = next()) actions.push_back(action);
    if (actions.size() == 1) return Pair::createWithTwoActions(first, ExtraAction::create());
    return static_cast<Pair*>(pairUp<Pair>(actions.data(), actions.size()));
}

template <class Pair>
Pair* foldVector(const Vector<FiniteTimeAction*>& actions)
{
    ssize_t index = 1;
    return foldActions<Pair>(actions.at(0), [&]() { return actions.at(index++); });
}

template <class Pair>
Pair* foldVariableList(FiniteTimeAction* first, va_list args)
{
    return foldActions<Pair>(first, [&]() { return va_arg(args, FiniteTimeAction*); });
}

} // namespace action_interval_detail

// ---- Sequence

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two)
{
    return createAutoreleased(new (std::nothrow) Sequence(),
                              [&](Sequence* created) { return created->initWithTwoActions(one, two); });
}

Sequence* Sequence::create(FiniteTimeAction* action1, ...)
{
    va_list args;
    va_start(args, action1);
    Sequence* sequence = createWithVariableList(action1, args);
    va_end(args);
    return sequence;
}

Sequence* Sequence::createWithVariableList(FiniteTimeAction* action1, va_list args)
{
    return action_interval_detail::foldVariableList<Sequence>(action1, args);
}

Sequence* Sequence::create(const Vector<FiniteTimeAction*>& actions)
{
    return action_interval_detail::foldVector<Sequence>(actions);
}

Sequence::~Sequence()
{
    holdInner(_actions[0], static_cast<FiniteTimeAction*>(nullptr));
    holdInner(_actions[1], static_cast<FiniteTimeAction*>(nullptr));
}

bool Sequence::initWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two)
{
    if (!one || !two || !acceptsInner("Sequence", {one, two})) return false;
    initWithDuration(one->getDuration() + two->getDuration());
    // Both taken before either is let go: the old pair may be all that holds the new one.
    FiniteTimeAction* held[2] = {nullptr, nullptr};
    holdInner(held[0], one);
    holdInner(held[1], two);
    std::swap(held[0], _actions[0]);
    std::swap(held[1], _actions[1]);
    holdInner(held[0], static_cast<FiniteTimeAction*>(nullptr));
    holdInner(held[1], static_cast<FiniteTimeAction*>(nullptr));
    return true;
}

Sequence* Sequence::clone() const
{
    // An action made by a constructor and never initialised has nothing to copy or run.
    if (!_actions[0] || !_actions[1]) return nullptr;
    return Sequence::createWithTwoActions(_actions[0]->clone(), _actions[1]->clone());
}

Sequence* Sequence::reverse() const
{
    if (!_actions[0] || !_actions[1]) return nullptr;
    return Sequence::createWithTwoActions(_actions[1]->reverse(), _actions[0]->reverse());
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (!_actions[0] || !_actions[1]) return;
    _split = _actions[0]->getDuration() / _duration;
    _last = -1;
}

void Sequence::stop()
{
    if (_last != -1) _actions[_last]->stop();
    ActionInterval::stop();
}

void Sequence::update(float t)
{
    if (!_actions[0] || !_actions[1]) return;
    int found = 0;
    float newT = 0.0f;
    if (t < _split) {
        newT = _split != 0.0f ? t / _split : 1.0f;
        if (_last == 1) {
            // Going backwards: the second action is rewound before the first restarts.
            _actions[1]->update(0.0f);
            _actions[1]->stop();
        }
    } else {
        found = 1;
        newT = _split == 1.0f ? 1.0f : (t - _split) / (1.0f - _split);
        if (_last == -1) {
            // The first part was skipped entirely: it still runs once, to its end.
            _actions[0]->startWithTarget(_target);
            _actions[0]->update(1.0f);
            _actions[0]->stop();
        } else if (_last == 0) {
            _actions[0]->update(1.0f);
            _actions[0]->stop();
        }
    }
    if (found == _last && _actions[found]->isDone()) return;
    if (found != _last) _actions[found]->startWithTarget(_target);
    _actions[found]->update(newT);
    _last = found;
}

// ---- Spawn

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two)
{
    return createAutoreleased(new (std::nothrow) Spawn(),
                              [&](Spawn* created) { return created->initWithTwoActions(one, two); });
}

Spawn* Spawn::create(FiniteTimeAction* action1, ...)
{
    va_list args;
    va_start(args, action1);
    Spawn* spawn = createWithVariableList(action1, args);
    va_end(args);
    return spawn;
}

Spawn* Spawn::createWithVariableList(FiniteTimeAction* action1, va_list args)
{
    return action_interval_detail::foldVariableList<Spawn>(action1, args);
}

Spawn* Spawn::create(const Vector<FiniteTimeAction*>& actions)
{
    return action_interval_detail::foldVector<Spawn>(actions);
}

Spawn::~Spawn()
{
    holdInner(_one, static_cast<FiniteTimeAction*>(nullptr));
    holdInner(_two, static_cast<FiniteTimeAction*>(nullptr));
}

bool Spawn::initWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two)
{
    if (!one || !two) return false;
    float d1 = one->getDuration();
    float d2 = two->getDuration();
    // The shorter one is held inside the sequence that extends it: a level more.
    if (!acceptsInner("Spawn", {one, two}, d1 != d2 ? 1 : 0)) return false;
    initWithDuration(std::max(d1, d2));
    FiniteTimeAction* first = one;
    FiniteTimeAction* second = two;
    if (d1 > d2) second = Sequence::createWithTwoActions(two, DelayTime::create(d1 - d2));
    if (d1 < d2) first = Sequence::createWithTwoActions(one, DelayTime::create(d2 - d1));
    if (!first || !second) return false;
    FiniteTimeAction* held[2] = {nullptr, nullptr};
    holdInner(held[0], first);
    holdInner(held[1], second);
    std::swap(held[0], _one);
    std::swap(held[1], _two);
    holdInner(held[0], static_cast<FiniteTimeAction*>(nullptr));
    holdInner(held[1], static_cast<FiniteTimeAction*>(nullptr));
    return true;
}

Spawn* Spawn::clone() const
{
    if (!_one || !_two) return nullptr;
    return Spawn::createWithTwoActions(_one->clone(), _two->clone());
}

Spawn* Spawn::reverse() const
{
    if (!_one || !_two) return nullptr;
    return Spawn::createWithTwoActions(_one->reverse(), _two->reverse());
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (_one) _one->startWithTarget(target);
    if (_two) _two->startWithTarget(target);
}

void Spawn::stop()
{
    if (_one) _one->stop();
    if (_two) _two->stop();
    ActionInterval::stop();
}

void Spawn::update(float time)
{
    if (_one) _one->update(time);
    if (_two) _two->update(time);
}

// ---- Repeat

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times)
{
    return createAutoreleased(new (std::nothrow) Repeat(),
                              [&](Repeat* created) { return created->initWithAction(action, times); });
}

Repeat::~Repeat()
{
    holdInner(_innerAction, static_cast<FiniteTimeAction*>(nullptr));
}

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned int times)
{
    if (!action || !acceptsInner("Repeat", {action})) return false;
    if (!limits::withinLimit("Repeat", "times", times, limits::kMaxRepeatTimes)) return false;
    initWithDuration(action->getDuration() * static_cast<float>(times));
    _times = times;
    holdInner(_innerAction, action);
    _actionInstant = dynamic_cast<ActionInstant*>(action) != nullptr;
    if (_actionInstant && _times > 0) --_times;
    _total = 0;
    return true;
}

void Repeat::setInnerAction(FiniteTimeAction* action)
{
    if (_innerAction == action || !acceptsInner("Repeat", {action})) return;
    holdInner(_innerAction, action);
}

Repeat* Repeat::clone() const
{
    if (!_innerAction) return nullptr;
    return Repeat::create(_innerAction->clone(), _times + (_actionInstant ? 1 : 0));
}

Repeat* Repeat::reverse() const
{
    if (!_innerAction) return nullptr;
    return Repeat::create(_innerAction->reverse(), _times + (_actionInstant ? 1 : 0));
}

bool Repeat::isDone() const
{
    return !_innerAction || _total == _times;
}

void Repeat::startWithTarget(Node* target)
{
    _total = 0;
    ActionInterval::startWithTarget(target);
    if (!_innerAction) return;
    _nextDt = _innerAction->getDuration() / _duration;
    _innerAction->startWithTarget(target);
}

void Repeat::stop()
{
    if (_innerAction) _innerAction->stop();
    ActionInterval::stop();
}

void Repeat::update(float t)
{
    if (!_innerAction) return;
    if (t < _nextDt) {
        _innerAction->update(std::fmod(t * static_cast<float>(_times), 1.0f));
        return;
    }
    float share = _innerAction->getDuration() / _duration;
    while (t > _nextDt && _total < _times) {
        _innerAction->update(1.0f);
        ++_total;
        _innerAction->stop();
        _innerAction->startWithTarget(_target);
        _nextDt = share * static_cast<float>(_total + 1);
    }
    // The last repetition is counted at the end even when rounding left t just at nextDt.
    if (t >= 1.0f && _total < _times) ++_total;
    // An instant inner action runs only through the update(1) calls of the loop above.
    if (_actionInstant) return;
    if (_total == _times) {
        _innerAction->update(1.0f);
        _innerAction->stop();
    } else {
        _innerAction->update(t - (_nextDt - share));
    }
}

// ---- RepeatForever

RepeatForever* RepeatForever::create(ActionInterval* action)
{
    return createAutoreleased(new (std::nothrow) RepeatForever(),
                              [&](RepeatForever* created) { return created->initWithAction(action); });
}

RepeatForever::~RepeatForever()
{
    holdInner(_innerAction, static_cast<ActionInterval*>(nullptr));
}

bool RepeatForever::initWithAction(ActionInterval* action)
{
    if (!action || !acceptsInner("RepeatForever", {action})) return false;
    holdInner(_innerAction, action);
    return true;
}

void RepeatForever::setInnerAction(ActionInterval* action)
{
    if (_innerAction == action || !acceptsInner("RepeatForever", {action})) return;
    holdInner(_innerAction, action);
}

RepeatForever* RepeatForever::clone() const
{
    if (!_innerAction) return nullptr;
    return RepeatForever::create(_innerAction->clone());
}

RepeatForever* RepeatForever::reverse() const
{
    if (!_innerAction) return nullptr;
    return RepeatForever::create(_innerAction->reverse());
}

bool RepeatForever::isDone() const
{
    // Without an inner action there is nothing to repeat.
    return !_innerAction;
}

void RepeatForever::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (_innerAction) _innerAction->startWithTarget(target);
}

void RepeatForever::stop()
{
    ActionInterval::stop();
}

void RepeatForever::step(float dt)
{
    if (!_innerAction) return;
    _innerAction->step(dt);
    if (!_innerAction->isDone()) return;
    float innerDuration = _innerAction->getDuration();
    float diff = _innerAction->getElapsed() - innerDuration;
    if (diff > innerDuration) diff = std::fmod(diff, innerDuration);
    _innerAction->startWithTarget(_target);
    // The restart's first tick gives update(0); the overshoot is carried into the new run.
    _innerAction->step(0.0f);
    _innerAction->step(diff);
}

void RepeatForever::update(float time)
{
    (void)time;
}

// ---- ReverseTime

ReverseTime* ReverseTime::create(FiniteTimeAction* action)
{
    FiniteTimeAction* copy = action ? action->clone() : nullptr;
    return createAutoreleased(new (std::nothrow) ReverseTime(),
                              [&](ReverseTime* created) { return created->initWithAction(copy); });
}

ReverseTime::~ReverseTime()
{
    holdInner(_other, static_cast<FiniteTimeAction*>(nullptr));
}

bool ReverseTime::initWithAction(FiniteTimeAction* action)
{
    if (!action || !acceptsInner("ReverseTime", {action})) return false;
    initWithDuration(action->getDuration());
    holdInner(_other, action);
    return true;
}

ReverseTime* ReverseTime::clone() const
{
    if (!_other) return nullptr;
    return ReverseTime::create(_other);
}

ActionInterval* ReverseTime::reverse() const
{
    FiniteTimeAction* copy = _other ? _other->clone() : nullptr;
    if (auto* interval = dynamic_cast<ActionInterval*>(copy)) return interval;
    return copy ? Sequence::createWithTwoActions(copy, ExtraAction::create()) : nullptr;
}

void ReverseTime::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (_other) _other->startWithTarget(target);
}

void ReverseTime::stop()
{
    if (_other) _other->stop();
    ActionInterval::stop();
}

void ReverseTime::update(float time)
{
    if (_other) _other->update(1.0f - time);
}

// ---- TargetedAction

TargetedAction* TargetedAction::create(Node* target, FiniteTimeAction* action)
{
    return createAutoreleased(new (std::nothrow) TargetedAction(),
                              [&](TargetedAction* created) { return created->initWithTarget(target, action); });
}

TargetedAction::~TargetedAction()
{
    VX_SAFE_RELEASE(_forcedTarget);
    holdInner(_action, static_cast<FiniteTimeAction*>(nullptr));
}

bool TargetedAction::initWithTarget(Node* target, FiniteTimeAction* action)
{
    if (!action || !acceptsInner("TargetedAction", {action})) return false;
    initWithDuration(action->getDuration());
    setForcedTarget(target);
    holdInner(_action, action);
    return true;
}

void TargetedAction::setForcedTarget(Node* forcedTarget)
{
    if (_forcedTarget == forcedTarget) return;
    VX_SAFE_RETAIN(forcedTarget);
    VX_SAFE_RELEASE(_forcedTarget);
    _forcedTarget = forcedTarget;
}

TargetedAction* TargetedAction::clone() const
{
    if (!_action) return nullptr;
    return TargetedAction::create(_forcedTarget, _action->clone());
}

TargetedAction* TargetedAction::reverse() const
{
    if (!_action) return nullptr;
    return TargetedAction::create(_forcedTarget, _action->reverse());
}

bool TargetedAction::isDone() const
{
    return !_action || _action->isDone();
}

void TargetedAction::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (_action) _action->startWithTarget(_forcedTarget);
}

void TargetedAction::stop()
{
    if (_action) _action->stop();
}

void TargetedAction::update(float time)
{
    if (_action) _action->update(time);
}

// ---- ActionFloat

ActionFloat* ActionFloat::create(float duration, float from, float to, ActionFloatCallback callback)
{
    return createAutoreleased(new (std::nothrow) ActionFloat(), [&](ActionFloat* created) {
        return created->initWithDuration(duration, from, to, std::move(callback));
    });
}

bool ActionFloat::initWithDuration(float duration, float from, float to, ActionFloatCallback callback)
{
    ActionInterval::initWithDuration(duration);
    _from = from;
    _to = to;
    _callback = std::move(callback);
    return true;
}

ActionFloat* ActionFloat::clone() const
{
    return ActionFloat::create(_duration, _from, _to, _callback);
}

ActionFloat* ActionFloat::reverse() const
{
    return ActionFloat::create(_duration, _to, _from, _callback);
}

void ActionFloat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _delta = _to - _from;
}

void ActionFloat::update(float time)
{
    // Measured back from the end, so t = 1 gives exactly `to`.
    if (_callback) _callback(_to - _delta * (1.0f - time));
}

} // namespace vexel
