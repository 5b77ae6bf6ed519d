#include "vexel/actions/VXActionTween.h"

#include <new>

#include "vexel/core/VXLog.h"
#include "vexel/scene/VXNode.h"

namespace vexel {

ActionTween* ActionTween::create(float duration, const std::string& key, float from, float to)
{
    return createAutoreleased(new (std::nothrow) ActionTween(),
                              [&](ActionTween* tween) { return tween->initWithDuration(duration, key, from, to); });
}

bool ActionTween::initWithDuration(float duration, const std::string& key, float from, float to)
{
    if (!ActionInterval::initWithDuration(duration)) return false;
    _key = key;
    _from = from;
    _to = to;
    return true;
}

void ActionTween::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _delta = _to - _from;
    // Said once per run: the updates then have nothing to call.
    if (target && !dynamic_cast<ActionTweenDelegate*>(target)) {
        log("ActionTween: the target is not an ActionTweenDelegate; the key \"%s\" is not tweened", _key.c_str());
    }
}

void ActionTween::update(float time)
{
    // Written from `to` so that the last step lands on it exactly.
    if (auto* delegate = dynamic_cast<ActionTweenDelegate*>(_target)) {
        delegate->updateTweenAction(_to - _delta * (1 - time), _key);
    }
}

ActionTween* ActionTween::clone() const
{
    return ActionTween::create(_duration, _key, _from, _to);
}

ActionTween* ActionTween::reverse() const
{
    return ActionTween::create(_duration, _key, _to, _from);
}

} // namespace vexel
