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

// Each listener runs as a copy: it may replace or remove itself while it runs.
void dispatch(const StartListener& start, const EndListener& end, const CompleteListener& complete,
    const EventListener& eventListener, int trackIndex, spEventType type, spEvent* event, int loopCount)
{
    switch (type) {
    case SP_ANIMATION_START: if (StartListener call = start) call(trackIndex); break;
    case SP_ANIMATION_END: if (EndListener call = end) call(trackIndex); break;
    case SP_ANIMATION_COMPLETE: if (CompleteListener call = complete) call(trackIndex, loopCount); break;
    case SP_ANIMATION_EVENT: if (EventListener call = eventListener) call(trackIndex, event); break;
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

void SkeletonAnimation::dispose(const MadeState& made)
{
    spAnimationState_dispose(made.state);
    spAnimationStateData_dispose(made.data);
}

// A state replaced while a listener runs stays until the outermost call is over, telling nothing
// more: the loops of that call still walk it.
void SkeletonAnimation::releaseState()
{
    const MadeState made{_state, _ownsAnimationStateData && _state ? _state->data : nullptr};
    _state = nullptr;
    _ownsAnimationStateData = false;
    if (!made.state) return;
    if (!isSkeletonInUse()) {
        dispose(made);
        return;
    }
    made.state->listener = nullptr;
    made.state->rendererObject = nullptr;
    _replacedStates.push_back(made);
}

void SkeletonAnimation::disposeReplaced()
{
    // States first: they refer to the skeleton data they were made over.
    std::vector<MadeState> replaced;
    replaced.swap(_replacedStates);
    for (const MadeState& made : replaced) dispose(made);
    SkeletonRenderer::disposeReplaced();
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

// A listener may take the node out of the scene or load it anew: what it ran on is read again
// after each call that runs listeners.
void SkeletonAnimation::update(float deltaTime)
{
    if (!_skeleton) return;
    SkeletonUse use(this);
    SkeletonRenderer::update(deltaTime);
    if (_state) spAnimationState_update(_state, deltaTime * _timeScale);
    if (_state && _skeleton) spAnimationState_apply(_state, _skeleton);
    if (_skeleton) spSkeleton_updateWorldTransform(_skeleton);
}

void SkeletonAnimation::onAnimationStateEvent(int trackIndex, spEventType type, spEvent* event, int loopCount)
{
    vexel::CallOutScope hold(this);
    dispatch(_startListener, _endListener, _completeListener, _eventListener, trackIndex, type, event, loopCount);
}

void SkeletonAnimation::onTrackEntryEvent(int trackIndex, spEventType type, spEvent* event, int loopCount)
{
    spTrackEntry* entry = _state ? spAnimationState_getCurrent(_state, trackIndex) : nullptr;
    auto* listeners = entry ? static_cast<TrackEntryListeners*>(entry->rendererObject) : nullptr;
    if (!listeners) return;
    vexel::CallOutScope hold(this);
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
    if (!animation) return nullptr;
    SkeletonUse use(this);
    spAnimationState* state = _state;
    spTrackEntry* entry = spAnimationState_setAnimation(state, trackIndex, animation, loop);
    // A listener that loaded the node anew replaced the state, and the entry goes with the old one.
    return state == _state ? entry : nullptr;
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
    if (!_state) return;
    SkeletonUse use(this);
    spAnimationState_clearTracks(_state);
}

void SkeletonAnimation::clearTrack(int trackIndex)
{
    if (!_state) return;
    SkeletonUse use(this);
    spAnimationState_clearTrack(_state, trackIndex);
}

} // namespace spine
