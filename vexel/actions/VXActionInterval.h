#pragma once

#include "vexel/actions/VXAction.h"

namespace vexel {

// The base of every action that lasts a time: frame delta times become a normalised time t in
// [0, 1] handed to `update`. The composing and concrete interval actions build on it.
class ActionInterval : public FiniteTimeAction {
public:
    float getElapsed() const { return _elapsed; }
    // A zero duration becomes the smallest float step, so t is always defined.
    bool initWithDuration(float duration);

    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    ActionInterval* clone() const override { return nullptr; }
    ActionInterval* reverse() const override { return nullptr; }

    void setAmplitudeRate(float amplitudeRate) { (void)amplitudeRate; }
    float getAmplitudeRate() const { return 0.0f; }

protected:
    ActionInterval() = default;

    float _elapsed = 0.0f;
    bool _firstTick = true;
};

} // namespace vexel
