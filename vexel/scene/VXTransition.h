#pragma once

#include <functional>

#include "vexel/scene/VXScene.h"

namespace vexel {

class ActionInterval;
class CallFunc;

// A scene installed in place of the running one that animates from it (the out scene) to a new
// one (the in scene), then hands the in scene to the director. Each scene is entered and exited
// exactly once across the switch, and input is off while the transition runs.
class TransitionScene : public Scene {
public:
    enum class Orientation : int32_t {
        LEFT_SIDE = 0,
        RIGHT_SIDE = 1,
        UPPER_SIDE = 0,
        LOWER_SIDE = 1,
    };

    // Tags the actions kinds run on the two scenes. An interrupted transition stops them when it
    // exits, so none outlives it, calls into it later, or keeps it alive through its finish call.
    static const int kSceneActionTag;

    static TransitionScene* create(float duration, Scene* scene);
    ~TransitionScene() override;

    // Ends the animation: both scenes are reset and the switch to the in scene is scheduled.
    void finish();
    void hideOutShowIn();

    Scene* getInScene() const { return _inScene; }
    Scene* getOutScene() const { return _outScene; }
    float getDuration() const { return _duration; }
    bool isInSceneOnTop() const { return _isInSceneOnTop; }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    void onEnter() override;
    void onExit() override;
    void cleanup() override;

    bool initWithDuration(float duration, Scene* scene);

protected:
    TransitionScene() = default;

    virtual void sceneOrder();
    void switchToInScene(float dt);
    // False, with a log line, for a transition made without an initialiser: it has no scenes.
    bool hasScenes(const char* operation) const;

    static bool leadsTo(Scene* from, const Scene* target);

    Scene* _inScene = nullptr;
    Scene* _outScene = nullptr;
    DrawEdgeGuard _drawGuard;
    float _duration = 0.0f;
    bool _isInSceneOnTop = false;
    bool _isSendCleanupToScene = false;
};

namespace transition_detail {

// A call of `step` on the transition for a sequence of its effect that runs on a node the
// transition does not own alone (a grid proxy, a timer): the node and its actions outlive a
// transition let go of while it is entered, and once the transition has died the call does nothing.
CallFunc* callWhileAlive(TransitionScene* transition, std::function<void(TransitionScene*)> step);
// The call of `finish` that ends such a sequence.
CallFunc* finishWhileAlive(TransitionScene* transition);

} // namespace transition_detail

// A transition that can run in either of two directions.
class TransitionSceneOriented : public TransitionScene {
public:
    static TransitionSceneOriented* create(float duration, Scene* scene, Orientation orientation);
    bool initWithDuration(float duration, Scene* scene, Orientation orientation);
    Orientation getOrientation() const { return _orientation; }

protected:
    TransitionSceneOriented() = default;

    Orientation _orientation = Orientation::LEFT_SIDE;
};

// Kinds whose actions run through an easing wrapper.
class TransitionEaseScene {
public:
    virtual ~TransitionEaseScene() = default;
    virtual ActionInterval* easeActionWithAction(ActionInterval* action) = 0;
};

} // namespace vexel
