#include "vexel/editor-support/vexelstudio/VXActionTimeline.h"

#include <new>
#include <vector>

#include "vexel/core/VXRefLink.h"
#include "vexel/editor-support/vexelstudio/VXComExtensionData.h"
#include "vexel/editor-support/vexelstudio/VXFrame.h"
#include "vexel/editor-support/vexelstudio/VXReaderSupport.h"
#include "vexel/editor-support/vexelstudio/VXTimeline.h"
#include "vexel/scene/VXNode.h"

namespace vexelstudio {
namespace timeline {
namespace {

// A frame index as the timelines take it: negative indices (from scripts or files) are frame 0.
unsigned int trackFrame(int frameIndex) { return frameIndex < 0 ? 0u : static_cast<unsigned int>(frameIndex); }

} // namespace

ActionTimeline* ActionTimeline::create()
{
    return vexel::createAutoreleased(new (std::nothrow) ActionTimeline(), [](ActionTimeline* a) { return a->init(); });
}

ActionTimeline* ActionTimeline::clone() const
{
    ActionTimeline* copy = ActionTimeline::create();
    if (!copy) return nullptr;
    copy->setDuration(_duration);
    copy->setTimeSpeed(_timeSpeed);
    for (const auto& entry : _timelineMap)
        for (Timeline* timeline : entry.second) copy->addTimeline(timeline->clone());
    for (const auto& entry : _animationInfos) copy->addAnimationInfo(entry.second);
    return copy;
}

void ActionTimeline::startWithTarget(vexel::Node* target)
{
    vexel::Action::startWithTarget(target);
    if (!target) return;
    setTag(target->getTag());
    // Depth first, each node before its children, with a stack of its own: a tree of any depth.
    std::vector<vexel::Node*> pending{target};
    while (!pending.empty()) {
        vexel::Node* node = pending.back();
        pending.pop_back();
        if (auto* data = dynamic_cast<ComExtensionData*>(node->getComponent(ComExtensionData::kComponentName))) {
            auto entry = _timelineMap.find(data->getActionTag());
            if (entry != _timelineMap.end())
                for (Timeline* timeline : entry->second) timeline->setNode(node);
        }
        const vexel::Vector<vexel::Node*>& children = node->getChildrenToWalk();
        for (ssize_t i = children.size(); i-- > 0;) pending.push_back(children.at(i));
    }
}

// Stepping and seeking call the frame-event and last-frame listeners, which may let go of this
// action: it is held until they are done.
void ActionTimeline::step(float dt)
{
    if (!_playing || _timelineMap.empty() || _duration == 0) return;
    vexel::CallOutScope hold(this);
    _time += double(dt * _timeSpeed);
    const float endTime = _frameInterval * _endFrame;
    const float overshoot = static_cast<float>(_time - endTime);
    if (overshoot < _frameInterval) {
        _currentFrame = truncateToInt(_time / _frameInterval);
        stepToFrame(_currentFrame);
        if (overshoot >= 0) callLastFrameListener();
        return;
    }
    _playing = _loop;
    if (_loop) {
        gotoFrameAndPlay(_startFrame, _endFrame, true);
        return;
    }
    _time = endTime;
    if (_currentFrame == _endFrame) return;
    _currentFrame = _endFrame;
    stepToFrame(_currentFrame);
    callLastFrameListener();
}

// The listeners run as copies: one may replace or clear itself while it runs.
void ActionTimeline::callLastFrameListener()
{
    if (!_lastFrameListener) return;
    vexel::CallOutScope hold(this);
    LastFrameCallback listener = _lastFrameListener;
    listener();
}

void ActionTimeline::play(const std::string& name, bool loop)
{
    auto it = _animationInfos.find(name);
    if (it != _animationInfos.end()) gotoFrameAndPlay(it->second.startIndex, it->second.endIndex, loop);
}

void ActionTimeline::gotoFrameAndPlay(int startIndex) { gotoFrameAndPlay(startIndex, true); }
void ActionTimeline::gotoFrameAndPlay(int startIndex, bool loop) { gotoFrameAndPlay(startIndex, _duration, loop); }
void ActionTimeline::gotoFrameAndPlay(int startIndex, int endIndex, bool loop)
{
    gotoFrameAndPlay(startIndex, endIndex, startIndex, loop);
}

void ActionTimeline::gotoFrameAndPlay(int startIndex, int endIndex, int currentFrameIndex, bool loop)
{
    _startFrame = startIndex;
    _endFrame = endIndex;
    _currentFrame = currentFrameIndex;
    _loop = loop;
    _time = _frameInterval * currentFrameIndex;
    resume();
    gotoFrame(_currentFrame);
}

void ActionTimeline::gotoFrameAndPause(int startIndex)
{
    _startFrame = _currentFrame = startIndex;
    _time = _frameInterval * _currentFrame;
    pause();
    gotoFrame(_currentFrame);
}

void ActionTimeline::setCurrentFrame(int frameIndex)
{
    if (frameIndex < _startFrame || frameIndex > _endFrame) return;
    _currentFrame = frameIndex;
    _time = _frameInterval * frameIndex;
}

void ActionTimeline::addTimeline(Timeline* timeline)
{
    if (!timeline) return;
    vexel::Vector<Timeline*>& entry = _timelineMap[timeline->getActionTag()];
    if (entry.contains(timeline)) return;
    _timelineList.pushBack(timeline);
    entry.pushBack(timeline);
    timeline->setActionTimeline(this);
}

void ActionTimeline::removeTimeline(Timeline* timeline)
{
    if (!timeline) return;
    auto it = _timelineMap.find(timeline->getActionTag());
    if (it == _timelineMap.end() || !it->second.contains(timeline)) return;
    timeline->retain();
    it->second.eraseObject(timeline);
    _timelineList.eraseObject(timeline);
    timeline->setActionTimeline(nullptr);
    timeline->release();
}

void ActionTimeline::addAnimationInfo(const AnimationInfo& info) { _animationInfos.emplace(info.name, info); }
void ActionTimeline::removeAnimationInfo(const std::string& name) { _animationInfos.erase(name); }

bool ActionTimeline::IsAnimationInfoExists(const std::string& name) const { return _animationInfos.count(name) != 0; }

AnimationInfo ActionTimeline::getAnimationInfo(const std::string& name) const
{
    auto it = _animationInfos.find(name);
    return it == _animationInfos.end() ? AnimationInfo() : it->second;
}

void ActionTimeline::gotoFrame(int frameIndex)
{
    if (!_target) return;
    vexel::CallOutScope hold(this);
    // The list is read again after each timeline: an event may have removed timelines from it.
    for (ssize_t i = 0; i < _timelineList.size(); ++i)
        if (Timeline* timeline = _timelineList.at(i)) timeline->gotoFrame(trackFrame(frameIndex));
}

void ActionTimeline::stepToFrame(int frameIndex)
{
    vexel::CallOutScope hold(this);
    for (ssize_t i = 0; i < _timelineList.size(); ++i)
        if (Timeline* timeline = _timelineList.at(i)) timeline->stepToFrame(trackFrame(frameIndex));
}

void ActionTimeline::fireFrameEvent(Frame* frame)
{
    if (!_frameEventListener) return;
    vexel::CallOutScope hold(this, frame, frame ? frame->getTimeline() : nullptr);
    FrameEventCallback listener = _frameEventListener;
    listener(frame);
}

} // namespace timeline
} // namespace vexelstudio
