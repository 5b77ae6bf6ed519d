#pragma once

#include "vexel/math/VXGeometry.h"
#include "vexel/scene/VXTransition.h"

namespace vexel {

class NodeGrid;

// The out scene breaks into tiles that switch off in a random order, uncovering the in scene.
class TransitionTurnOffTiles : public TransitionScene, public TransitionEaseScene {
public:
    static TransitionTurnOffTiles* create(float duration, Scene* scene);
    ~TransitionTurnOffTiles() override;

    ActionInterval* easeActionWithAction(ActionInterval* action) override;

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    void onEnter() override;
    void onExit() override;

protected:
    TransitionTurnOffTiles();

    void sceneOrder() override;

    // Shows the out scene through a tiled grid; not a child, the transition enters and visits it.
    NodeGrid* _outSceneProxy = nullptr;
};

// The out scene splits into three columns that slide apart; the in scene's columns slide back together.
class TransitionSplitCols : public TransitionScene, public TransitionEaseScene {
public:
    static TransitionSplitCols* create(float duration, Scene* scene);
    ~TransitionSplitCols() override;

    // The split of one half of the transition.
    virtual ActionInterval* action();
    ActionInterval* easeActionWithAction(ActionInterval* action) override;

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    void onEnter() override;
    void onExit() override;

protected:
    TransitionSplitCols();

    // Half way through, the proxy stops showing the out scene and shows the in scene instead.
    void retargetToInScene();

    NodeGrid* _gridProxy = nullptr;
};

// As the columns, with three rows sliding sideways.
class TransitionSplitRows : public TransitionSplitCols {
public:
    static TransitionSplitRows* create(float duration, Scene* scene);

    ActionInterval* action() override;

protected:
    TransitionSplitRows() = default;
};

// The out scene's tiles shrink away from the bottom-left corner towards the top-right one.
class TransitionFadeTR : public TransitionScene, public TransitionEaseScene {
public:
    static TransitionFadeTR* create(float duration, Scene* scene);
    ~TransitionFadeTR() override;

    // The tile effect over the whole duration with a grid of that many tiles.
    virtual ActionInterval* actionWithSize(const Size& size);
    ActionInterval* easeActionWithAction(ActionInterval* action) override;

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    void onEnter() override;
    void onExit() override;

protected:
    TransitionFadeTR();

    void sceneOrder() override;

    NodeGrid* _outSceneProxy = nullptr;
};

// From the top-right corner towards the bottom-left one.
class TransitionFadeBL : public TransitionFadeTR {
public:
    static TransitionFadeBL* create(float duration, Scene* scene);
    ActionInterval* actionWithSize(const Size& size) override;

protected:
    TransitionFadeBL() = default;
};

// Row by row from the bottom upwards.
class TransitionFadeUp : public TransitionFadeTR {
public:
    static TransitionFadeUp* create(float duration, Scene* scene);
    ActionInterval* actionWithSize(const Size& size) override;

protected:
    TransitionFadeUp() = default;
};

// Row by row from the top downwards.
class TransitionFadeDown : public TransitionFadeTR {
public:
    static TransitionFadeDown* create(float duration, Scene* scene);
    ActionInterval* actionWithSize(const Size& size) override;

protected:
    TransitionFadeDown() = default;
};

} // namespace vexel
