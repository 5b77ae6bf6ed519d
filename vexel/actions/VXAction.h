#pragma once

#include <initializer_list>
#include <string>

#include "vexel/core/VXClonable.h"
#include "vexel/core/VXRef.h"
#include "vexel/math/VXGeometry.h"
#include "vexel/math/VXVec2.h"
#include "vexel/core/VXRefLink.h"

namespace vexel {

class ActionInterval;
class Node;

// A timed behaviour of a node: started on a target once, stepped once per frame and asked after
// every step whether it is done, then stopped. Neither target is retained: the action manager
// keeps the node alive while it has actions, and a target that dies while the action still names
// it (one set by hand, or the node of an action kept after it was removed) is forgotten.
class Action : public Ref, public Clonable {
public:
    static constexpr int INVALID_TAG = -1;

    ~Action() override;

    virtual std::string description() const;
    // Null where a class has no copy or no reverse.
    Action* clone() const override;
    virtual Action* reverse() const;
    virtual bool isDone() const;
    virtual void startWithTarget(Node* target);
    virtual void stop();
    // dt: seconds since the last frame.
    virtual void step(float dt);
    // time: 0 at the start, 1 at the end.
    virtual void update(float time);

    Node* getTarget() const { return _target; }
    void setTarget(Node* target);
    Node* getOriginalTarget() const { return _originalTarget; }
    void setOriginalTarget(Node* originalTarget);
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }
    unsigned int getFlags() const { return _flags; }
    void setFlags(unsigned int flags) { _flags = flags; }
    // Levels of actions held inside this one, itself included: 1 for one that holds none.
    int getNestingDepth() const { return _nestingDepth; }

protected:
    Action() = default;

    // For a composite about to hold `inner` (null entries are skipped), `extraLevels` more levels
    // between: false, with one log line, when one of them is this action, when the levels would pass
    // kMaxActionNestingDepth, or when this action is held by a composite and would grow deeper (the
    // holder counted its levels when it took this one; so no action can come to hold itself).
    // True takes the new depth.
    bool acceptsInner(const char* where, std::initializer_list<const Action*> inner, int extraLevels = 0);
    // Holds `action` in `slot`, retained and counted as held, letting go of what the slot held.
    template <class T>
    static void holdInner(T*& slot, T* action)
    {
        if (slot == action) return;
        if (action) {
            action->retain();
            ++static_cast<Action*>(action)->_holders;
        }
        if (slot) {
            --static_cast<Action*>(slot)->_holders;
            slot->release();
        }
        slot = action;
    }

    // Written through their links only.
    Node* _originalTarget = nullptr;
    Node* _target = nullptr;
    RefPointerLink<Node> _originalTargetLink{&_originalTarget};
    RefPointerLink<Node> _targetLink{&_target};
    int _tag = INVALID_TAG;
    unsigned int _flags = 0;

private:
    int _nestingDepth = 1;
    // Composites holding this action.
    int _holders = 0;
};

// An action with a duration in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration; }

    FiniteTimeAction* clone() const override { return nullptr; }
    FiniteTimeAction* reverse() const override { return nullptr; }

protected:
    FiniteTimeAction() = default;

    float _duration = 0.0f;
};

// Runs an interval action at `speed` times its rate.
class Speed : public Action {
public:
    Speed() = default;
    static Speed* create(ActionInterval* action, float speed);

    ~Speed() override;

    bool initWithAction(ActionInterval* action, float speed);
    float getSpeed() const { return _speed; }
    void setSpeed(float speed) { _speed = speed; }
    ActionInterval* getInnerAction() const { return _innerAction; }
    void setInnerAction(ActionInterval* action);

    Speed* clone() const override;
    Speed* reverse() const override;
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;

protected:
    float _speed = 0.0f;
    ActionInterval* _innerAction = nullptr;
};

// Keeps the followed node at the centre of the window by moving the target, clamped to a world
// rectangle when one was given (Rect::ZERO means none). Done once the followed node stops running.
class Follow : public Action {
public:
    Follow() = default;
    static Follow* create(Node* followedNode, const Rect& rect = Rect::ZERO);

    ~Follow() override;

    bool initWithTarget(Node* followedNode, const Rect& rect = Rect::ZERO);
    bool isBoundarySet() const { return _boundarySet; }
    void setBoundarySet(bool value) { _boundarySet = value; }

    Follow* clone() const override;
    Follow* reverse() const override;
    bool isDone() const override;
    void stop() override;
    void step(float dt) override;

protected:
    Node* _followedNode = nullptr;
    bool _boundarySet = false;
    bool _boundaryFullyCovered = false;
    Vec2 _halfScreenSize;
    Vec2 _fullScreenSize;
    float _leftBoundary = 0.0f;
    float _rightBoundary = 0.0f;
    float _topBoundary = 0.0f;
    float _bottomBoundary = 0.0f;
    Rect _worldRect;
};

} // namespace vexel
