#include "vexel/actions/VXActionProgressTimer.h"

#include <new>

#include "vexel/core/VXLog.h"
#include "vexel/scene/VXProgressTimer.h"

namespace vexel {

namespace action_progress_timer_detail {

ProgressTimer* timerOf(Node* target, const char* actionName)
{
    auto* timer = dynamic_cast<ProgressTimer*>(target);
    if (target && !timer) log("%s: the target is not a progress timer; it is left unchanged", actionName);
    return timer;
}

} // namespace action_progress_timer_detail

// ---- ProgressTo

ProgressTo* ProgressTo::create(float duration, float percent)
{
    return createAutoreleased(new (std::nothrow) ProgressTo(),
                              [=](ProgressTo* action) { return action->initWithDuration(duration, percent); });
}

bool ProgressTo::initWithDuration(float duration, float percent)
{
    if (!ActionInterval::initWithDuration(duration)) return false;
    _to = percent;
    return true;
}

ProgressTo* ProgressTo::clone() const { return ProgressTo::create(_duration, _to); }

ProgressTo* ProgressTo::reverse() const { return nullptr; }

void ProgressTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _timer = action_progress_timer_detail::timerOf(target, "ProgressTo");
    if (_timer) _from = _timer->getPercentage();
}

void ProgressTo::update(float time)
{
    if (_timer) _timer->setPercentage(_from + (_to - _from) * time);
}

// ---- ProgressFromTo

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage)
{
    return createAutoreleased(new (std::nothrow) ProgressFromTo(), [=](ProgressFromTo* action) {
        return action->initWithDuration(duration, fromPercentage, toPercentage);
    });
}

bool ProgressFromTo::initWithDuration(float duration, float fromPercentage, float toPercentage)
{
    if (!ActionInterval::initWithDuration(duration)) return false;
    _to = toPercentage;
    _from = fromPercentage;
    return true;
}

ProgressFromTo* ProgressFromTo::clone() const { return ProgressFromTo::create(_duration, _from, _to); }

ProgressFromTo* ProgressFromTo::reverse() const { return ProgressFromTo::create(_duration, _to, _from); }

void ProgressFromTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _timer = action_progress_timer_detail::timerOf(target, "ProgressFromTo");
}

void ProgressFromTo::update(float time)
{
    if (_timer) _timer->setPercentage(_from + (_to - _from) * time);
}

} // namespace vexel
