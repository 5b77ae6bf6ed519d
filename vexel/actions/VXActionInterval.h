#pragma once

#include <cstdarg>
#include <functional>

#include "vexel/actions/VXAction.h"
#include "vexel/core/VXVector.h"

namespace vexel {

class Node;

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

// A zero-length filler that does nothing; pairs a single action in a sequence or spawn.
class ExtraAction : public FiniteTimeAction {
public:
    static ExtraAction* create();

    ExtraAction* clone() const override;
    ExtraAction* reverse() const override;
    void step(float dt) override;
    void update(float time) override;

protected:
    ExtraAction() = default;
};

// Waits for its duration.
class DelayTime : public ActionInterval {
public:
    DelayTime() = default;
    static DelayTime* create(float duration);

    void update(float time) override;
    DelayTime* clone() const override;
    DelayTime* reverse() const override;

};

// Two actions one after the other; longer lists fold from the left into nested pairs. Each child
// is started when the sequence enters its part of the time.
class Sequence : public ActionInterval {
public:
    Sequence() = default;
    // Both actions are required; null gives null.
    static Sequence* createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two);
    // A list ended by a null pointer; null when the first action is null.
    static Sequence* create(FiniteTimeAction* action1, ...);
    static Sequence* createWithVariableList(FiniteTimeAction* action1, va_list args);
    // Null for an empty vector.
    static Sequence* create(const Vector<FiniteTimeAction*>& actions);

    ~Sequence() override;

    bool initWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two);

    Sequence* clone() const override;
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;

protected:
    FiniteTimeAction* _actions[2] = {nullptr, nullptr};
    // The first action's share of the sequence's time.
    float _split = 0.0f;
    // The child that received the last update: -1 none yet, 0 or 1.
    int _last = -1;
};

// Two actions at the same time; the shorter is extended with a delay so both end together.
class Spawn : public ActionInterval {
public:
    Spawn() = default;
    static Spawn* createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two);
    static Spawn* create(FiniteTimeAction* action1, ...);
    static Spawn* createWithVariableList(FiniteTimeAction* action1, va_list args);
    static Spawn* create(const Vector<FiniteTimeAction*>& actions);

    ~Spawn() override;

    bool initWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two);

    Spawn* clone() const override;
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;

protected:
    FiniteTimeAction* _one = nullptr;
    FiniteTimeAction* _two = nullptr;
};

// Runs an action a number of times. An instant action repeated n times runs n - 1 times: the
// count is reduced by one for it, and clone and reverse give the requested count back.
class Repeat : public ActionInterval {
public:
    Repeat() = default;
    static Repeat* create(FiniteTimeAction* action, unsigned int times);

    ~Repeat() override;

    bool initWithAction(FiniteTimeAction* action, unsigned int times);
    FiniteTimeAction* getInnerAction() const { return _innerAction; }
    // Duration and the instant mark stay as they were.
    void setInnerAction(FiniteTimeAction* action);

    Repeat* clone() const override;
    Repeat* reverse() const override;
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;

protected:
    unsigned int _times = 0;
    unsigned int _total = 0;
    // The normalised time at which the current repetition ends.
    float _nextDt = 0.0f;
    bool _actionInstant = false;
    FiniteTimeAction* _innerAction = nullptr;
};

// Runs an interval action again and again, carrying each overshoot into the next run; never done.
class RepeatForever : public ActionInterval {
public:
    RepeatForever() = default;
    static RepeatForever* create(ActionInterval* action);

    ~RepeatForever() override;

    bool initWithAction(ActionInterval* action);
    ActionInterval* getInnerAction() const { return _innerAction; }
    void setInnerAction(ActionInterval* action);

    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float time) override;

protected:
    ActionInterval* _innerAction = nullptr;
};

// Plays a copy of an action backwards in time.
class ReverseTime : public ActionInterval {
public:
    ReverseTime() = default;
    // Works on a clone; the given action is not kept. Null when it cannot be cloned.
    static ReverseTime* create(FiniteTimeAction* action);

    ~ReverseTime() override;

    bool initWithAction(FiniteTimeAction* action);

    ReverseTime* clone() const override;
    // A copy of the action played forwards; an instant one comes paired with a filler, since the
    // reverse of an interval action is an interval action.
    ActionInterval* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;

protected:
    FiniteTimeAction* _other = nullptr;
};

// Runs an action on a forced target instead of its own. Run directly with an interval inner
// action it never reports done (the inner action only receives updates); inside a sequence or
// spawn it lasts exactly its inner duration.
class TargetedAction : public ActionInterval {
public:
    TargetedAction() = default;
    static TargetedAction* create(Node* target, FiniteTimeAction* action);

    ~TargetedAction() override;

    bool initWithTarget(Node* target, FiniteTimeAction* action);
    Node* getForcedTarget() const { return _forcedTarget; }
    void setForcedTarget(Node* forcedTarget);

    TargetedAction* clone() const override;
    TargetedAction* reverse() const override;
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;

protected:
    FiniteTimeAction* _action = nullptr;
    Node* _forcedTarget = nullptr;
};

// Hands a float moving from `from` to `to` over its duration to a callback.
class ActionFloat : public ActionInterval {
public:
    ActionFloat() = default;
    using ActionFloatCallback = std::function<void(float value)>;

    static ActionFloat* create(float duration, float from, float to, ActionFloatCallback callback);

    bool initWithDuration(float duration, float from, float to, ActionFloatCallback callback);

    ActionFloat* clone() const override;
    ActionFloat* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    float _from = 0.0f;
    float _to = 0.0f;
    float _delta = 0.0f;
    ActionFloatCallback _callback;
};

} // namespace vexel
