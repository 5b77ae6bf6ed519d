#pragma once

#include "vexel/scene/VXTransition.h"

namespace vexel {

class ProgressTimer;
class RenderTexture;

// Captures one scene into a render texture when it starts and shows the picture through a
// progress timer over the live scenes: the captured out scene is eaten away from 100 % to 0 %, or
// (in-out) the captured in scene grows from 0 % to 100 %. The base kind has no timer to show and
// switches at once; so does every kind whose capture cannot be made.
class TransitionProgress : public TransitionScene {
public:
    static TransitionProgress* create(float duration, Scene* scene);

    void onEnter() override;
    void onExit() override;

protected:
    TransitionProgress() = default;

    // The timer showing the captured picture; null here.
    virtual ProgressTimer* progressTimerForTexture(RenderTexture* texture);
    // Which scene is captured and the percentages the timer runs between.
    virtual void setupProgressRange();
    void sceneOrder() override;

    float _to = 0.0f;
    float _from = 0.0f;
    Scene* _sceneToBeModified = nullptr; // not retained: one of the two scenes the transition holds
};

// A clock hand sweeping counter-clockwise from 12 o'clock.
class TransitionProgressRadialCCW : public TransitionProgress {
public:
    static TransitionProgressRadialCCW* create(float duration, Scene* scene);

protected:
    TransitionProgressRadialCCW() = default;
    ProgressTimer* progressTimerForTexture(RenderTexture* texture) override;
};

// A clock hand sweeping clockwise from 12 o'clock.
class TransitionProgressRadialCW : public TransitionProgress {
public:
    static TransitionProgressRadialCW* create(float duration, Scene* scene);

protected:
    TransitionProgressRadialCW() = default;
    ProgressTimer* progressTimerForTexture(RenderTexture* texture) override;
};

// The out scene shrinks towards its right edge.
class TransitionProgressHorizontal : public TransitionProgress {
public:
    static TransitionProgressHorizontal* create(float duration, Scene* scene);

protected:
    TransitionProgressHorizontal() = default;
    ProgressTimer* progressTimerForTexture(RenderTexture* texture) override;
};

// The out scene shrinks towards its bottom edge.
class TransitionProgressVertical : public TransitionProgress {
public:
    static TransitionProgressVertical* create(float duration, Scene* scene);

protected:
    TransitionProgressVertical() = default;
    ProgressTimer* progressTimerForTexture(RenderTexture* texture) override;
};

// The in scene grows from the centre over the out scene.
class TransitionProgressInOut : public TransitionProgress {
public:
    static TransitionProgressInOut* create(float duration, Scene* scene);

protected:
    TransitionProgressInOut() = default;
    ProgressTimer* progressTimerForTexture(RenderTexture* texture) override;
    void setupProgressRange() override;
    void sceneOrder() override;
};

// The out scene shrinks into the centre.
class TransitionProgressOutIn : public TransitionProgress {
public:
    static TransitionProgressOutIn* create(float duration, Scene* scene);

protected:
    TransitionProgressOutIn() = default;
    ProgressTimer* progressTimerForTexture(RenderTexture* texture) override;
};

} // namespace vexel
