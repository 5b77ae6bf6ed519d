#pragma once

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "vexel/3d/VXAnimation3D.h"
#include "vexel/3d/VXSkeleton3D.h"
#include "vexel/actions/VXActionInterval.h"
#include "vexel/core/VXValue.h"
#include "vexel/core/VXRefLink.h"

namespace vexel {

class EventCustom;

enum class Animate3DQuality : int {
    NONE = 0, // curves are not evaluated
    LOW = 1,  // nearest key
    HIGH = 2, // linear, rotations spherical
};

// Plays an Animation3D on a node: on a Sprite3D it hands weighted values to the bones of its
// skeleton, on other nodes it sets the additional transform of the node and descendants named like
// animated bones. Two started one after the other on one target cross-fade over the class-wide
// transition time. A key frame given user information posts "VXAnimate3DDisplayedNotification"
// when playback passes it.
class Animate3D : public ActionInterval {
public:
    static constexpr const char* kDisplayedNotification = "VXAnimate3DDisplayedNotification";

    enum class State : int {
        FADE_IN = 0,
        FADE_OUT = 1,
        RUNNING = 2,
    };

    // The user data of a posted event; valid while the action lives.
    struct KeyFrameEventInfo {
        int frame = 0;
        Node* target = nullptr;
        ValueMap* userInfo = nullptr;
    };

    // Null for no animation, an animation without length, or a range that starts past its end.
    static Animate3D* create(Animation3D* animation);
    static Animate3D* create(Animation3D* animation, float fromTime, float duration);
    static Animate3D* createWithFrames(Animation3D* animation, int startFrame, int endFrame, float frameRate = 30.0f);

    bool init(Animation3D* animation);
    bool init(Animation3D* animation, float fromTime, float duration);
    bool initWithFrames(Animation3D* animation, int startFrame, int endFrame, float frameRate);

    // A negative speed plays backwards; the duration becomes the original one over |speed|.
    void setSpeed(float speed);
    float getSpeed() const { return _reversed ? -_speedMagnitude : _speedMagnitude; }
    void setWeight(float weight);
    float getWeight() const { return _weight; }
    void setOriginInterval(float interval) { _originInterval = interval; }
    float getOriginInterval() const { return _originInterval; }
    void setQuality(Animate3DQuality quality);
    Animate3DQuality getQuality() const { return _quality; }
    void setKeyFrameUserInfo(int keyFrame, const ValueMap& userInfo);
    const ValueMap* getKeyFrameUserInfo(int keyFrame) const;
    State getState() const { return _state; }

    static float getTransitionTime() { return s_transitionTime; }
    // Negative times are ignored.
    static void setTransitionTime(float transitionTime);

    // Leaves the class-wide maps of playing, fading-in and fading-out actions.
    void removeFromMap();

    Animate3D* clone() const override;
    Animate3D* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override;

    Animate3D() = default;
    ~Animate3D() override;

protected:
    // A node animated through its additional transform, kept through a link that its death clears.
    struct NodeCurve {
        explicit NodeCurve(Node* animated, Animation3D::Curve* animationCurve) : curve(animationCurve)
        {
            link.set(animated);
        }
        Node* node = nullptr;
        RefPointerLink<Node> link{&node};
        Animation3D::Curve* curve = nullptr;
    };

    // A bone of the target's skeleton with its curves, and the key segments they were last read in.
    // A frame reads every entry of every sprite: the bone itself, wanted only when its state lives
    // elsewhere, is kept apart (_curveBones, by the same index), so that an entry is 24 bytes.
    struct BoneCurve {
        const Animation3D::Curve* curve = nullptr;
        // The bone's place in the skeleton's frame lines, -1 when its state lives elsewhere.
        int32_t slot = -1;
        int32_t segments[3] = {-1, -1, -1}; // translation, rotation, scale
    };

    // Holds the animation in place of the one held before, whose curves are let go at once.
    void takeAnimation(Animation3D* animation);
    void buildCurveMaps(Node* target);
    void evaluateCurve(const Animation3D::Curve* curve, float time, float* translation, float* rotation,
                       float* scale, int* segments) const;
    void postKeyFrameEvents(float previousTime, float currentTime);

    // What a step reads, first; from _keyFrameEvents on, what a step without key frame events does not.
    State _state = State::RUNNING;
    float _weight = 1.0f;
    float _startFraction = 0.0f;
    float _spanFraction = 1.0f;
    bool _reversed = false;
    float _transitionElapsed = 0.0f;
    float _previousTime = 0.0f;
    AnimationInterpolation _translationInterpolation = AnimationInterpolation::LINEAR;
    AnimationInterpolation _rotationInterpolation = AnimationInterpolation::QUATERNION_SLERP;
    AnimationInterpolation _scaleInterpolation = AnimationInterpolation::LINEAR;
    Animate3DQuality _quality = Animate3DQuality::HIGH;
    // Bones belong to the target sprite's skeleton, which is retained while they are animated.
    std::vector<BoneCurve> _boneCurves;
    Skeleton3D* _boneOwner = nullptr; // retained: the skeleton of _boneCurves
    unsigned int _boneOwnerRevision = 0; // the skeleton's state revision when the bones were found
    // The skeleton's frame lines then, valid while the revision is the same.
    Bone3D::FrameBlend* _boneFrames = nullptr;
    size_t _boneFrameCount = 0;
    // Whether the target is a sprite, and the skeleton it had when the bones were found: a sprite
    // that a script re-initialises while this plays has a skeleton of new bones, looked up then.
    bool _targetIsSprite = false;
    WeakLink<Skeleton3D> _targetSkeleton;
    std::vector<std::unique_ptr<NodeCurve>> _nodeCurves;
    std::map<int, ValueMap> _keyFrameUserInfos;
    std::unordered_map<int, EventCustom*> _keyFrameEvents; // owned
    std::unordered_map<int, KeyFrameEventInfo> _displayedEventInfos;
    std::vector<Bone3D*> _curveBones; // the bone of each entry of _boneCurves
    Animation3D* _animation = nullptr; // retained
    float _speedMagnitude = 1.0f;
    float _originInterval = 0.0f;
    float _frameRate = 30.0f;

    static float s_transitionTime;
    static std::unordered_map<Node*, Animate3D*> s_runningAnimates;
    static std::unordered_map<Node*, Animate3D*> s_fadeInAnimates;
    static std::unordered_map<Node*, Animate3D*> s_fadeOutAnimates;
};

} // namespace vexel
