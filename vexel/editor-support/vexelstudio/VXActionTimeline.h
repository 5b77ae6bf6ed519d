#pragma once

#include <functional>
#include <map>
#include <string>

#include "vexel/actions/VXAction.h"
#include "vexel/core/VXVector.h"

namespace vexelstudio {
namespace timeline {

class Frame;
class Timeline;

// A named frame range of an action timeline.
struct AnimationInfo {
    AnimationInfo() = default;
    AnimationInfo(const std::string& otherName, int start, int end) : name(otherName), startIndex(start), endIndex(end) {}
    std::string name;
    int startIndex = 0;
    int endIndex = 0;
};

// The action that plays the timelines of a node tree: binds each timeline to the node of its
// action tag, keeps a play range, a clock in seconds and a current frame at 60 frames per second,
// loops or stops at the end of the range, and reports frame events and the range's last frame.
// It never finishes by itself: it runs until it is stopped or removed.
class ActionTimeline : public vexel::Action {
public:
    using FrameEventCallback = std::function<void(Frame*)>;
    using LastFrameCallback = std::function<void()>;

    static ActionTimeline* create();
    ActionTimeline() = default;
    ~ActionTimeline() override = default;

    ActionTimeline* clone() const override;
    vexel::Action* reverse() const override { return nullptr; }
    bool isDone() const override { return false; }
    void startWithTarget(vexel::Node* target) override;
    void step(float dt) override;

    virtual void play(const std::string& name, bool loop);
    virtual bool init() { return true; }
    virtual void gotoFrameAndPlay(int startIndex);
    virtual void gotoFrameAndPlay(int startIndex, bool loop);
    virtual void gotoFrameAndPlay(int startIndex, int endIndex, bool loop);
    virtual void gotoFrameAndPlay(int startIndex, int endIndex, int currentFrameIndex, bool loop);
    virtual void gotoFrameAndPause(int startIndex);
    virtual void pause() { _playing = false; }
    virtual void resume() { _playing = true; }
    virtual bool isPlaying() const { return _playing; }
    virtual void setTimeSpeed(float speed) { _timeSpeed = speed; }
    virtual float getTimeSpeed() const { return _timeSpeed; }
    virtual void setDuration(int duration) { _duration = duration; }
    virtual int getDuration() const { return _duration; }
    virtual int getStartFrame() const { return _startFrame; }
    virtual int getEndFrame() const { return _endFrame; }
    virtual void setCurrentFrame(int frameIndex);
    virtual int getCurrentFrame() const { return _currentFrame; }
    virtual void addTimeline(Timeline* timeline);
    virtual void removeTimeline(Timeline* timeline);
    virtual const vexel::Vector<Timeline*>& getTimelines() const { return _timelineList; }
    virtual void addAnimationInfo(const AnimationInfo& info);
    virtual void removeAnimationInfo(const std::string& name);
    virtual bool IsAnimationInfoExists(const std::string& name) const;
    // A copy of the named range; an empty range for a name that has none.
    virtual AnimationInfo getAnimationInfo(const std::string& name) const;
    virtual void gotoFrame(int frameIndex);
    virtual void stepToFrame(int frameIndex);
    virtual void fireFrameEvent(Frame* frame);

    void setFrameEventCallFunc(FrameEventCallback listener) { _frameEventListener = std::move(listener); }
    void clearFrameEventCallFunc() { _frameEventListener = nullptr; }
    void setLastFrameCallFunc(LastFrameCallback listener) { _lastFrameListener = std::move(listener); }
    void clearLastFrameCallFunc() { _lastFrameListener = nullptr; }

private:
    void callLastFrameListener();

    std::map<int, vexel::Vector<Timeline*>> _timelineMap;
    vexel::Vector<Timeline*> _timelineList;
    int _duration = 0;
    double _time = 0;
    float _timeSpeed = 1.0f;
    float _frameInterval = 1.0f / 60.0f;
    bool _playing = false;
    int _currentFrame = 0;
    int _startFrame = 0;
    int _endFrame = 0;
    bool _loop = false;
    FrameEventCallback _frameEventListener;
    LastFrameCallback _lastFrameListener;
    std::map<std::string, AnimationInfo> _animationInfos;
};

} // namespace timeline
} // namespace vexelstudio
