#include "vexel/editor-support/spine/VXSkeletonAnimation.h"

#include <new>

#include "vexel/core/VXLog.h"
#include "vexel/editor-support/spine/VXSpine.h"

namespace spine {

namespace {
// Listeners a host may keep per track entry, in the entry's rendererObject.
struct TrackEntryListeners {
    StartListener startListener;
    EndListener endListener;
    CompleteListener completeListener;
    EventListener eventListener;
};

void forwardStateEvent(spAnimationState* state, int trackIndex, spEventType type, spEvent* event, int loopCount)
{
    static_cast<SkeletonAnimation*>(state->rendererObject)->onAnimationStateEvent(trackIndex, type, event, loopCount);
}

void disposeTrackEntry(spTrackEntry* entry)
{
    delete static_cast<TrackEntryListeners*>(entry->rendererObject);
    spTrackEntry_dispose(entry);
}

void dispatch(const StartListener& start, const EndListener& end, const CompleteListener& complete,
    const EventListener& eventListener, int trackIndex, spEventType type, spEvent* event, int loopCount)
{
    switch (type) {
    case SP_ANIMATION_START: if (start) start(trackIndex); break;
    case SP_ANIMATION_END: if (end) end(trackIndex); break;
    case SP_ANIMATION_COMPLETE: if (complete) complete(trackIndex, loopCount); break;
    case SP_ANIMATION_EVENT: if (eventListener) eventListener(trackIndex, event); break;
    }
}
} // namespace

SkeletonAnimation* SkeletonAnimation::createWithFile(const std::string& skeletonDataFile, const std::string& atlasFile, float scale)
{
    auto* node = new (std::nothrow) SkeletonAnimation(skeletonDataFile, atlasFile, scale);
    if (!node) return nullptr;
    if (!node->_state) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

SkeletonAnimation::SkeletonAnimation() = default;

SkeletonAnimation::SkeletonAnimation(const std::string& skeletonDataFile, const std::string& atlasFile, float scale)
    : SkeletonRenderer(skeletonDataFile, atlasFile, scale)
{
    initialize();
}

SkeletonAnimation::~SkeletonAnimation()
{
    releaseState();
}

void SkeletonAnimation::releaseState()
{
    spAnimationStateData* data = _state ? _state->data : nullptr;
    spAnimationState_dispose(_state);
    _state = nullptr;
    if (_ownsAnimationStateData) spAnimationStateData_dispose(data);
    _ownsAnimationStateData = false;
}

void SkeletonAnimation::initialize()
{
    releaseState();
    if (!_skeleton) return;
    spAnimationStateData* data = spAnimationStateData_create(_skeleton->data);
    _state = data ? spAnimationState_create(data) : nullptr;
    if (!_state) {
        spAnimationStateData_dispose(data);
        return;
    }
    _ownsAnimationStateData = true;
    _state->rendererObject = this;
    _state->listener = forwardStateEvent;
    _state->disposeTrackEntry = disposeTrackEntry;
}

void SkeletonAnimation::update(float deltaTime)
{
    if (!_skeleton) return;
    // A listener may take the node out of the scene: it stays alive until this frame is over.
    retain();
    SkeletonRenderer::update(deltaTime);
    if (_state) {
        spAnimationState_update(_state, deltaTime * _timeScale);
        spAnimationState_apply(_state, _skeleton);
    }
    spSkeleton_updateWorldTransform(_skeleton);
    autorelease();
}

void SkeletonAnimation::onAnimationStateEvent(int trackIndex, spEventType type, spEvent* event, int loopCount)
{
    dispatch(_startListener, _endListener, _completeListener, _eventListener, trackIndex, type, event, loopCount);
}

void SkeletonAnimation::onTrackEntryEvent(int trackIndex, spEventType type, spEvent* event, int loopCount)
{
    spTrackEntry* entry = _state ? spAnimationState_getCurrent(_state, trackIndex) : nullptr;
    auto* listeners = entry ? static_cast<TrackEntryListeners*>(entry->rendererObject) : nullptr;
    if (!listeners) return;
    dispatch(listeners->startListener, listeners->endListener, listeners->completeListener, listeners->eventListener,
        trackIndex, type, event, loopCount);
}

void SkeletonAnimation::setMix(const std::string& fromAnimation, const std::string& toAnimation, float duration)
{
    if (_state) spAnimationStateData_setMixByName(_state->data, fromAnimation.c_str(), toAnimation.c_str(), duration);
}

spAnimation* SkeletonAnimation::findAnimation(const std::string& name) const
{
    if (!_state || !_skeleton) return nullptr;
    spAnimation* animation = spSkeletonData_findAnimation(_skeleton->data, name.c_str());
    if (!animation) vexel::log("Spine: Animation not found: %s", name.c_str());
    return animation;
}

spTrackEntry* SkeletonAnimation::setAnimation(int trackIndex, const std::string& name, bool loop)
{
    spAnimation* animation = findAnimation(name);
    return animation ? spAnimationState_setAnimation(_state, trackIndex, animation, loop) : nullptr;
}

spTrackEntry* SkeletonAnimation::addAnimation(int trackIndex, const std::string& name, bool loop, float delay)
{
    spAnimation* animation = findAnimation(name);
    return animation ? spAnimationState_addAnimation(_state, trackIndex, animation, loop, delay) : nullptr;
}

spTrackEntry* SkeletonAnimation::getCurrent(int trackIndex)
{
    return _state ? spAnimationState_getCurrent(_state, trackIndex) : nullptr;
}

void SkeletonAnimation::clearTracks()
{
    if (_state) spAnimationState_clearTracks(_state);
}

void SkeletonAnimation::clearTrack(int trackIndex)
{
    if (_state) spAnimationState_clearTrack(_state, trackIndex);
}

} // namespace spine
