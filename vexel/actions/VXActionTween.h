#pragma once

#include <string>

#include "vexel/actions/VXActionInterval.h"

namespace vexel {

// What a node implements, besides being a node, to have one of its properties tweened by name.
class ActionTweenDelegate {
public:
    virtual ~ActionTweenDelegate() {}
    virtual void updateTweenAction(float value, const std::string& key) = 0;
};

// Drives one named float of its target from `from` to `to` over its duration, through the
// target's ActionTweenDelegate; a target that is no delegate is left alone.
class ActionTween : public ActionInterval {
public:
    static ActionTween* create(float duration, const std::string& key, float from, float to);

    bool initWithDuration(float duration, const std::string& key, float from, float to);

    void startWithTarget(Node* target) override;
    void update(float time) override;
    ActionTween* clone() const override;
    // The same key, from `to` back to `from`.
    ActionTween* reverse() const override;

protected:
    ActionTween() = default;

    std::string _key;
    float _from = 0.0f;
    float _to = 0.0f;
    float _delta = 0.0f;
};

} // namespace vexel
