#pragma once

#include "vexel/actions/VXActionInterval.h"

namespace vexel {

class ProgressTimer;

// Drives a progress timer's percentage from where it stands when the action starts to `percent`.
// A target that is not a progress timer is left alone (with a log line when the action starts).
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percent);

    bool initWithDuration(float duration, float percent);

    ProgressTo* clone() const override;
    // Null: the start is known only when the action runs.
    ProgressTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    ProgressTo() = default;

    float _to = 0.0f;
    float _from = 0.0f;
    ProgressTimer* _timer = nullptr; // the target as a progress timer, or null
};

// Drives a progress timer's percentage from `fromPercentage` to `toPercentage`.
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);

    bool initWithDuration(float duration, float fromPercentage, float toPercentage);

    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    ProgressFromTo() = default;

    float _to = 0.0f;
    float _from = 0.0f;
    ProgressTimer* _timer = nullptr; // the target as a progress timer, or null
};

} // namespace vexel
