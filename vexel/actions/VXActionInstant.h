#pragma once

#include <functional>

#include "vexel/actions/VXAction.h"
#include "vexel/math/VXVec2.h"

namespace vexel {

class Node;

// An action done in a single update: its step is update(1), and it is done at once. Its duration
// stays 0; a repeat counts instant inner actions differently from interval ones.
class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* clone() const override { return nullptr; }
    ActionInstant* reverse() const override { return nullptr; }
    bool isDone() const override;
    void step(float dt) override;
    void update(float time) override;

protected:
    ActionInstant() = default;
};

class Show : public ActionInstant {
public:
    static Show* create();

    void update(float time) override;
    Show* clone() const override;
    ActionInstant* reverse() const override;

protected:
    Show() = default;
};

class Hide : public ActionInstant {
public:
    static Hide* create();

    void update(float time) override;
    Hide* clone() const override;
    ActionInstant* reverse() const override;

protected:
    Hide() = default;
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();

    void update(float time) override;
    ToggleVisibility* clone() const override;
    ToggleVisibility* reverse() const override;

protected:
    ToggleVisibility() = default;
};

// Removes the target from its parent; with cleanup the target's actions and timers stop too,
// including the rest of a sequence this action belongs to.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool isNeedCleanUp = true);

    bool init(bool isNeedCleanUp);
    void update(float time) override;
    RemoveSelf* clone() const override;
    RemoveSelf* reverse() const override;

protected:
    RemoveSelf() = default;

    bool _isNeedCleanUp = true;
};

// Mirrors a sprite target horizontally; a target that is not a sprite is left alone.
class FlipX : public ActionInstant {
public:
    static FlipX* create(bool x);

    bool initWithFlipX(bool x);
    void update(float time) override;
    FlipX* clone() const override;
    FlipX* reverse() const override;

protected:
    FlipX() = default;

    bool _flipX = false;
};

// Mirrors a sprite target vertically; a target that is not a sprite is left alone.
class FlipY : public ActionInstant {
public:
    static FlipY* create(bool y);

    bool initWithFlipY(bool y);
    void update(float time) override;
    FlipY* clone() const override;
    FlipY* reverse() const override;

protected:
    FlipY() = default;

    bool _flipY = false;
};

class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);

    bool initWithPosition(const Vec2& position);
    void update(float time) override;
    Place* clone() const override;
    Place* reverse() const override;

protected:
    Place() = default;

    Vec2 _position;
};

// A member function of a Ref taking no argument, as CallFunc calls it.
using SEL_CallFunc = void (Ref::*)();
// A member function of a Ref taking the action's target, as CallFuncN calls it.
using SEL_CallFuncN = void (Ref::*)(Node*);

// Calls back into game code at its point in a sequence: the selector on its selector target when
// one is set, else the function.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(const std::function<void()>& function);
    static CallFunc* create(Ref* selectorTarget, SEL_CallFunc selector);

    ~CallFunc() override;

    bool initWithFunction(const std::function<void()>& function);
    // Retains the new selector target and releases the old one.
    bool initWithTarget(Ref* selectorTarget);
    Ref* getTargetCallback() const { return _selectorTarget; }

    virtual void execute();
    void update(float time) override;
    CallFunc* clone() const override;
    CallFunc* reverse() const override;

protected:
    CallFunc() = default;

    Ref* _selectorTarget = nullptr;
    SEL_CallFunc _selector = nullptr;
    std::function<void()> _function;
};

// A CallFunc whose callable receives the node the action runs on.
class CallFuncN : public CallFunc {
public:
    static CallFuncN* create(const std::function<void(Node*)>& function);
    static CallFuncN* create(Ref* selectorTarget, SEL_CallFuncN selector);

    bool initWithFunction(const std::function<void(Node*)>& function);

    void execute() override;
    CallFuncN* clone() const override;

protected:
    CallFuncN() = default;

    SEL_CallFuncN _selectorN = nullptr;
    std::function<void(Node*)> _functionN;
};

} // namespace vexel
