#pragma once

#include <vector>

#include "vexel/actions/VXActionInterval.h"
#include "vexel/actions/VXAnimation.h"

namespace vexel {

class EventCustom;
class SpriteFrame;

// Plays an animation on a sprite: switches its frame at each frame's start time, loop after loop,
// and posts "VXAnimationFrameDisplayedNotification" through the director's event dispatcher for
// every shown frame that carries user info. A target that is not a sprite is left alone.
class Animate : public ActionInterval {
public:
    Animate() = default;
    static constexpr const char* FRAME_DISPLAYED_EVENT = "VXAnimationFrameDisplayedNotification";

    // Null animations are refused.
    static Animate* create(Animation* animation);

    ~Animate() override;

    bool initWithAnimation(Animation* animation);
    Animation* getAnimation() const { return _animation; }
    // The frame start times stay those of the animation given at creation.
    void setAnimation(Animation* animation);
    int getCurrentFrameIndex() const { return _currFrameIndex; }

    Animate* clone() const override;
    // Plays copies of the frames backwards.
    Animate* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;

protected:
    void showFrame(AnimationFrame* frame);

    // The share of one loop that passes before each frame.
    std::vector<float> _splitTimes;
    int _nextFrame = 0;
    SpriteFrame* _origFrame = nullptr;
    int _currFrameIndex = 0;
    unsigned int _executedLoops = 0;
    Animation* _animation = nullptr;
    EventCustom* _frameDisplayedEvent = nullptr;
    FrameDisplayedInfo _frameDisplayedEventInfo;
};

} // namespace vexel
