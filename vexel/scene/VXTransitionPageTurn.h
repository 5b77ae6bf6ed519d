#pragma once

#include "vexel/math/VXGeometry.h"
#include "vexel/scene/VXTransition.h"

namespace vexel {

class ActionInterval;
class NodeGrid;

// Turns the out scene over like a page from its bottom-right corner, uncovering the in scene;
// backwards, the in scene's page turns back down over the out scene.
class TransitionPageTurn : public TransitionScene {
public:
    static TransitionPageTurn* create(float duration, Scene* scene, bool backwards);
    ~TransitionPageTurn() override;

    bool initWithDuration(float duration, Scene* scene, bool backwards);
    // The page turn over the whole duration on a grid of that size, played backwards when backwards.
    ActionInterval* actionWithSize(const Size& size);

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    void onEnter() override;
    void onExit() override;

protected:
    TransitionPageTurn();

    void sceneOrder() override;

    // Not children: the transition enters, exits and visits them itself.
    NodeGrid* _inSceneProxy = nullptr;
    NodeGrid* _outSceneProxy = nullptr;
    bool _back = false;
};

} // namespace vexel
