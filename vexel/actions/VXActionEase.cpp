#include "vexel/actions/VXActionEase.h"

#include <new>

namespace vexel {

// ---- ActionEase

ActionEase::~ActionEase()
{
    holdInner(_inner, static_cast<ActionInterval*>(nullptr));
}

bool ActionEase::initWithAction(ActionInterval* action)
{
    if (!action || !acceptsInner("ActionEase", {action})) return false;
    ActionInterval::initWithDuration(action->getDuration());
    holdInner(_inner, action);
    return true;
}

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (_inner) _inner->startWithTarget(target);
}

void ActionEase::stop()
{
    if (_inner) _inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float time)
{
    if (_inner) _inner->update(time);
}

// ---- Eases with a parameter

EaseRateAction* EaseRateAction::create(ActionInterval* action, float rate)
{
    return createAutoreleased(new (std::nothrow) EaseRateAction(),
                              [&](EaseRateAction* created) { return created->initWithAction(action, rate); });
}

bool EaseRateAction::initWithAction(ActionInterval* action, float rate)
{
    if (!ActionEase::initWithAction(action)) return false;
    _rate = rate;
    return true;
}

bool EaseElastic::initWithAction(ActionInterval* action, float period)
{
    if (!ActionEase::initWithAction(action)) return false;
    _period = period;
    return true;
}

// The inner action may have no copy or reverse: the ease then has none either.
#define VX_DEFINE_EASE(Name, Curve, Reverse)                                                          \
    Name* Name::create(ActionInterval* action)                                                       \
    {                                                                                                 \
        return createAutoreleased(new (std::nothrow) Name(),                                         \
                                  [&](Name* created) { return created->initWithAction(action); });   \
    }                                                                                                 \
    Name* Name::clone() const { return _inner ? Name::create(_inner->clone()) : nullptr; }           \
    ActionEase* Name::reverse() const { return _inner ? Reverse::create(_inner->reverse()) : nullptr; } \
    void Name::update(float time) { if (_inner) _inner->update(easing::Curve(time)); }

#define VX_DEFINE_RATE_EASE(Name, Curve, ReverseRate)                                                       \
    Name* Name::create(ActionInterval* action, float rate)                                                 \
    {                                                                                                       \
        return createAutoreleased(new (std::nothrow) Name(),                                               \
                                  [&](Name* created) { return created->initWithAction(action, rate); });   \
    }                                                                                                       \
    Name* Name::clone() const { return _inner ? Name::create(_inner->clone(), _rate) : nullptr; }          \
    ActionEase* Name::reverse() const { return _inner ? Name::create(_inner->reverse(), ReverseRate) : nullptr; } \
    void Name::update(float time) { if (_inner) _inner->update(easing::Curve(time, _rate)); }

#define VX_DEFINE_ELASTIC_EASE(Name, Curve, Reverse)                                                          \
    Name* Name::create(ActionInterval* action) { return create(action, easing::kDefaultElasticPeriod); }     \
    Name* Name::create(ActionInterval* action, float period)                                                 \
    {                                                                                                         \
        return createAutoreleased(new (std::nothrow) Name(),                                                 \
                                  [&](Name* created) { return created->initWithAction(action, period); });   \
    }                                                                                                         \
    Name* Name::clone() const { return _inner ? Name::create(_inner->clone(), _period) : nullptr; }          \
    ActionEase* Name::reverse() const { return _inner ? Reverse::create(_inner->reverse(), _period) : nullptr; } \
    void Name::update(float time) { if (_inner) _inner->update(easing::Curve(time, _period)); }

VX_DEFINE_RATE_EASE(EaseIn, easeIn, 1.0f / _rate)
VX_DEFINE_RATE_EASE(EaseOut, easeOut, 1.0f / _rate)
VX_DEFINE_RATE_EASE(EaseInOut, easeInOut, _rate)

