#pragma once

#include "vexel/editor-support/vexelstudio/VXBone.h"
#include "vexel/editor-support/vexelstudio/VXProcessBase.h"

namespace vexelstudio {

class ArmatureAnimation;
class Bone;
class FrameData;
class MovementBoneData;

// Holds a keyframe's pose through its segment: no interpolation at all.
constexpr int kNoTweenEasing = 10000;

// Plays one bone's track of the current movement: finds the keyframe segment of the played frame,
// fires the events of the keyframes it crosses, eases inside the segment and writes the pose into
// the bone's frame record. The first pass after play is a transition from the current pose.
class Tween : public ProcessBase, public BoneObserver {
public:
    static Tween* create(Bone* bone);
    Tween() = default;
    ~Tween() override;

    void processFrame() override;
    using ProcessBase::play;

    virtual bool init(Bone* bone);
    virtual void play(MovementBoneData* movementBoneData, int durationTo, int durationTween, int loop, int tweenEasing);
    virtual void gotoAndPlay(int frameIndex);
    virtual void gotoAndPause(int frameIndex);
    virtual void setMovementBoneData(MovementBoneData* data) { _movementBoneData = data; }
    virtual MovementBoneData* getMovementBoneData() const { return _movementBoneData; }

    // Retained: a script may hand a tween a player that nothing else keeps.
    void setAnimation(ArmatureAnimation* animation);
    ArmatureAnimation* getAnimation() const { return _animation; }
    // The bone is going away: the tween no longer writes to it.
    void forgetBone();
    void boneGone(Bone* bone) override;

protected:
    virtual float locateSegment(float currentPercent);
    virtual void setSegment(FrameData* from, FrameData* to, bool limit);
    virtual FrameData* interpolateTransform(float percent, FrameData* node);
    virtual void interpolateColor(float percent, FrameData* node);
    virtual void enterKeyFrame(FrameData* keyFrame);

private:
    void apply(float percent);
    void complete();

    MovementBoneData* _movementBoneData = nullptr;
    FrameData* _tweenData = nullptr; // the bone's
    FrameData* _from = nullptr;      // owned
    FrameData* _between = nullptr;   // owned
    Bone* _bone = nullptr;
    int _frameTweenEasing = 0;
    int _betweenDuration = 0;
    int _segmentStartFrame = 0;
    int _fromIndex = 0;
    int _toIndex = 0;
    ArmatureAnimation* _animation = nullptr; // retained
    bool _pastLastFrame = false;
};

} // namespace vexelstudio
