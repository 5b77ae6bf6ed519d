#pragma once

#include "vexel/core/VXRef.h"

namespace vexelstudio {

// Loop states of a playback processor.
enum PlaybackLoopType {
    LOOP_SINGLE_FRAME = -4,
    LOOP_ENTERING_ONCE = -3,
    LOOP_ENTERING_REPEAT = -2,
    LOOP_REPEAT = 0,
    LOOP_REPEAT_INITIAL = 1,
    LOOP_ONCE = 2,
};

// The frame counter shared by the movement player and the bone tweens: advances a fractional frame
// by elapsed time, derives the fraction of the current pass played and calls processFrame once per
// update. A pass is nextFrameIndex frames long: first the transition, then the body.
class ProcessBase : public vexel::Ref {
public:
    ProcessBase() = default;
    ~ProcessBase() override = default;

    virtual void play(int durationTo, int durationTween, int loop, int tweenEasing);
    virtual void pause();
    virtual void resume();
    virtual void stop();
    virtual void update(float dt);
    virtual int getCurrentFrameIndex();
    virtual void setProcessScale(float processScale)
    {
        catchUpClock();
        _processScale = processScale;
    }
    virtual float getProcessScale() const { return _processScale; }
    virtual void setIsPause(bool pause)
    {
        catchUpClock();
        _isPause = pause;
    }
    virtual bool isPause() const { return _isPause; }
    virtual void setIsComplete(bool complete)
    {
        catchUpClock();
        _isComplete = complete;
    }
    virtual bool isComplete() const { return _isComplete; }
    virtual void setIsPlaying(bool playing)
    {
        catchUpClock();
        _isPlaying = playing;
    }
    virtual bool isPlaying() const { return _isPlaying; }
    virtual float getCurrentPercent() const
    {
        catchUpClock();
        return _currentPercent;
    }
    virtual int getRawDuration() const { return _rawDuration; }
    virtual void seekFrame(int frameIndex);
    virtual void processFrame() {}

    int getLoopType() const { return _loopType; }
    float getCurrentFrame() const
    {
        catchUpClock();
        return _currentFrame;
    }
    int getNextFrameIndex() const { return _nextFrameIndex; }

protected:
    // The fraction of a pass of length frames that frameIndex stands at: 0 for a pass of one frame
    // or none, where the division would be by zero.
    static float percentOfFrame(int frameIndex, int frames);
    // While a tween runs in lockstep with the others of its armature, its frame counter and
    // percent are the packed pose's one clock (see ArmaturePose): they are written back, and the
    // tween leaves the lockstep, before anything reads or changes its state.
    void catchUpClock() const
    {
        if (_clockInPose) const_cast<ProcessBase*>(this)->releaseClock();
    }
    virtual void releaseClock() { _clockInPose = false; }
    bool _clockInPose = false;

    float _processScale = 1.0f;
    bool _isPause = true;
    bool _isComplete = true;
    bool _isPlaying = false;
    float _currentPercent = 0.0f;
    int _rawDuration = 0;
    int _loopType = LOOP_REPEAT_INITIAL;
    int _tweenEasing = 0;
    float _frameInterval = 1.0f / 60.0f;
    int _durationTween = 0;
    float _currentFrame = 0.0f;
    int _curFrameIndex = 0;
    int _nextFrameIndex = 0;
};

} // namespace vexelstudio
