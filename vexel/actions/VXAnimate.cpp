#include "vexel/actions/VXAnimate.h"

#include <cmath>
#include <new>

#include "vexel/core/VXDirector.h"
#include "vexel/core/VXEventCustom.h"
#include "vexel/core/VXEventDispatcher.h"
#include "vexel/scene/VXSprite.h"
#include "vexel/scene/VXSpriteFrame.h"

namespace vexel {

Animate* Animate::create(Animation* animation)
{
    return createAutoreleased(new (std::nothrow) Animate(),
                              [&](Animate* created) { return created->initWithAnimation(animation); });
}

Animate::~Animate()
{
    VX_SAFE_RELEASE(_animation);
    VX_SAFE_RELEASE(_origFrame);
    VX_SAFE_RELEASE(_frameDisplayedEvent);
}

bool Animate::initWithAnimation(Animation* animation)
{
    if (!animation) return false;
    float singleDuration = animation->getDuration();
    ActionInterval::initWithDuration(singleDuration * static_cast<float>(animation->getLoops()));
    _nextFrame = 0;
    setAnimation(animation);
    VX_SAFE_RELEASE_NULL(_origFrame);
    _executedLoops = 0;

    const Vector<AnimationFrame*>& frames = animation->getFrames();
    _splitTimes.clear();
    _splitTimes.reserve(static_cast<size_t>(frames.size()));
    // With no time at all these are not numbers, and no frame is ever shown.
    float unit = singleDuration / animation->getTotalDelayUnits();
    float accumulated = 0.0f;
    for (AnimationFrame* frame : frames) {
        _splitTimes.push_back((unit * accumulated) / singleDuration);
        accumulated += frame->getDelayUnits();
    }
    return true;
}

void Animate::setAnimation(Animation* animation)
{
    if (animation == _animation) return;
    VX_SAFE_RETAIN(animation);
    VX_SAFE_RELEASE(_animation);
    _animation = animation;
}

Animate* Animate::clone() const
{
    // An animate without an animation (never initialised, or set to none) shows nothing.
    if (!_animation) return nullptr;
    return Animate::create(_animation->clone());
}

Animate* Animate::reverse() const
{
    if (!_animation) return nullptr;
    const Vector<AnimationFrame*>& frames = _animation->getFrames();
    Vector<AnimationFrame*> reversed(frames.size());
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) reversed.pushBack((*it)->clone());
    Animation* animation = Animation::create(reversed, _animation->getDelayPerUnit(), _animation->getLoops());
    if (!animation) return nullptr;
    animation->setRestoreOriginalFrame(_animation->getRestoreOriginalFrame());
    return Animate::create(animation);
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    VX_SAFE_RELEASE_NULL(_origFrame);
    auto* sprite = dynamic_cast<Sprite*>(target);
    if (_animation && _animation->getRestoreOriginalFrame() && sprite) {
        _origFrame = sprite->getSpriteFrame();
        VX_SAFE_RETAIN(_origFrame);
    }
    _nextFrame = 0;
    _executedLoops = 0;
}

void Animate::stop()
{
    auto* sprite = dynamic_cast<Sprite*>(_target);
    if (_animation && _animation->getRestoreOriginalFrame() && sprite && _origFrame) sprite->setSpriteFrame(_origFrame);
    ActionInterval::stop();
}

void Animate::update(float t)
{
    if (!_animation) return;
    if (t < 1.0f) {
        t *= static_cast<float>(_animation->getLoops());
        // Far below the range limit: t stays under the loop count.
        auto loopNumber = static_cast<unsigned int>(std::fmin(t, 4294967040.0f));
        if (loopNumber > _executedLoops) {
            _nextFrame = 0;
            ++_executedLoops;
        }
        t = std::fmod(t, 1.0f);
    }

    // Listeners of the frame event may change the animation or stop this action: what is shown
    // stays alive, and the frame list and the target are read again for every frame.
    Animation* animation = _animation;
    animation->retain();
    for (auto i = static_cast<size_t>(_nextFrame); _target; ++i) {
        const Vector<AnimationFrame*>& frames = animation->getFrames();
        if (i >= static_cast<size_t>(frames.size()) || i >= _splitTimes.size()) break;
        // Split times that are not numbers never come due.
        if (!(_splitTimes[i] <= t)) break;
        _currFrameIndex = static_cast<int>(i);
        _nextFrame = static_cast<int>(i) + 1;
        showFrame(frames.at(static_cast<ssize_t>(i)));
    }
    animation->release();
}

void Animate::showFrame(AnimationFrame* frame)
{
    frame->retain();
    if (auto* sprite = dynamic_cast<Sprite*>(_target)) sprite->setSpriteFrame(frame->getSpriteFrame());
    if (!frame->getUserInfo().empty()) {
        if (!_frameDisplayedEvent) _frameDisplayedEvent = new (std::nothrow) EventCustom(FRAME_DISPLAYED_EVENT);
        EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
        if (_frameDisplayedEvent && dispatcher) {
            _frameDisplayedEventInfo.target = _target;
            _frameDisplayedEventInfo.userInfo = &frame->getUserInfo();
            _frameDisplayedEvent->setUserData(&_frameDisplayedEventInfo);
            dispatcher->dispatchEvent(_frameDisplayedEvent);
        }
    }
    frame->release();
}

} // namespace vexel
