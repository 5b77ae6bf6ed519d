#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vexel/core/VXRefLink.h"
#include "vexel/core/VXVector.h"
#include "vexel/editor-support/vexelstudio/VXProcessBase.h"

namespace vexelstudio {

class AnimationData;
class Armature;
class Bone;
class MovementData;
class Tween;

enum MovementEventType { MOVEMENT_START = 0, MOVEMENT_COMPLETE = 1, MOVEMENT_LOOP_COMPLETE = 2 };

using MovementEventListener = std::function<void(Armature*, MovementEventType, const std::string&)>;
using FrameEventListener = std::function<void(Bone*, const std::string&, int, int)>;

// The movement player of one armature: plays named movements of its animation data by starting
// the tween of every bone that has frames in them, keeps the movement's pass and loop state, plays
// lists of movements, and delivers frame and movement events to its listeners at the end of each
// update (frame events first, each kind in queue order).
class ArmatureAnimation : public ProcessBase {
public:
    static ArmatureAnimation* create(Armature* armature);
    ArmatureAnimation() = default;
    ~ArmatureAnimation() override;

    void pause() override;
    void resume() override;
    void stop() override;
    void update(float dt) override;
    void processFrame() override;
    // Asks for the player's lines that its update reads, reading none of them.
    void prefetchForUpdate() const
    {
        const char* p = reinterpret_cast<const char*>(this);
        for (size_t offset = 0; offset < sizeof(*this); offset += 64) __builtin_prefetch(p + offset, 1);
    }
    using ProcessBase::play;

    virtual bool init(Armature* armature);
    virtual void setTimeScale(float scale) { setSpeedScale(scale); }
    virtual float getTimeScale() const { return getSpeedScale(); }
    virtual void setSpeedScale(float speedScale);
    virtual float getSpeedScale() const { return _speedScale; }
    virtual void setPlaybackInterval(float) {}
    // durationTo -1 takes the movement's; a negative loop takes the movement's; 0 plays once.
    virtual void play(const std::string& name, int durationTo = -1, int loop = -1);
    virtual void playMovementAt(int index, int durationTo = -1, int loop = -1) { playWithIndex(index, durationTo, loop); }
    virtual void playWithIndex(int index, int durationTo = -1, int loop = -1);
    virtual void playWithNames(const std::vector<std::string>& names, int durationTo = -1, bool loop = true);
    virtual void playWithIndexes(const std::vector<int>& indexes, int durationTo = -1, bool loop = true);
    virtual void gotoAndPlay(int frameIndex);
    virtual void gotoAndPause(int frameIndex);
    virtual void setAnimationData(AnimationData* data);
    virtual AnimationData* getAnimationData() const { return _animationData; }
    virtual vexel::Ref* getUserObject() { return _userObject; }
    virtual const vexel::Ref* getUserObject() const { return _userObject; }
    virtual void setUserObject(vexel::Ref* userObject);

    ssize_t getMovementCount() const;
    std::string getCurrentMovementID() const;
    MovementData* getMovementData() const { return _movementData; }
    void setMovementEventCallFunc(MovementEventListener listener) { _movementEventListener = std::move(listener); }
    void setFrameEventCallFunc(FrameEventListener listener) { _frameEventListener = std::move(listener); }
    void playNextInList();
    void queueMovementEvent(Armature* armature, MovementEventType type, const std::string& movementID);
    void queueFrameEvent(Bone* bone, const std::string& eventName, int originFrameIndex, int currentFrameIndex);
    bool areFrameEventsSuppressed() const { return _frameEventsSuppressed; }
    const vexel::Vector<Tween*>& getTweenList() const { return _tweenList; }
    // The armature let this player go (it was re-initialised, or it is gone): nothing more is
    // delivered to it.
    void detachFromArmature();

private:
    // Watches the armature, which holds its own player: its death lets this player go.
    class ArmatureLink final : public vexel::RefLink {
    public:
        explicit ArmatureLink(ArmatureAnimation* player) : _player(player) {}
        void set(Armature* armature);

    private:
        void forget() override;
        ArmatureAnimation* _player;
    };

    // A queued event waits for the next update when it is raised during a delivery: a listener may
    // remove its bone before then.
    struct FrameEvent {
        vexel::WeakLink<Bone> bone;
        bool hadBone;
        std::string frameEventName;
        int originFrameIndex;
        int currentFrameIndex;
    };
    struct MovementEvent {
        Armature* armature;
        MovementEventType movementType;
        std::string movementID;
    };

    AnimationData* _animationData = nullptr; // retained
    float _speedScale = 1.0f;
    // The movement being played, which the animation data owns: a script may replace the data, and
    // the registry let it go, while the movement plays.
    MovementData* _movementData = nullptr;
    vexel::RefPointerLink<MovementData> _movementDataLink{&_movementData};
    Armature* _armature = nullptr;
    ArmatureLink _armatureLink{this};
    std::string _movementID;
    vexel::Vector<Tween*> _tweenList;
    bool _frameEventsSuppressed = false;
    bool _delivering = false;
    std::deque<FrameEvent> _frameEventQueue;
    std::deque<MovementEvent> _movementEventQueue;
    std::vector<std::string> _movementQueue;
    bool _queueActive = false;
    bool _queueLoops = false;
    size_t _queueIndex = 0;
    int _queueDurationTo = -1;
    vexel::Ref* _userObject = nullptr; // retained
    MovementEventListener _movementEventListener;
    FrameEventListener _frameEventListener;
};

} // namespace vexelstudio
