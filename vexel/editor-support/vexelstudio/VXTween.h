#pragma once

#include <cstdint>

#include "vexel/actions/VXTweenFunction.h"
#include "vexel/core/VXRefLink.h"
#include "vexel/editor-support/vexelstudio/VXArmaturePose.h"
#include "vexel/editor-support/vexelstudio/VXBone.h"
#include "vexel/editor-support/vexelstudio/VXProcessBase.h"

namespace vexelstudio {

class ArmatureAnimation;
class Bone;
class FrameData;
class MovementBoneData;

// Holds a keyframe's pose through its segment: no interpolation at all.
constexpr int kNoTweenEasing = 10000;

// The time through a keyframe segment at playedTime, eased by its keyframe's curve (a custom curve
// with fewer than its eight parameters, shortCurve, is read as no curve at all).
inline float segmentEasedTime(float playedTime, int segmentStartFrame, int betweenDuration, int frameTweenEasing,
                              int tweenEasing, bool pastLastFrame, const float* easingParams, bool shortCurve)
{
    const float t = betweenDuration != 0 ? (playedTime - segmentStartFrame) / betweenDuration : 0.0f;
    const int easing = frameTweenEasing != 0 ? frameTweenEasing : tweenEasing;
    if (easing == vexel::easing::Linear || easing == kNoTweenEasing || pastLastFrame) return t;
    return vexel::easing::evaluate(easing, easing == vexel::easing::CustomBezier && shortCurve ? nullptr : easingParams, t);
}

// Plays one bone's track of the current movement: finds the keyframe segment of the played frame,
// fires the events of the keyframes it crosses, eases inside the segment and writes the pose into
// the bone's frame record. The first pass after play is a transition from the current pose.
class Tween : public ProcessBase {
public:
    static Tween* create(Bone* bone);
    Tween() = default;
    ~Tween() override;

    void update(float dt) override;
    void processFrame() override;
    using ProcessBase::play;

    virtual bool init(Bone* bone);
    virtual void play(MovementBoneData* movementBoneData, int durationTo, int durationTween, int loop, int tweenEasing);
    virtual void gotoAndPlay(int frameIndex);
    virtual void gotoAndPause(int frameIndex);
    virtual void setMovementBoneData(MovementBoneData* data);
    virtual MovementBoneData* getMovementBoneData() const { return _movementBoneData; }

    // Retained: a script may hand a tween a player that nothing else keeps.
    void setAnimation(ArmatureAnimation* animation);
    ArmatureAnimation* getAnimation() const { return _animation; }
    // The bone lets this tween go: the tween no longer writes to it.
    void forgetBone();
    // The update of a tween inside its keyframe segment, written into the bone's entry of the
    // armature's packed pose: false, with nothing changed, where the general update must run.
    bool advanceInPose(float dt, ArmaturePose& pose, uint32_t index);
    // Asks for the lines of the tween that the keyframe search reads, and then for what they point
    // to, ahead of a search (the tweens of a loop wrapping round all search at once).
    void prefetchForSearch() const
    {
        // The first line too, whose table the search's calls go through.
        __builtin_prefetch(this);
        __builtin_prefetch(&_processScale);
        __builtin_prefetch(&_segmentStartFrame);
        __builtin_prefetch(&_animation);
    }
    void prefetchSearchTargets() const;
    void prefetchKeyFrameTargets() const
    {
        if (_bone) _bone->prefetchDisplaysForKeyFrame();
    }

protected:
    virtual float locateSegment(float currentPercent);
    virtual void setSegment(FrameData* from, FrameData* to, bool limit);
    virtual FrameData* interpolateTransform(float percent, FrameData* node);
    virtual void interpolateColor(float percent, FrameData* node);
    virtual void enterKeyFrame(FrameData* keyFrame);

private:
    friend class ArmaturePose;

    void apply(float percent);
    // The time through the segment at playedTime, eased by its keyframe's curve (a custom curve
    // with fewer than its eight parameters is read as no curve at all).
    float easedTime(float playedTime, const float* easingParams, bool shortCurve) const;
    void complete();
    void releaseClock() override;
    // advanceInPose past the counter: the pose of the played time, inside the segment or after
    // the general search.
    bool placeInPose(ArmaturePose& pose, uint32_t index, bool inside, float playedTime, float percent);
    // The bone's tween pose is written here from now on (see ArmaturePose).
    void takeBonePose();
    void loadSegmentInto(ArmaturePose::Entry& entry, ArmaturePose::EntryTween& state);
    // The keyframe search of a clocked tween that leaves its segment, for a track whose keyframes
    // on the way fire no event and set a plain segment: the entry takes the segment from the
    // keyframes, the tween's records are written only when it leaves the clock, and the keyframe
    // is entered as the search enters it. False, with nothing changed, where the general search
    // must run.
    bool stepSegmentOnClock(ArmaturePose& pose, uint32_t index, float playedTime);
    // Writes the segment records a step on the clock left to the entry's keyframes.
    void settleSegment(ArmaturePose::Entry& entry, ArmaturePose::EntryTween& state);

    // Read by every update: kept beside the frame counter.
    int _segmentStartFrame = 0;
    int _betweenDuration = 0;
    int _frameTweenEasing = 0;
    bool _pastLastFrame = false;
    // Set when the segment changes, for the packed pose to read it again.
    bool _segmentChanged = true;
    uint32_t _poseIndex = UINT32_MAX;

    // The three links' fields and what the keyframe search reads sit beside the frame counter,
    // which every update reads with them; the links themselves (which no update reads) follow.
    // The track of the movement being played: the animation data owns it, and a script may let that
    // go while the movement plays.
    MovementBoneData* _movementBoneData = nullptr;
    // The bone's pose record; the bone owns it.
    FrameData* _tweenData = nullptr;
    // The owner.
    Bone* _bone = nullptr;
    FrameData* _from = nullptr;    // owned
    FrameData* _between = nullptr; // owned
    int _fromIndex = 0;
    int _toIndex = 0;
    ArmatureAnimation* _animation = nullptr; // retained
    // The track's death also takes the tween off its armature's clock, which would go on playing it.
    class TrackLink final : public vexel::RefLink {
    public:
        explicit TrackLink(Tween* tween) : _tween(tween) {}
        void set(MovementBoneData* track);

    private:
        void forget() override;
        Tween* _tween;
    };
    TrackLink _movementBoneDataLink{this};
    vexel::RefPointerLink<FrameData> _tweenDataLink{&_tweenData};
    vexel::RefPointerLink<Bone> _boneLink{&_bone};
};

inline float ArmaturePose::easedTime(const Entry& e, float playedTime)
{
    if (!e.fromIsTween) return 0;
    return segmentEasedTime(playedTime, e.segmentStartFrame, e.betweenDuration, e.frameTweenEasing, e.tweenEasing,
                            e.pastLastFrame, e.easingParams, e.shortCurve);
}

} // namespace vexelstudio
