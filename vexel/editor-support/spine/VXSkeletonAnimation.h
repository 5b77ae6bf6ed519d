#pragma once

#include <functional>
#include <string>
#include <vector>

#include "vexel/editor-support/spine/VXSkeletonRenderer.h"
#include "vexel/editor-support/spine/VXSpineAnimationState.h"

struct spAnimationState;
struct spEvent;
struct spTrackEntry;

namespace spine {

using StartListener = std::function<void(int trackIndex)>;
using EndListener = std::function<void(int trackIndex)>;
using CompleteListener = std::function<void(int trackIndex, int loopCount)>;
using EventListener = std::function<void(int trackIndex, spEvent* event)>;

// A skeleton renderer that plays animations on numbered tracks and reports their start, end,
// completion and keyed events to its listeners.
class SkeletonAnimation : public SkeletonRenderer {
public:
    // Null when either file cannot be loaded.
    static SkeletonAnimation* createWithFile(const std::string& skeletonDataFile, const std::string& atlasFile, float scale = 1);

    SkeletonAnimation();
    SkeletonAnimation(const std::string& skeletonDataFile, const std::string& atlasFile, float scale = 1);
    ~SkeletonAnimation() override;

    // Makes the animation state over the loaded skeleton; nothing without one.
    void initialize();

    virtual void onAnimationStateEvent(int trackIndex, spEventType type, spEvent* event, int loopCount);
    virtual void onTrackEntryEvent(int trackIndex, spEventType type, spEvent* event, int loopCount);
    void update(float deltaTime) override;

    void setMix(const std::string& fromAnimation, const std::string& toAnimation, float duration);
    // Null, with a log line for an unknown name, when nothing is set.
    spTrackEntry* setAnimation(int trackIndex, const std::string& name, bool loop);
    spTrackEntry* addAnimation(int trackIndex, const std::string& name, bool loop, float delay = 0);
    spTrackEntry* getCurrent(int trackIndex = 0);
    void clearTracks();
    void clearTrack(int trackIndex = 0);

    void setStartListener(const StartListener& listener) { _startListener = listener; }
    void setEndListener(const EndListener& listener) { _endListener = listener; }
    void setCompleteListener(const CompleteListener& listener) { _completeListener = listener; }
    void setEventListener(const EventListener& listener) { _eventListener = listener; }

    spAnimationState* getState() const { return _state; }

protected:
    void disposeReplaced() override;

    spAnimationState* _state = nullptr;
    bool _ownsAnimationStateData = false;
    StartListener _startListener;
    EndListener _endListener;
    CompleteListener _completeListener;
    EventListener _eventListener;

private:
    // An animation state with the mixing data it was made over; owned by the node.
    struct MadeState {
        spAnimationState* state;
        spAnimationStateData* data; // null when the node does not own it
    };
    static void dispose(const MadeState& made);

    void releaseState();
    std::vector<MadeState> _replacedStates;
    spAnimation* findAnimation(const std::string& name) const;
};

} // namespace spine
