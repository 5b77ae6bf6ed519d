#include "vexel/editor-support/vexelstudio/VXTimeline.h"

#include <new>

#include "vexel/editor-support/vexelstudio/VXActionTimeline.h"
#include "vexel/editor-support/vexelstudio/VXFrame.h"

namespace vexelstudio {
namespace timeline {

Timeline* Timeline::create()
{
    return vexel::createAutoreleased(new (std::nothrow) Timeline(), [](Timeline*) { return true; });
}

// Entering a keyframe may call a script, which may let go of this timeline: it is held until done.
void Timeline::gotoFrame(unsigned int frameIndex)
{
    if (_frames.empty()) return;
    vexel::CallOutScope hold(this);
    seekKeyFrame(frameIndex);
    updateTween(frameIndex);
}

void Timeline::stepToFrame(unsigned int frameIndex)
{
    if (_frames.empty()) return;
    vexel::CallOutScope hold(this);
    advanceKeyFrame(frameIndex);
    updateTween(frameIndex);
}

void Timeline::addFrame(Frame* frame)
{
    if (!frame) return;
    _frames.pushBack(frame);
    ++_framesVersion;
    frame->setTimeline(this);
}

void Timeline::insertFrame(Frame* frame, int index)
{
    // Outside 0 up to the number of frames the frame is appended: nothing is written past the list.
    if (!frame) return;
    if (index < 0 || index > _frames.size()) index = static_cast<int>(_frames.size());
    _frames.insert(index, frame);
    ++_framesVersion;
    frame->setTimeline(this);
}

void Timeline::removeFrame(Frame* frame)
{
    if (!frame) return;
    frame->retain();
    if (frame == _currentKeyFrame) _currentKeyFrame = nullptr;
    _frames.eraseObject(frame);
    ++_framesVersion;
    frame->setTimeline(nullptr);
    frame->release();
}

void Timeline::setNode(vexel::Node* node)
{
    _nodeLink.set(node);
    for (Frame* frame : _frames) frame->setNode(node);
}

void Timeline::setActionTimeline(ActionTimeline* action) { _actionTimelineLink.set(action); }

Timeline* Timeline::clone()
{
    Timeline* copy = Timeline::create();
    if (!copy) return nullptr;
    copy->_actionTag = _actionTag;
    for (Frame* frame : _frames) copy->addFrame(frame->clone());
    return copy;
}

void Timeline::updateTween(unsigned int frameIndex)
{
    if (!_currentKeyFrame) return;
    const float percent = _betweenDuration == 0 ? 0.0f
                                                : static_cast<float>(frameIndex - _currentKeyFrameIndex) / _betweenDuration;
    _currentKeyFrame->apply(percent);
}

void Timeline::enterCurrent(Frame* frame, Frame* next, unsigned int frameIndex)
{
    _currentKeyFrame = frame;
    enterFrame(frame, next, frameIndex);
}

bool Timeline::enterFrame(Frame* frame, Frame* next, unsigned int frameIndex)
{
    const unsigned int version = _framesVersion;
    vexel::CallOutScope hold(frame, next);
    frame->enter(next, frameIndex);
    return version == _framesVersion;
}

void Timeline::seekKeyFrame(unsigned int frameIndex)
{
    const unsigned int count = static_cast<unsigned int>(_frames.size());
    Frame* first = _frames.at(0);
    Frame* last = _frames.at(count - 1);
    if (frameIndex < first->getFrameIndex()) {
        const unsigned int previous = _currentKeyFrameIndex;
        _toIndex = _fromIndex = 0;
        _currentKeyFrameIndex = 0;
        _betweenDuration = first->getFrameIndex();
        if (previous >= first->getFrameIndex() || _currentKeyFrame != first) enterCurrent(first, first, frameIndex);
        return;
    }
    if (frameIndex >= last->getFrameIndex()) {
        _fromIndex = count - 1;
        _toIndex = 0;
        _currentKeyFrameIndex = last->getFrameIndex();
        _betweenDuration = 0;
        if (_currentKeyFrame != last) enterCurrent(last, last, frameIndex);
        return;
    }
    long long low = 0, high = static_cast<long long>(count) - 1;
    while (low <= high) {
        const long long mid = (low + high) / 2;
        Frame* at = _frames.at(mid);
        Frame* after = _frames.at(mid + 1);
        if (after && at->getFrameIndex() <= frameIndex && after->getFrameIndex() > frameIndex) {
            const bool forced = mid == 0 && _currentKeyFrameIndex < first->getFrameIndex();
            _fromIndex = static_cast<unsigned int>(mid);
            _toIndex = static_cast<unsigned int>(mid + 1);
            _currentKeyFrameIndex = at->getFrameIndex();
            _betweenDuration = after->getFrameIndex() - at->getFrameIndex();
            if (forced || _currentKeyFrame != at) enterCurrent(at, after, frameIndex);
            return;
        }
        if (at->getFrameIndex() > frameIndex) high = mid - 1;
        else low = mid + 1;
    }
}

void Timeline::advanceKeyFrame(unsigned int frameIndex)
{
    if (_currentKeyFrame && _currentKeyFrameIndex <= frameIndex &&
        frameIndex < _currentKeyFrameIndex + _betweenDuration)
        return;
    const unsigned int count = static_cast<unsigned int>(_frames.size());
    Frame* first = _frames.at(0);
    Frame* last = _frames.at(count - 1);
    if (frameIndex < first->getFrameIndex()) {
        _currentKeyFrameIndex = 0;
        _betweenDuration = first->getFrameIndex();
        enterCurrent(first, first, frameIndex);
        return;
    }
    if (frameIndex >= last->getFrameIndex()) {
        frameIndex = last->getFrameIndex();
        if (_currentKeyFrame && _currentKeyFrameIndex >= frameIndex) return;
    }
    Frame* candidate = nullptr;
    for (unsigned int visited = 0; visited < count; ++visited) {
        _fromIndex = _toIndex < count ? _toIndex : 0;
        candidate = _frames.at(_fromIndex);
        _currentKeyFrameIndex = candidate->getFrameIndex();
        _toIndex = _fromIndex + 1 >= count ? 0 : _fromIndex + 1;
        Frame* following = _frames.at(_toIndex);
        if (frameIndex == candidate->getFrameIndex() ||
            (frameIndex > candidate->getFrameIndex() && frameIndex < following->getFrameIndex()))
            break;
        // An event may change the keyframes: the walk ends there, and the next step starts anew.
        if (candidate->isEnterWhenPassed() && !enterFrame(candidate, following, candidate->getFrameIndex())) {
            _currentKeyFrame = nullptr;
            return;
        }
    }
    if (!candidate) return;
    Frame* next = candidate == last ? candidate : _frames.at(_toIndex);
    _betweenDuration = next->getFrameIndex() - candidate->getFrameIndex();
    enterCurrent(candidate, next, frameIndex);
}

} // namespace timeline
} // namespace vexelstudio