VX_DEFINE_EASE(EaseExponentialIn, expoIn, EaseExponentialOut)
VX_DEFINE_EASE(EaseExponentialOut, expoOut, EaseExponentialIn)
VX_DEFINE_EASE(EaseExponentialInOut, expoInOut, EaseExponentialInOut)
VX_DEFINE_EASE(EaseSineIn, sineIn, EaseSineOut)
VX_DEFINE_EASE(EaseSineOut, sineOut, EaseSineIn)
VX_DEFINE_EASE(EaseSineInOut, sineInOut, EaseSineInOut)
VX_DEFINE_ELASTIC_EASE(EaseElasticIn, elasticIn, EaseElasticOut)
VX_DEFINE_ELASTIC_EASE(EaseElasticOut, elasticOut, EaseElasticIn)
VX_DEFINE_ELASTIC_EASE(EaseElasticInOut, elasticInOut, EaseElasticInOut)
VX_DEFINE_EASE(EaseBounceIn, bounceIn, EaseBounceOut)
VX_DEFINE_EASE(EaseBounceOut, bounceOut, EaseBounceIn)
VX_DEFINE_EASE(EaseBounceInOut, bounceInOut, EaseBounceInOut)
VX_DEFINE_EASE(EaseBackIn, backIn, EaseBackOut)
VX_DEFINE_EASE(EaseBackOut, backOut, EaseBackIn)
VX_DEFINE_EASE(EaseBackInOut, backInOut, EaseBackInOut)

VX_DEFINE_EASE(EaseQuadraticActionIn, quadIn, EaseQuadraticActionIn)
VX_DEFINE_EASE(EaseQuadraticActionOut, quadOut, EaseQuadraticActionOut)
VX_DEFINE_EASE(EaseQuadraticActionInOut, quadInOut, EaseQuadraticActionInOut)
VX_DEFINE_EASE(EaseQuarticActionIn, quartIn, EaseQuarticActionIn)
VX_DEFINE_EASE(EaseQuarticActionOut, quartOut, EaseQuarticActionOut)
VX_DEFINE_EASE(EaseQuarticActionInOut, quartInOut, EaseQuarticActionInOut)
VX_DEFINE_EASE(EaseQuinticActionIn, quintIn, EaseQuinticActionIn)
VX_DEFINE_EASE(EaseQuinticActionOut, quintOut, EaseQuinticActionOut)
VX_DEFINE_EASE(EaseQuinticActionInOut, quintInOut, EaseQuinticActionInOut)
VX_DEFINE_EASE(EaseCircleActionIn, circIn, EaseCircleActionIn)
VX_DEFINE_EASE(EaseCircleActionOut, circOut, EaseCircleActionOut)
VX_DEFINE_EASE(EaseCircleActionInOut, circInOut, EaseCircleActionInOut)
VX_DEFINE_EASE(EaseCubicActionIn, cubicIn, EaseCubicActionIn)
VX_DEFINE_EASE(EaseCubicActionOut, cubicOut, EaseCubicActionOut)
VX_DEFINE_EASE(EaseCubicActionInOut, cubicInOut, EaseCubicActionInOut)

#undef VX_DEFINE_EASE
#undef VX_DEFINE_RATE_EASE
#undef VX_DEFINE_ELASTIC_EASE

// ---- EaseBezierAction

EaseBezierAction* EaseBezierAction::create(ActionInterval* action)
{
    return createAutoreleased(new (std::nothrow) EaseBezierAction(),
                              [&](EaseBezierAction* created) { return created->initWithAction(action); });
}

void EaseBezierAction::setBezierParamer(float p0, float p1, float p2, float p3)
{
    _p0 = p0;
    _p1 = p1;
    _p2 = p2;
    _p3 = p3;
}

EaseBezierAction* EaseBezierAction::clone() const
{
    EaseBezierAction* copy = _inner ? EaseBezierAction::create(_inner->clone()) : nullptr;
    if (copy) copy->setBezierParamer(_p0, _p1, _p2, _p3);
    return copy;
}

EaseBezierAction* EaseBezierAction::reverse() const
{
    EaseBezierAction* reversed = _inner ? EaseBezierAction::create(_inner->reverse()) : nullptr;
    if (reversed) reversed->setBezierParamer(_p3, _p2, _p1, _p0);
    return reversed;
}

void EaseBezierAction::update(float time)
{
    if (_inner) _inner->update(easing::bezierAt(_p0, _p1, _p2, _p3, time));
}

} // namespace vexel
