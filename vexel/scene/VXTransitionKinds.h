#pragma once

#include "vexel/math/VXTypes.h"
#include "vexel/scene/VXTransition.h"

namespace vexel {

class ActionInterval;

// The transition kinds that animate the two scenes themselves with actions. Each enters through the
// base, places the scenes and starts one action on each; the last step of one of them is finish.

// The out scene spins and shrinks to nothing, then the in scene spins and grows back.
class TransitionRotoZoom : public TransitionScene {
public:
    static TransitionRotoZoom* create(float duration, Scene* scene);
    void onEnter() override;

protected:
    TransitionRotoZoom() = default;
};

// The out scene shrinks and jumps away; the in scene jumps in and grows.
class TransitionJumpZoom : public TransitionScene {
public:
    static TransitionJumpZoom* create(float duration, Scene* scene);
    void onEnter() override;

protected:
    TransitionJumpZoom() = default;
};

// The in scene moves in from the left over the out scene, which stays in place.
class TransitionMoveInL : public TransitionScene, public TransitionEaseScene {
public:
    static TransitionMoveInL* create(float duration, Scene* scene);

    virtual ActionInterval* action();
    ActionInterval* easeActionWithAction(ActionInterval* action) override;
    // Sets the in scene's start position.
    virtual void placeInScene();

    void onEnter() override;

protected:
    TransitionMoveInL() = default;
};

class TransitionMoveInR : public TransitionMoveInL {
public:
    static TransitionMoveInR* create(float duration, Scene* scene);
    void placeInScene() override;

protected:
    TransitionMoveInR() = default;
};

class TransitionMoveInT : public TransitionMoveInL {
public:
    static TransitionMoveInT* create(float duration, Scene* scene);
    void placeInScene() override;

protected:
    TransitionMoveInT() = default;
};

class TransitionMoveInB : public TransitionMoveInL {
public:
    static TransitionMoveInB* create(float duration, Scene* scene);
    void placeInScene() override;

protected:
    TransitionMoveInB() = default;
};

// Both scenes slide by the same amount; the in scene starts half a point short of a full window away,
// so the two overlap by that half point and no seam shows between them.
class TransitionSlideInL : public TransitionScene, public TransitionEaseScene {
public:
    static TransitionSlideInL* create(float duration, Scene* scene);

    ActionInterval* easeActionWithAction(ActionInterval* action) override;
    virtual ActionInterval* action();
    virtual void placeInScene();

    void onEnter() override;

protected:
    TransitionSlideInL() = default;

    void sceneOrder() override;
};

class TransitionSlideInR : public TransitionSlideInL {
public:
    static TransitionSlideInR* create(float duration, Scene* scene);
    ActionInterval* action() override;
    void placeInScene() override;

protected:
    TransitionSlideInR() = default;

    void sceneOrder() override;
};

class TransitionSlideInT : public TransitionSlideInL {
public:
    static TransitionSlideInT* create(float duration, Scene* scene);
    ActionInterval* action() override;
    void placeInScene() override;

protected:
    TransitionSlideInT() = default;

    void sceneOrder() override;
};

class TransitionSlideInB : public TransitionSlideInL {
public:
    static TransitionSlideInB* create(float duration, Scene* scene);
    ActionInterval* action() override;
    void placeInScene() override;

protected:
    TransitionSlideInB() = default;

    void sceneOrder() override;
};

// The out scene shrinks towards its left third while the in scene grows from its right third.
class TransitionShrinkGrow : public TransitionScene, public TransitionEaseScene {
public:
    static TransitionShrinkGrow* create(float duration, Scene* scene);

    ActionInterval* easeActionWithAction(ActionInterval* action) override;
    void onEnter() override;

protected:
    TransitionShrinkGrow() = default;
};

// Flips turn the out scene edge-on in the first half and the in scene face-on in the second, by
// orbiting each scene's camera; the zoom forms also shrink the out scene and grow the in scene.
// The two-argument creators take the kind's default orientation.
class TransitionFlipX : public TransitionSceneOriented {
public:
    static TransitionFlipX* create(float duration, Scene* scene, Orientation orientation);
    static TransitionFlipX* create(float duration, Scene* scene);
    void onEnter() override;

protected:
    TransitionFlipX() = default;
};

class TransitionFlipY : public TransitionSceneOriented {
public:
    static TransitionFlipY* create(float duration, Scene* scene, Orientation orientation);
    static TransitionFlipY* create(float duration, Scene* scene);
    void onEnter() override;

protected:
    TransitionFlipY() = default;
};

class TransitionFlipAngular : public TransitionSceneOriented {
public:
    static TransitionFlipAngular* create(float duration, Scene* scene, Orientation orientation);
    static TransitionFlipAngular* create(float duration, Scene* scene);
    void onEnter() override;

protected:
    TransitionFlipAngular() = default;
};

class TransitionZoomFlipX : public TransitionSceneOriented {
public:
    static TransitionZoomFlipX* create(float duration, Scene* scene, Orientation orientation);
    static TransitionZoomFlipX* create(float duration, Scene* scene);
    void onEnter() override;

protected:
    TransitionZoomFlipX() = default;
};

class TransitionZoomFlipY : public TransitionSceneOriented {
public:
    static TransitionZoomFlipY* create(float duration, Scene* scene, Orientation orientation);
    static TransitionZoomFlipY* create(float duration, Scene* scene);
    void onEnter() override;

protected:
    TransitionZoomFlipY() = default;
};

class TransitionZoomFlipAngular : public TransitionSceneOriented {
public:
    static TransitionZoomFlipAngular* create(float duration, Scene* scene, Orientation orientation);
    static TransitionZoomFlipAngular* create(float duration, Scene* scene);
    void onEnter() override;

protected:
    TransitionZoomFlipAngular() = default;
};

// A colour layer over both scenes fades in, the scenes swap behind it, and it fades out again. The
// colour's own alpha is ignored: the layer always starts transparent.
class TransitionFade : public TransitionScene {
public:
    // The tag of the colour layer (cross fades use it too); it wraps to a negative int.
    static const int kSceneFadeTag;

    static TransitionFade* create(float duration, Scene* scene, const Color3B& color);
    static TransitionFade* create(float duration, Scene* scene);

    bool initWithDuration(float duration, Scene* scene, const Color3B& color);
    bool initWithDuration(float duration, Scene* scene);

    void onEnter() override;
    void onExit() override;

protected:
    TransitionFade() = default;

    Color4B _color;
};

// Both scenes are captured into render textures at entry and only those images are drawn: the out
// image fades away over the in image. When the textures cannot be made the transition does not
// animate but finishes at once, showing the in scene, so input is never left switched off.
class TransitionCrossFade : public TransitionScene {
public:
    static TransitionCrossFade* create(float duration, Scene* scene);

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    void onEnter() override;
    void onExit() override;

protected:
    TransitionCrossFade() = default;

    // Set only while the captured images are shown; without them the scenes draw themselves.
    bool _showsCaptures = false;
};

} // namespace vexel
